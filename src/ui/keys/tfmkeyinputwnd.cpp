/*
 * Builds the key programming window on the shared input window, with a function combo box above
 * the pages and an autorepeat check box beside each level's press editor. Load and Store add the
 * function and the repeat bits to the shared record; any function other than the first hides the
 * pages and the row labels. SetGrid ties the window to a layout grid, whose summary signal reloads
 * it through loadSummary. Commit turns the change flags into a mask and applies the stored record
 * to the keys that were selected at load time.
 */
#include "ui/keys/tfmkeyinputwnd.h"

#include "core/model/changedata.h"
#include "core/model/keyfunctionnames.h"
#include "core/model/tvm2document.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tportedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace vm {

namespace {

constexpr const char* kPositionGroup = "Windows/Key window";

} // namespace

TfmKeyInputWnd::TfmKeyInputWnd(QWidget* parent)
    : TfmInputWnd(kTag, {QStringLiteral("Нажатие и автоповтор"), QStringLiteral("Отжатие"), QStringLiteral("Примечание")},
                  parent)
{
    setObjectName(QStringLiteral("fmKeyInputWnd"));
    setWindowTitle(QStringLiteral("Клавиша"));
    mFunction = new QComboBox(this);
    mFunction->setObjectName(QStringLiteral("cbFunction"));
    for (const char* item : kKeyFunctionNames)
        mFunction->addItem(QString::fromUtf8(item));
    mFunction->setProperty("tag", kFunctionChanged + 3);
    // Choosing from the list sets flag 20 directly and shows or hides the macro pages at once.
    connect(mFunction, &QComboBox::activated, this, [this] {
        SetChanged(kFunctionChanged);
        applyFunctionRule();
    });
    for (int level = 0; level < kLevelCount; ++level) {
        auto* box = new QCheckBox(Page(0));
        box->setObjectName(QStringLiteral("cb%1").arg(level));
        box->setToolTip(QStringLiteral("Автоповтор кодов нажатия"));
        // Tags level+11 map through TagChanged to flags 8..11, one per level's repeat box.
        box->setProperty("tag", level + 8 + 3);
        connect(box, &QCheckBox::clicked, this, &TfmKeyInputWnd::TagChanged);
        mRepeat[Index(level)] = box;
    }
    OrderTabs({mFunction}, {mRepeat.begin(), mRepeat.end()}, {});
    setFixedSize(430, 218);
    mFunction->setGeometry(24, 8, width() - 32, 22);
    // The tab widget fills the fixed window below the combo box, with 24 pixels on the left and 8
    // on the right and at the bottom.
    mPages->setGeometry(24, 38, width() - 32, height() - 46);
    RestorePosition();
}

TfmKeyInputWnd::~TfmKeyInputWnd()
{
    SavePosition();
}

void TfmKeyInputWnd::RestorePosition()
{
    RestorePositionFrom(kPositionGroup);
}

void TfmKeyInputWnd::SavePosition() const
{
    SavePositionTo(kPositionGroup);
}

void TfmKeyInputWnd::LayoutRows()
{
    TfmInputWnd::LayoutRows();
    for (int level = 0; level < kLevelCount; ++level) {
        const QRect editor = Editor(level, 0)->geometry();
        // A box sits 5 pixels right of its press editor, in the room the tag leaves; a level whose
        // box is not made yet is skipped.
        if (mRepeat[Index(level)])
            mRepeat[Index(level)]->setGeometry(editor.right() + 5, editor.top() + 3, 17, 17);
    }
}

void TfmKeyInputWnd::Load(const TMacroButton& key)
{
    TfmInputWnd::Load(key);
    for (int level = 0; level < kLevelCount; ++level)
        mRepeat[Index(level)]->setChecked((key.Levels[Index(level)].Repeat & 1) != 0);
    // A function number past the list gives no selection (-1), which applyFunctionRule treats like
    // the first item and Store writes as 0.
    mFunction->setCurrentIndex(key.Func < mFunction->count() ? key.Func : -1);
    applyFunctionRule();
}

TMacroButton TfmKeyInputWnd::Store()
{
    TMacroButton key = TfmInputWnd::Store();
    key.Func = static_cast<std::uint8_t>(std::max(mFunction->currentIndex(), 0));
    for (int level = 0; level < kLevelCount; ++level)
        key.Levels[Index(level)].Repeat = mRepeat[Index(level)]->isChecked() ? 1 : 0;
    return key;
}

void TfmKeyInputWnd::applyFunctionRule()
{
    const bool macro = mFunction->currentIndex() <= 0;
    mPages->setVisible(macro);
    for (int level = 0; level < kLevelCount; ++level)
        RowLabel(level)->setVisible(macro);
}

void TfmKeyInputWnd::Commit()
{
    if (!mGrid || mGrid->Document() == nullptr)
        return;
    // Store runs first because it refreshes flags 0..7, which the mask reads.
    const TMacroButton key = Store();
    ChangeMask mask = 0;
    // Flags 0..20 become bits 0..20; for example, a modified release editor of level 1 is flag 5
    // and gives mask 32.
    for (int i = 0; i <= kFunctionChanged; ++i)
        if (mChanged[Index(i)] != 0)
            mask |= ChangeMask{1} << i;
    if (mask == 0)
        return; // nothing changed: no undo step, the layout stays unmodified
    // Cleared first: the document's change reloads this window, which commits again.
    ClearChanged();
    // The change goes to mLoadedArea rather than to the current selection.
    ChangeData(*mGrid->Document(), mLoadedArea, key, mask);
}

void TfmKeyInputWnd::SetGrid(TVM2Grid* grid)
{
    if (grid == mGrid)
        return;
    // Pending changes go to the previous grid before its signals are disconnected.
    Commit();
    disconnect(mSummaryConnection);
    disconnect(mCaptionConnection);
    mGrid = grid;
    if (grid == nullptr)
        return;
    mSummaryConnection = connect(grid, &TVM2Grid::summaryChanged, this, &TfmKeyInputWnd::loadSummary);
    mCaptionConnection = connect(grid, &TVM2Grid::keyWindowCaptionChanged, this, &QWidget::setWindowTitle);
    if (!grid->KeyWindowCaption().isEmpty())
        setWindowTitle(grid->KeyWindowCaption());
    loadSummary();
}

void TfmKeyInputWnd::loadSummary()
{
    if (!mGrid)
        return;
    // What the user typed so far belongs to the keys that were selected when it was typed.
    TPortEdit* editor = FocusedEditor();
    const bool recording = editor != nullptr && editor->Entered();
    if (recording)
        editor->Exit();
    Commit();
    if (const TVM2Document* document = mGrid->Document())
        SetEditorLayout(document->Language(), document->LockCorrection());
    // The selection is stored so that a later Commit targets the keys loaded now.
    mLoadedArea = mGrid->Selection();
    Load(mGrid->SummaryKey());
    // Recording resumes only if the editor still has the focus after the reload.
    if (recording && editor->hasFocus())
        editor->Enter();
}

} // namespace vm
