/*
 * Tests that ByteInput gives the same bytes from a file spanning several buffers as from memory.
 * Also checks the messages built by the open and save failure helpers, and the answers AskOrRefuse
 * returns when there is no prompter.
 */
#include "core/model/byteinput.h"
#include "core/model/fileresult.h"
#include "core/shell/prompter.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

// Pulls bytes until Next returns false, which these tests take as the end of input.
std::vector<std::uint8_t> ReadAll(ByteInput& input)
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t b = 0;
    while (input.Next(b))
        bytes.push_back(b);
    return bytes;
}

} // namespace

TEST(ByteInput, FileAcrossSeveralBuffersAndMemoryGiveTheSameBytes)
{
    TempFolder folder;
    // Two full buffers plus 17 bytes makes the reader refill twice and end on a partial buffer.
    // The i * 7 pattern wraps at 256, so neighbouring bytes differ and a misplaced buffer changes
    // the result.
    std::vector<std::uint8_t> data(ByteInput::kBufferSize * 2 + 17);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    TempFolder::Write(folder.File("data.bin"), data);

    ByteInput file = ByteInput::FromFile(folder.File("data.bin"));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), data.size());
    EXPECT_EQ(ReadAll(file), data);
    EXPECT_EQ(file.Consumed(), data.size());
    EXPECT_TRUE(file.AtEnd());
    EXPECT_FALSE(file.Failed());

    ByteInput memory = ByteInput::FromMemory(data);
    EXPECT_EQ(ReadAll(memory), data);
    EXPECT_EQ(memory.Consumed(), data.size());
}

TEST(ByteInput, MissingFileOrFolderDoesNotOpen)
{
    TempFolder folder;
    EXPECT_FALSE(ByteInput::FromFile(folder.File("none.vmd")).IsOpen());
    // A folder path exists but is not a file, and it must not open either.
    EXPECT_FALSE(ByteInput::FromFile(folder.Path().string()).IsOpen());
}

TEST(FileResult, MessagesOfTheOpenAndSaveFlows)
{
    const std::string path = "/home/u/Раскладка.vmd";
    // The text is the layout read error followed by the path in parentheses; the other two
    // arguments do not appear in it.
    EXPECT_EQ(MakeFormatError(path, 7, "x").Text, "Ошибка чтения раскладки.\n\r(/home/u/Раскладка.vmd)");
    struct Case { FileOutcome outcome; std::string message; };
    const Case cases[] = {
        {FileOutcome::FormatError, "Ошибка чтения из файла.\n\r(" + path + ")"},
        {FileOutcome::FileError, "Ошибка чтения из файла.\n\r(" + path + ")"},
        {FileOutcome::WrongPassword, "Указан неверный пароль. Не удается открыть раскладку.\n\r(" + path + ")"},
        {FileOutcome::PasswordNotGiven, ""},
        {FileOutcome::ConversionDeclined, ""},
    };
    // Format and file errors share one read message. A password that was not given and a declined
    // conversion give an empty message.
    for (const Case& c : cases)
        EXPECT_EQ(OpenFailureMessage(c.outcome, path), c.message);
    EXPECT_EQ(SaveFailureMessage(path), "Ошибка записи в файл.\n\r(" + path + ")");
}

// With a null prompter the answer depends only on the buttons: No for Yes/No, Cancel for
// Yes/No/Cancel, and Ok when Ok is the only button.
TEST(Prompter, WithoutAPrompterTheAnswerChangesNothing)
{
    EXPECT_EQ(AskOrRefuse(nullptr, "t", kCaptionWarning, PromptIcon::Question, PromptButtons::YesNo),
              PromptAnswer::No);
    EXPECT_EQ(AskOrRefuse(nullptr, "t", kCaptionWarning, PromptIcon::Question, PromptButtons::YesNoCancel),
              PromptAnswer::Cancel);
    EXPECT_EQ(AskOrRefuse(nullptr, "t", kCaptionError, PromptIcon::Error, PromptButtons::Ok), PromptAnswer::Ok);
}
