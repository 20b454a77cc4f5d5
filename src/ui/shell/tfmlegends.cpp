/*
 * Implements the legend print preview. The constructor builds the options group, restores the
 * stored values, then connects every option change to a preview refresh and the preview's paint
 * request to paintSheets. Every preview, print and PDF is built again from the widgets as they
 * are: Sheet() joins Options() and Style() with the document through LayoutLegends. The options
 * and the window placement are read in the constructor and written in done(), under one settings
 * group.
 */
#include "ui/shell/tfmlegends.h"

#include "core/shell/modelcatalog.h"
#include "core/shell/prompter.h"
#include "ui/common/twindowplace.h"
#include "ui/shell/tfiledialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace vm {

namespace {

// The filter text is read as UTF-8 because its description is not ASCII; the extension is passed
// beside it to the save dialog.
const char* const kPdfFilter = "Документ PDF (*.pdf)|*.pdf";
const char* const kPdfExt = "*.pdf";
// This one group holds both the window placement and the legend options.
const char* const kPlacementGroup = "Windows/Legends";

} // namespace

TfmLegends::TfmLegends(const TVM2Document& document, const GridRect& cells, const QString& title,
                       const QString& folder, const ModelCatalog* models, TFileDialogs& dialogs, Prompter& prompter,
                       QWidget* parent)
    : QPrintPreviewDialog(parent)
    , mDocument(document)
    , mCells(cells)
    , mTitle(title)
    , mFolder(folder)
    , mModels(models)
    , mDialogs(dialogs)
    , mPrompter(prompter)
{
    setObjectName(QStringLiteral("fmLegends"));
    setWindowTitle(QStringLiteral("Печать надписей"));

    auto* options = new QGroupBox(QStringLiteral("Надписи"), this);
    auto* form = new QFormLayout(options);
    mModel = new QComboBox(options);
    mModel->setObjectName(QStringLiteral("cbModel"));
    // The first entry has empty data and stands for the selected cells; Options() looks up no
    // model for it.
    mModel->addItem(QStringLiteral("Выделенные клавиши"), QString());
    // With no catalog, only the selection entry exists. Each model is stored with its id as item
    // data, which restoreOptions and storeOptions match against.
    if (mModels != nullptr)
        for (const KeyboardModel& model : mModels->models())
            mModel->addItem(QString::fromStdString(model.title), QString::fromStdString(model.id));
    form->addRow(QStringLiteral("&Клавиатура:"), mModel);

    auto* levelRow = new QHBoxLayout;
    for (int level = 0; level < kLevelCount; ++level) {
        auto* box = new QCheckBox(QString::number(level), options);
        box->setObjectName(QStringLiteral("cbLevel%1").arg(level));
        // Only level 0 starts checked; restoreOptions may change that.
        box->setChecked(level == 0);
        levelRow->addWidget(box);
        mLevels[static_cast<std::size_t>(level)] = box;
    }
    form->addRow(QStringLiteral("Уровни:"), levelRow);

    mFont = new QFontComboBox(options);
    mFont->setObjectName(QStringLiteral("cbFont"));
    // The font and size start from a default TLegendStyle, so the widgets begin where the
    // painter's own defaults are.
    mFont->setCurrentFont(QFont(TLegendStyle().fontFamily));
    form->addRow(QStringLiteral("&Шрифт:"), mFont);
    mSize = new QSpinBox(options);
    mSize->setObjectName(QStringLiteral("seSize"));
    // The lower bound is the sheet's minimum point size; restoreOptions rejects a stored size
    // outside this range.
    mSize->setRange(int(TLegendSheet::kMinPointSize), 72);
    mSize->setValue(int(TLegendStyle().pointSize));
    mSize->setSuffix(QStringLiteral(" пт"));
    form->addRow(QStringLiteral("&Размер:"), mSize);
    mFrame = new QCheckBox(QStringLiteral("Р&амка вокруг надписи"), options);
    mFrame->setObjectName(QStringLiteral("cbFrame"));
    form->addRow(mFrame);
    mPdf = new QPushButton(QStringLiteral("Сохранить в PDF"), options);
    mPdf->setObjectName(QStringLiteral("bbPdf"));
    form->addRow(mPdf);

    // Runs before the signals below are connected, so the restored values trigger no refresh.
    restoreOptions();
    for (QCheckBox* box : mLevels)
        connect(box, &QCheckBox::toggled, this, &TfmLegends::optionsChanged);
    connect(mModel, &QComboBox::currentIndexChanged, this, &TfmLegends::optionsChanged);
    connect(mFont, &QFontComboBox::currentFontChanged, this, &TfmLegends::optionsChanged);
    connect(mSize, &QSpinBox::valueChanged, this, &TfmLegends::optionsChanged);
    connect(mFrame, &QCheckBox::toggled, this, &TfmLegends::optionsChanged);
    connect(mPdf, &QPushButton::clicked, this, &TfmLegends::SavePdf);
    // The preview asks for its pages through this signal on each updatePreview and again when
    // printing from its own button.
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TfmLegends::paintSheets);

    // The options stand beside the preview: the preview is taken out of the dialog's column and
    // put back in a row with them.
    mPreview = findChild<QPrintPreviewWidget*>();
    auto* column = qobject_cast<QBoxLayout*>(layout());
    if (mPreview != nullptr && column != nullptr) {
        // The new row goes back at the preview's old index with stretch 1, so whatever else is in
        // the column keeps its order.
        const int index = column->indexOf(mPreview);
        column->removeWidget(mPreview);
        auto* row = new QHBoxLayout;
        auto* side = new QVBoxLayout;
        side->addWidget(options);
        side->addStretch(1);
        row->addLayout(side);
        row->addWidget(mPreview, 1);
        column->insertLayout(index, row, 1);
    }
    // The page layout comes from a sheet built with the restored options, before anything is
    // painted.
    printer()->setPageLayout(Sheet().PdfPageLayout());
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    // Size and place come from the same group, with 900×640 as the fallback size.
    TWindowPlace::Restore(*this, settings, QSize(900, 640));
}

void TfmLegends::restoreOptions()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    // An id that is no longer in the catalog is not found (-1), so the current entry stays.
    if (const int index = mModel->findData(settings.value(QStringLiteral("model")).toString()); index >= 0)
        mModel->setCurrentIndex(index);
    // Written by hand without quotes, "0,1" reads back as a list.
    const QVariant levelsValue = settings.value(QStringLiteral("levels"));
    // For example, an unquoted levels=0,1 in the file reads back as the list [0, 1]; joining it
    // with commas gives ParseLegendLevels "0,1" again.
    const QString levelsText = levelsValue.typeId() == QMetaType::QStringList
                                   ? levelsValue.toStringList().join(QLatin1Char(','))
                                   : levelsValue.toString();
    // If the parser rejects the text, every box stays as it was.
    if (const auto levels = ParseLegendLevels(levelsText.toStdString()))
        for (int level = 0; level < kLevelCount; ++level)
            mLevels[static_cast<std::size_t>(level)]->setChecked((*levels)[static_cast<std::size_t>(level)]);
    const QString family = settings.value(QStringLiteral("font")).toString();
    // A family is taken only when the font box lists it.
    if (!family.isEmpty() && mFont->findText(family) >= 0)
        mFont->setCurrentFont(QFont(family));
    bool sizeRead = false;
    // The flag rejects a missing or non-numeric value. A number outside the spin box's range is
    // also ignored, such as 100 against the maximum of 72.
    const int size = settings.value(QStringLiteral("size")).toInt(&sizeRead);
    if (sizeRead && size >= mSize->minimum() && size <= mSize->maximum())
        mSize->setValue(size);
    // A missing frame value leaves the box unchecked.
    mFrame->setChecked(settings.value(QStringLiteral("frame"), false).toBool());
}

void TfmLegends::storeOptions() const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    TWindowPlace::Store(*this, settings);
    settings.setValue(QStringLiteral("model"), mModel->currentData().toString());
    // The levels are written as text from Options(), in the same form restoreOptions parses.
    settings.setValue(QStringLiteral("levels"), QString::fromStdString(LegendLevelsText(Options().levels)));
    settings.setValue(QStringLiteral("font"), mFont->currentFont().family());
    settings.setValue(QStringLiteral("size"), mSize->value());
    settings.setValue(QStringLiteral("frame"), mFrame->isChecked());
}

void TfmLegends::done(int result)
{
    // Closed any way (printed, Esc, the frame's close button): the next opening starts from here.
    storeOptions();
    QPrintPreviewDialog::done(result);
}

LegendOptions TfmLegends::Options() const
{
    const KeyboardModel* model = nullptr;
    // Empty data is the selection entry. It gives no model, so both the area and the key size are
    // worked out without one.
    const QString id = mModel->currentData().toString();
    if (mModels != nullptr && !id.isEmpty())
        model = mModels->find(id.toStdString());
    LegendOptions options;
    options.area = LegendArea(mCells, model);
    options.keySize = KeySizeOf(model);
    for (int level = 0; level < kLevelCount; ++level)
        options.levels[static_cast<std::size_t>(level)] = mLevels[static_cast<std::size_t>(level)]->isChecked();
    return options;
}

TLegendStyle TfmLegends::Style() const
{
    TLegendStyle style;
    style.fontFamily = mFont->currentFont().family();
    style.pointSize = mSize->value();
    style.frame = mFrame->isChecked();
    return style;
}

// Built again on every call from the current widgets; nothing is cached between the preview,
// printing and the PDF.
TLegendSheet TfmLegends::Sheet() const
{
    const LegendOptions options = Options();
    return TLegendSheet(LayoutLegends(mDocument, options), options, Style(), mTitle);
}

void TfmLegends::paintSheets(QPrinter* printer)
{
    Sheet().Paint(*printer);
}

void TfmLegends::optionsChanged()
{
    // Before the preview widget is found, the refresh is skipped.
    if (mPreview != nullptr)
        mPreview->updatePreview();
}

void TfmLegends::SavePdf()
{
    // The dialog starts in the given folder, with the layout's title passed beside it.
    const QString target =
        mDialogs.GetSaveFileName(this, QString::fromUtf8(kPdfFilter), QString::fromLatin1(kPdfExt), mFolder, mTitle);
    // An empty name writes nothing.
    if (target.isEmpty())
        return;
    QString error;
    // A failed write shows WritePdf's error text in an error prompt with only an OK button.
    if (!Sheet().WritePdf(target, error))
        mPrompter.Ask(error.toStdString(), kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

} // namespace vm
