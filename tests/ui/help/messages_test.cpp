// The messages the program's operations show are explained in the help: on the page of their window and in
// the list of all messages. The texts come from the program itself, so a changed message shows up here.
#include "helppages.h"

#include "core/device/deviceimage.h"
#include "core/device/devicemessages.h"
#include "core/device/keyboardfirmware.h"
#include "core/editor/spastetable.h"
#include "core/model/columnsrows.h"
#include "core/model/copypaste.h"
#include "core/model/fileresult.h"
#include "core/model/movearea.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vm;

// What a reader sees of a page: its text without tags, blanks and line breaks each one space.
QString readable(const QString& html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

// A message as the help quotes it: its first line, blanks made single.
QString firstLine(const std::string& message)
{
    const QString text = QString::fromStdString(message);
    return text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")))).simplified();
}

TEST(HelpMessages, EveryMessageOfTheOperationsIsExplainedOnItsWindowsPageAndListed)
{
    using namespace devicetext;
    struct Message {
        std::string Text;
        const char* Page;
    };
    const std::vector<Message> messages = {
        {kNotConnected, "device.html"},       {kNotConnected, "info.html"},
        {kDecodingTableError, "device.html"}, {kControllerVersionError, "device.html"},
        {kControllerVersionError, "info.html"}, {kUnsupportedSeries, "info.html"},
        {kSelectionTooLarge, "device.html"},  {kCheckRemarks, "device.html"},
        {kCheckRemarks, "check.html"},        {kCancelDownload, "device.html"},
        {kConfirmClear, "device.html"},       {kWriteErrorNormal, "device.html"},
        {kWriteErrorProtected, "device.html"}, {kPrepareError, "device.html"},
        {kMemoryEmpty, "device.html"},        {kDataSizeError, "device.html"},
        {kReadError, "device.html"},          {kCrcError, "device.html"},
        {kParseError, "device.html"},         {MemoryMessage(900, 512), "device.html"},
        {kCopyEmptyText, "layout.html"},      {kPasteLargerText, "layout.html"},
        {kMoveReplaceText, "layout.html"},    {kInsertColumnsText, "layout.html"},
        {kInsertRowsText, "layout.html"},     {kSpecialPasteFormatError, "spaste.html"},
        {OpenFailureMessage(FileOutcome::FormatError, "x.vmd"), "files.html"},
        {OpenFailureMessage(FileOutcome::FileError, "x.vmd"), "files.html"},
        {OpenFailureMessage(FileOutcome::WrongPassword, "x.vmd"), "files.html"},
        {OpenFailureMessage(FileOutcome::WrongPassword, "x.vmd"), "password.html"},
        {SaveFailureMessage("x.vmd"), "files.html"},
        {kNotConnected, "emulator.html"},     {kMemoryEmpty, "emulator.html"},
        {kDecodingTableError, "emulator.html"}, {MemoryMessage(900, 512), "emulator.html"},
        // A memory too short for a layout, and one whose check byte does not fit.
        {KeyboardFirmware(DeviceImage{}, 8, 1).Error(), "emulator.html"},
        {KeyboardFirmware(DeviceImage(13, 1), 8, 1).Error(), "emulator.html"},
    };
    const std::optional<HelpPage> all = loadHelpPage(QStringLiteral("messages.html"));
    ASSERT_TRUE(all.has_value());
    const QString list = readable(all->text);
    for (const Message& message : messages) {
        const QString line = firstLine(message.Text + "\n");
        ASSERT_FALSE(line.isEmpty()) << message.Page;
        const std::optional<HelpPage> page = loadHelpPage(QString::fromLatin1(message.Page));
        ASSERT_TRUE(page.has_value()) << message.Page;
        EXPECT_TRUE(readable(page->text).contains(line)) << message.Page << ": " << line.toStdString();
        // The list may shorten a long message, but not its beginning.
        EXPECT_TRUE(list.contains(line.left(30))) << "messages.html: " << line.toStdString();
    }
}

} // namespace
