#include "fileflowsfixture.h"

#include "modalanswer.h"

#include "core/shell/modelcatalog.h"
#include "ui/editor/tvm2grid.h"
#include "ui/paint/tgridpainter.h"
#include "ui/shell/tfmlegends.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// A layout with two programmed keys and a note, at 2,2 .. 4,3.
void fill(vm::TVM2Document& document)
{
    for (const auto& [c, r] : {std::pair{2, 2}, {4, 3}}) {
        auto key = std::make_unique<vm::TMacroButton>();
        key->Func = vm::kFuncMacro;
        key->Levels[0].Codes[0] = std::string("\x1C", 1);
        document.PutKey(c, r, std::move(key));
    }
    document.PutNote(3, 2, std::make_unique<vm::TCellNote>(vm::TCellNote{"Cash", {}}));
}

TEST_F(FileFlowsTest, PictureOfTheUsedCellsAtTheViewedLevelAndDetail)
{
    window().Start({});
    vm::TfmGrid* layout = window().ActiveLayout();
    fill(*layout->Document());
    layout->Grid()->SetViewLevel(0);
    layout->Grid()->SetDetail(1);
    const QString target = path("keys.png");
    dialogs.answers.push_back({target, {}});
    runFileMenuItem(window(), "acExportPicture");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].filter, QStringLiteral("Рисунок PNG (*.png)|*.png|Рисунок SVG (*.svg)|*.svg"));
    EXPECT_TRUE(prompter.asked.empty());

    const QImage picture(target);
    ASSERT_FALSE(picture.isNull());
    // One cell selected: the used block 2,2 .. 4,3, three columns and two rows of 55-pixel cells.
    EXPECT_EQ(picture.size(), QSize(26 + 3 * 56, 26 + 2 * 56));
    // A key at the viewed level is light green; the corner shows the level in red.
    EXPECT_EQ(picture.pixelColor(26 + 40, 26 + 50), QColor(157, 255, 182));
    EXPECT_EQ(picture.pixelColor(26 + 56 + 40, 26 + 50), layout->Grid()->palette().color(QPalette::Base));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::red));

    // A selected block is the picture's area; SVG by its name.
    layout->Grid()->SelectRange(1, 1, 2, 2);
    const QString svg = path("keys.svg");
    dialogs.answers.push_back({svg, {}});
    runFileMenuItem(window(), "acExportPicture");
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("viewBox=\"0 0 138 138\"")) << text.left(400).toStdString();

    dialogs.answers.push_back({path("no-such-folder/keys.png"), {}});
    runFileMenuItem(window(), "acExportPicture");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, vm::SaveFailureMessage(path("no-such-folder/keys.png").toStdString()));
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
}

// Two keyboard models for the legend sheets: one with its own key size, one without.
const char* const kLegendModels =
    "[64]\nTitle=KP-64\nNumeration=0\nKeyCount=64\nColumns=8\nRows=8\nSize=8192\nCheckType=0\n"
    "TranslateFile=KP64.TAB\nKeySize=20x20\n"
    "[9]\nTitle=KP-9\nNumeration=0\nKeyCount=9\nColumns=3\nRows=3\nSize=2048\nCheckType=0\n"
    "TranslateFile=KP9.TAB\n";

TEST_F(FileFlowsTest, LegendSheetsPreviewFollowsItsOptionsAndSavesAPdf)
{
    const vm::ModelCatalog models = vm::ModelCatalog::parse(kLegendModels);
    ASSERT_TRUE(models.problems().empty());
    vm::TMainContext c = context();
    c.models = &models;
    mWindow = std::make_unique<vm::TfmMain>(c);
    window().Start({});
    vm::TfmGrid* layout = window().ActiveLayout();
    fill(*layout->Document());
    const QString pdf = path("legends.pdf");

    bool answered = false;
    answerNextModal<vm::TfmLegends>([&](vm::TfmLegends* dialog) {
        answered = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Печать надписей"));
        ASSERT_NE(dialog->Preview(), nullptr);
        EXPECT_TRUE(dialog->Preview()->isVisible());
        // The options stand left of the preview, at the same height.
        const QWidget* panel = dialog->ModelBox()->parentWidget();
        const QRect optionsBox(panel->mapTo(dialog, QPoint(0, 0)), panel->size());
        const QRect previewBox(dialog->Preview()->mapTo(dialog, QPoint(0, 0)), dialog->Preview()->size());
        EXPECT_LE(optionsBox.right(), previewBox.left());
        EXPECT_TRUE(optionsBox.top() < previewBox.bottom() && previewBox.top() < optionsBox.bottom());
        if (const QString shot = qEnvironmentVariable("VM_LEGENDS_SHOT"); !shot.isEmpty())
            dialog->grab().save(shot);
        // The used block, 14 mm legends (no model): one page.
        vm::LegendOptions options = dialog->Options();
        EXPECT_EQ(options.area, (vm::GridRect{2, 2, 4, 3}));
        EXPECT_EQ(options.keySize, vm::kDefaultKeySize);
        EXPECT_EQ(dialog->Preview()->pageCount(), 1);
        ASSERT_EQ(dialog->ModelBox()->count(), 3);

        // A model lays its matrix over the top-left cell, at its own key size or the default.
        dialog->ModelBox()->setCurrentIndex(dialog->ModelBox()->findData(QStringLiteral("64")));
        options = dialog->Options();
        EXPECT_EQ(options.area, (vm::GridRect{2, 2, 9, 9}));
        EXPECT_EQ(options.keySize, (vm::KeySizeTenths{200, 200}));
        dialog->ModelBox()->setCurrentIndex(dialog->ModelBox()->findData(QStringLiteral("9")));
        EXPECT_EQ(dialog->Options().keySize, vm::kDefaultKeySize);
        EXPECT_EQ(dialog->Options().area, (vm::GridRect{2, 2, 4, 4}));

        dialog->LevelBox(1)->setChecked(true);
        EXPECT_EQ(dialog->Options().levels, (std::array<bool, 4>{true, true, false, false}));
        dialog->FrameBox()->setChecked(true);
        EXPECT_TRUE(dialog->Style().frame);

        dialogs.answers.push_back({pdf, {}});
        dialog->PdfButton()->click();
        dialog->reject();
    });
    runFileMenuItem(window(), "acPrintLegends");
    EXPECT_TRUE(answered);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].filter, QStringLiteral("Документ PDF (*.pdf)|*.pdf"));
    EXPECT_EQ(dialogs.calls[0].proposedName, QStringLiteral("Раскладка1"));
    EXPECT_EQ(dialogs.calls[0].initialDir, QString::fromStdString(settings.layoutsPath()));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_TRUE(prompter.asked.empty());
}

// The legend dialog comes back with the options chosen last time, in the size and place it was left;
// what was kept but is no longer valid (a model gone from the list, levels, font or size out of bounds)
// gives way to the default.
TEST_F(FileFlowsTest, LegendSheetsComeBackWithTheOptionsChosenLastTime)
{
    const vm::ModelCatalog models = vm::ModelCatalog::parse(kLegendModels);
    vm::TMainContext c = context();
    c.models = &models;
    mWindow = std::make_unique<vm::TfmMain>(c);
    window().Start({});
    fill(*window().ActiveLayout()->Document());
    // Runs "Печать надписей..." with `answer` acting on the dialog, which is then closed with Esc.
    auto legends = [this](const std::function<void(vm::TfmLegends*)>& answer) {
        bool answered = false;
        answerNextModal<vm::TfmLegends>([&](vm::TfmLegends* dialog) {
            answered = true;
            answer(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        runFileMenuItem(window(), "acPrintLegends");
        EXPECT_TRUE(answered);
    };

    QString family;
    QString defaultFamily;
    const QRect place(40, 30, 1000, 700);
    legends([&](vm::TfmLegends* dialog) {
        EXPECT_EQ(dialog->ModelBox()->currentIndex(), 0);
        EXPECT_EQ(dialog->Options().levels, (std::array<bool, 4>{true, false, false, false}));
        EXPECT_EQ(dialog->SizeBox()->value(), 10);
        defaultFamily = dialog->Style().fontFamily;
        for (int i = 0; i < dialog->FontBox()->count() && family.isEmpty(); ++i)
            if (dialog->FontBox()->itemText(i) != defaultFamily)
                family = dialog->FontBox()->itemText(i);
        ASSERT_FALSE(family.isEmpty()) << "one font family more is needed";

        dialog->ModelBox()->setCurrentIndex(dialog->ModelBox()->findData(QStringLiteral("64")));
        dialog->LevelBox(0)->setChecked(false);
        dialog->LevelBox(1)->setChecked(true);
        dialog->LevelBox(3)->setChecked(true);
        dialog->FontBox()->setCurrentFont(QFont(family));
        dialog->SizeBox()->setValue(14);
        dialog->FrameBox()->setChecked(true);
        dialog->setGeometry(place);
    });

    legends([&](vm::TfmLegends* dialog) {
        EXPECT_EQ(dialog->ModelBox()->currentData().toString(), QStringLiteral("64"));
        EXPECT_EQ(dialog->Options().area, (vm::GridRect{2, 2, 9, 9}));
        EXPECT_EQ(dialog->Options().levels, (std::array<bool, 4>{false, true, false, true}));
        EXPECT_EQ(dialog->Style().fontFamily, family);
        EXPECT_EQ(dialog->Style().pointSize, 14);
        EXPECT_TRUE(dialog->Style().frame);
        EXPECT_EQ(dialog->geometry(), place);
        // Nothing of the file-name logic changed: the PDF's name and folder are the layout's.
        dialogs.answers.push_back({QString(), {}});
        dialog->PdfButton()->click();
    });
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].proposedName, QStringLiteral("Раскладка1"));
    EXPECT_EQ(dialogs.calls[0].initialDir, QString::fromStdString(settings.layoutsPath()));

    QSettings stored;
    stored.beginGroup(QStringLiteral("Windows/Legends"));
    EXPECT_EQ(stored.value(QStringLiteral("levels")).toString(), QStringLiteral("1,3"));
    stored.setValue(QStringLiteral("model"), QStringLiteral("128"));  // a model gone from the list
    stored.setValue(QStringLiteral("levels"), QStringLiteral("1,4"));
    stored.setValue(QStringLiteral("font"), QStringLiteral("No Such Family"));
    stored.setValue(QStringLiteral("size"), 200);
    stored.sync();
    legends([&](vm::TfmLegends* dialog) {
        EXPECT_EQ(dialog->ModelBox()->currentIndex(), 0);
        EXPECT_EQ(dialog->Options().area, (vm::GridRect{2, 2, 4, 3}));
        EXPECT_EQ(dialog->Options().levels, (std::array<bool, 4>{true, false, false, false}));
        EXPECT_EQ(dialog->Style().fontFamily, defaultFamily);
        EXPECT_EQ(dialog->SizeBox()->value(), 10);
    });
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
