// How the start picture and the shared dialogs come out on screen: nothing cut off, nothing
// pushed apart, with the installed fonts at their usual size and larger.
#include "core/shell/filekbdesc.h"
#include "platform/shell/tcontacts.h"
#include "ui/common/inputlinedialog.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmmark.h"
#include "ui/model/tfmpassword.h"
#include "ui/model/tfmreppass.h"
#include "ui/shell/tfiledialogs.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tfmabout.h"
#include "ui/shell/tfmexabout.h"
#include "ui/shell/tfmpresent.h"
#include "ui/shell/tfmnew.h"
#include "ui/shell/tfmtipofday.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Makes the application font larger for the lifetime of the object.
class ScaledFont
{
public:
    // The current application font is kept and the new one is made from it; for example, 9 pt with
    // a factor of 1.35 becomes 12.15 pt.
    explicit ScaledFont(qreal factor)
        : mSaved(QApplication::font())
    {
        QFont font = mSaved;
        font.setPointSizeF(mSaved.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    // Restoring the kept font means later tests lay out at the usual size.
    ~ScaledFont() { QApplication::setFont(mSaved); }

private:
    QFont mSaved;
};

// VM_SOURCE_DIR is given at build time; the trailing slash lets file names such as VMAT.TOD be
// appended directly.
const QString kShippedFolder = QStringLiteral(VM_SOURCE_DIR "/data/");

TEST(StartPicture, ShowsTheWholeTitleAndKeepsItsRightMarginWhite)
{
    // Every pixel in the last kRightMargin columns must be white, except in the bottom four rows.
    const QImage image = vm::TfmPresent::picture().toImage();
    // Only the closing line along the bottom runs to the edge.
    for (int x = image.width() - vm::TfmPresent::kRightMargin; x < image.width(); ++x)
        for (int y = 0; y < image.height() - 4; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << "ink at " << x << "," << y;

    // The title's last letters are there: dark ink in the right part of the title band.
    int titleInk = 0;
    // The loop counts dark pixels (lightness below 128) in columns from 80 px right of centre and
    // in rows 60 to 109; more than 50 means the end of the title was drawn.
    for (int x = image.width() / 2 + 80; x < image.width(); ++x)
        for (int y = 60; y < 110; ++y)
            titleInk += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    EXPECT_GT(titleInk, 50);
}

// The picture names the program and its version; the text below it adds only the known addresses.
TEST(AboutBox, AddsTheKnownAddressesBelowThePicture)
{
    // Empty contacts give an empty, hidden label; a site alone gives one line; a site and an
    // e-mail give two lines joined by a newline.
    struct Case {
        const char* web;
        const char* email;
        QString text;
    };
    const Case cases[] = {
        {"", "", QString()},
        {"www.example.ru", "", QStringLiteral("Сайт: www.example.ru")},
        {"www.example.ru", "help@example.ru", QStringLiteral("Сайт: www.example.ru\nE-mail: help@example.ru")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.web + std::string(" ") + c.email);
        vm::TContacts contacts;
        contacts.Web = QString::fromUtf8(c.web);
        contacts.EMail = QString::fromUtf8(c.email);
        vm::TfmAbout about(contacts);
        // The dialog is shown so that isVisible reflects whether the label itself was hidden.
        about.show();
        const auto* text = about.findChild<QLabel*>(QStringLiteral("lbText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->isVisible(), !c.text.isEmpty());
        EXPECT_EQ(text->text(), c.text);
    }
}

// The parameter is the font scale factor handed to ScaledFont.
class TipOfDayLayout : public ::testing::TestWithParam<qreal>
{
};

TEST_P(TipOfDayLayout, EveryShippedTipFitsBesideTheBulb)
{
    ScaledFont font(GetParam());
    vm::TfmTipOfDay dialog(kShippedFolder + QStringLiteral("VMAT.TOD"), true);
    ASSERT_GE(dialog.Tips().size(), 10);
    const auto* bulb = dialog.findChild<QLabel*>(QStringLiteral("imBulb"));
    ASSERT_NE(bulb, nullptr);
    dialog.show();
    for (int i = 0; i < int(dialog.Tips().size()); ++i) {
        dialog.ShowTip(i);
        // Events are processed so the label is laid out again for the new tip before it is
        // measured.
        QApplication::processEvents();
        const QLabel* tip = dialog.lbTip;
        // heightForWidth gives the height the wrapped text needs at the label's current width; a
        // larger value than the actual height means lines are cut off.
        EXPECT_LE(tip->heightForWidth(tip->width()), tip->height()) << "tip " << i << " is cut off";
        // The text starts right beside the bulb, not somewhere across the dialog.
        const int gap = tip->mapTo(&dialog, QPoint(0, 0)).x() - bulb->mapTo(&dialog, QPoint(bulb->width(), 0)).x();
        // The allowed gap is two layout spacings plus 8 px.
        EXPECT_LE(gap, 2 * dialog.layout()->spacing() + 8) << "tip " << i;
    }
}

// Every tip is checked at the usual font size and at 1.35 times that size.
INSTANTIATE_TEST_SUITE_P(FontSizes, TipOfDayLayout, ::testing::Values(1.0, 1.35));

TEST(ExtendedAbout, ShowsEveryColumnOfTheShippedModelsWhole)
{
    // The library is set up with Initialization and released with Finalization at the end; each
    // catalog model becomes one row of the dialog.
    vm::FileKbDesc library(kShippedFolder.toStdString());
    library.Initialization("Vormatic");
    QList<vm::TModelRow> rows;
    for (const vm::KeyboardModel& model : library.catalog().models())
        rows << vm::TModelRow{QString::fromStdString(model.id), QString::fromStdString(model.title),
                              QString::fromStdString(model.about), model.columns, model.rows, model.keyCount,
                              int(model.size)};
    ASSERT_GE(rows.size(), 5);

    vm::TfmExAbout dialog(rows);
    dialog.show();
    QApplication::processEvents();
    // The header length is the sum of all column widths, so it must fit in the viewport for every
    // column to show whole.
    EXPECT_LE(dialog.lvModels->header()->length(), dialog.lvModels->viewport()->width());
    library.Finalization();
}

TEST(FileDialogs, SpeakRussianForEveryPurpose)
{
    using Purpose = vm::TQtFileDialogs::Purpose;
    // Any Latin letter in a shown text is treated as untranslated.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Purpose purpose : {Purpose::Open, Purpose::Save, Purpose::Folder}) {
        SCOPED_TRACE(int(purpose));
        QFileDialog dialog;
        // The non-native dialog builds its labels and buttons as Qt children, so findChildren can
        // reach them.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Directory mode is set before Prepare, just as the Folder purpose would use the dialog.
        if (purpose == Purpose::Folder)
            dialog.setFileMode(QFileDialog::Directory);
        vm::TQtFileDialogs::Prepare(dialog, purpose);
        dialog.show();
        QApplication::processEvents();
        EXPECT_FALSE(dialog.windowTitle().isEmpty());
        EXPECT_FALSE(dialog.windowTitle().contains(latin)) << dialog.windowTitle().toStdString();
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            texts << label->text();
            // A label shows its "&" as it stands unless it names a control to jump to.
            if (label->text().contains(QLatin1Char('&'))) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                texts << button->text();
        // Requiring at least four visible texts keeps the Latin check from passing on an empty
        // list.
        EXPECT_GE(texts.size(), 4);
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(latin)) << text.toStdString();
    }
}

// Title bars draw the caption bold and follow it with the program's name; with 100 pixels for the
// icon and buttons, every dialog is wide enough to show its caption whole.
TEST(DialogCaptions, FitTheTitleBar)
{
    // The display name is saved here and restored at the end so other tests see the original name.
    const QString savedName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vormatic AT"));
    const vm::TContacts noContacts;
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        {"arrange", [] { return std::make_unique<vm::TfmArrange>(); }},
        {"password", [] { return std::make_unique<vm::TfmPassword>(); }},
        {"repeat password", [] { return std::make_unique<vm::TfmRepPass>(); }},
        {"template chooser", [] { return std::make_unique<vm::TfmNew>(); }},
        {"about", [&] { return std::make_unique<vm::TfmAbout>(noContacts); }},
        {"tip of the day", [] { return std::make_unique<vm::TfmTipOfDay>(kShippedFolder + "VMAT.TOD", true); }},
        {"note", [] { return std::make_unique<vm::InputLineDialog>(QStringLiteral("Примечание"), QString(), 150); }},
        {"copy to levels", [] { return std::make_unique<vm::TfmCopy>(); }},
        {"bookmark list", [] { return std::make_unique<vm::TfmMark>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        QApplication::processEvents();
        QFont bold = dialog->font();
        bold.setBold(true);
        // The title is built the way a title bar shows it: the caption, then " — Vormatic AT".
        const QString title = dialog->windowTitle() + QStringLiteral(" — Vormatic AT");
        // The bold caption's width plus 100 px for the icon and buttons must not exceed the
        // dialog's width.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(title) + 100, dialog->width()) << title.toStdString();
    }
    QGuiApplication::setApplicationDisplayName(savedName);
}

} // namespace
