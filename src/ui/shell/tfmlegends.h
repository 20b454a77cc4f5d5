#pragma once

#include "core/device/gridrect.h"
#include "core/shell/legendlayout.h"
#include "ui/paint/tlegendsheet.h"

#include <QPrintPreviewDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace vm {

class ModelCatalog;
class Prompter;
class TFileDialogs;
class TVM2Document;

// "Печать надписей": the print preview of a layout's legend sheets with their options beside it
// (model, levels, font, frame); prints through the preview's own printer button and saves a PDF.
// The options and the dialog's size and place are kept under "Windows/Legends": read when it is made,
// written when it closes, so the next sheets for the same keyboard come out the same.
class TfmLegends : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    // The document, catalog (may be null), dialogs and prompter must outlive the dialog. `cells` is the
    // window's keyboard area; a model lays its key matrix over the area's top-left cell instead.
    // `folder` is where the PDF's save dialog starts.
    TfmLegends(const TVM2Document& document, const GridRect& cells, const QString& title, const QString& folder,
               const ModelCatalog* models, TFileDialogs& dialogs, Prompter& prompter, QWidget* parent = nullptr);

    // The legends as the options now make them.
    TLegendSheet Sheet() const;
    LegendOptions Options() const;
    TLegendStyle Style() const;
    QPrintPreviewWidget* Preview() const { return mPreview; }
    QComboBox* ModelBox() const { return mModel; }
    QCheckBox* LevelBox(int level) const { return mLevels[static_cast<std::size_t>(level)]; }
    QFontComboBox* FontBox() const { return mFont; }
    QSpinBox* SizeBox() const { return mSize; }
    QCheckBox* FrameBox() const { return mFrame; }
    QPushButton* PdfButton() const { return mPdf; }

    // "Сохранить в PDF": asks for a file name and writes the sheets there.
    void SavePdf();

    void done(int result) override;

private:
    // What was kept is taken only where it is still valid: a model still in the list, levels as
    // "0,1", an installed font, a size within the box's range; anything else keeps the default.
    void restoreOptions();
    void storeOptions() const;
    void paintSheets(QPrinter* printer);
    void optionsChanged();

    const TVM2Document& mDocument;
    GridRect mCells;
    QString mTitle;
    QString mFolder;
    const ModelCatalog* mModels;
    TFileDialogs& mDialogs;
    Prompter& mPrompter;
    QPrintPreviewWidget* mPreview = nullptr;
    QComboBox* mModel = nullptr;
    std::array<QCheckBox*, kLevelCount> mLevels{};
    QFontComboBox* mFont = nullptr;
    QSpinBox* mSize = nullptr;
    QCheckBox* mFrame = nullptr;
    QPushButton* mPdf = nullptr;
};

} // namespace vm
