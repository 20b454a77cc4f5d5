/*
 * Implements the shared part of the key and card programming windows: a tab widget whose first two
 * pages hold a press and a release macro editor per level, and whose optional third page holds a
 * note field per level, plus the edit actions, their popup menu and three dialogs. Load fills the
 * editors, notes and click values from a key record. Store builds a record from them and also
 * refreshes the per-field change flags that derived windows read in Commit. Activation clears the
 * flags and deactivation commits them, while a counter of the window's own open dialogs keeps
 * those dialogs from looking like the user leaving. The application-wide focus signal tracks which
 * editor or note the actions work on, and the event filter lays the rows out again whenever a page
 * or the tab widget is resized, moved or shown.
 */
#include "ui/keys/tfminputwnd.h"

#include "core/shell/prompter.h"
#include "core/text/cp1251.h"
#include "ui/editor/tvm2grid.h"
#include "ui/keys/tfmbeep.h"
#include "ui/keys/tfmpausewnd.h"
#include "ui/keys/tfmpreskey.h"
#include "ui/keys/tportedit.h"
#include "ui/common/twindowplace.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QShowEvent>
#include <QTabWidget>

namespace vm {

namespace {

constexpr int kEditorLeft = 9;
constexpr int kRowTop = 6;
constexpr int kRowStep = 28;
constexpr int kHelpContext = 59;

// Level 0 starts 6 pixels down and each level sits 28 lower, so levels 0..3 start at 6, 34, 62 and
// 90.
int RowTop(int level) { return kRowTop + level * kRowStep; }

QString NoteText(const Cp1251String& note)
{
    return QString::fromStdString(cp1251ToUtf8(note));
}

// Characters the code page has no place for become question marks.
Cp1251String NoteBytes(const QString& text)
{
    Cp1251String bytes;
    for (const char32_t c : text.toStdU32String()) {
        const int b = unicodeToCp1251(c);
        // unicodeToCp1251 gives a negative value for a character the code page cannot hold. The
        // loop stops at kMaxLevelNoteLength bytes, the same length the note field allows, so a
        // longer text is cut there.
        bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
        if (bytes.size() == kMaxLevelNoteLength)
            break;
    }
    return bytes;
}

} // namespace

TfmInputWnd::TfmInputWnd(int tag, const QStringList& pageTitles, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , mTag(tag)
{
    // Pages are made before the editors because each editor's parent is a page. The event filter
    // on every page and on the tab widget makes LayoutRows run when they are resized, moved or
    // shown.
    mPages = new QTabWidget(this);
    for (const QString& title : pageTitles) {
        auto* page = new QWidget(mPages);
        page->installEventFilter(this);
        mPages->addTab(page, title);
    }
    mPages->installEventFilter(this);
    for (int level = 0; level < kLevelCount; ++level) {
        const std::size_t l = Index(level);
        // Row labels belong to the window, not to a page, so they stay visible whichever tab is
        // current.
        mRowLabels[l] = new QLabel(QString::number(level), this);
        for (int which = 0; which < 2; ++which) {
            auto* editor = new TPortEdit(Page(which));
            editor->setObjectName(QStringLiteral("%1Editor%2").arg(which == 0 ? "Press" : "Release").arg(level));
            // Press editors carry tags 1..4 and release editors 9..12; only controls wired to
            // TagChanged turn their tag into a change flag.
            editor->setProperty("tag", which == 0 ? level + 1 : level + 9);
            editor->setProperty("helpContext", kHelpContext);
            editor->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(editor, &QWidget::customContextMenuRequested, this,
                    [this, editor](const QPoint& pos) {
                        // The actions are refreshed just before the menu opens, so their enabled
                        // state fits the editor that was clicked.
                        UpdateActions();
                        mPopup->exec(editor->mapToGlobal(pos));
                    });
            mEditors[l][Index(which)] = editor;
        }
        // Notes exist only when a third page title was given; otherwise mNotes stays null and
        // every note loop below skips it.
        if (mPages->count() > 2) {
            auto* note = new QLineEdit(Page(2));
            note->setObjectName(QStringLiteral("Note%1").arg(level));
            note->setMaxLength(static_cast<int>(kMaxLevelNoteLength));
            // Tag level+19 maps through TagChanged to flags 16..19, one per level's note.
            note->setProperty("tag", level + 16 + 3);
            connect(note, &QLineEdit::textEdited, this, &TfmInputWnd::TagChanged);
            mNotes[l] = note;
        }
    }
    createActions();
    // When focus moves into another window, mCurrent is left unchanged, so the actions keep their
    // target while a dialog or the main window has focus. Focus on a non-text control in this
    // window, such as a check box, clears it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || now->window() != this)
            return;
        const bool editable = qobject_cast<TPortEdit*>(now) != nullptr || qobject_cast<QLineEdit*>(now) != nullptr;
        mCurrent = editable ? now : nullptr;
        UpdateActions();
    });
}

TfmInputWnd::~TfmInputWnd() = default;

void TfmInputWnd::RestorePositionFrom(const char* group)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(group));
    // Both values must parse as integers. A missing or malformed one leaves mPlaced false, and
    // showEvent then puts the window into its home corner.
    bool leftOk = false;
    bool topOk = false;
    const int left = settings.value(QStringLiteral("left")).toInt(&leftOk);
    const int top = settings.value(QStringLiteral("top")).toInt(&topOk);
    // A place on a screen that is gone since is not used.
    mPlaced = leftOk && topOk && TWindowPlace::Visible(QPoint(left, top));
    if (mPlaced)
        move(left, top);
}

void TfmInputWnd::OrderTabs(const std::vector<QWidget*>& above, const std::vector<QWidget*>& afterPress,
                            const std::vector<QWidget*>& below)
{
    // Controls are made base class first, so creation order puts the derived window's own controls last.
    std::vector<QWidget*> order(above);
    order.push_back(mPages);
    for (int level = 0; level < kLevelCount; ++level)
        order.push_back(Editor(level, 0));
    order.insert(order.end(), afterPress.begin(), afterPress.end());
    for (int level = 0; level < kLevelCount; ++level)
        order.push_back(Editor(level, 1));
    for (QLineEdit* note : mNotes)
        if (note != nullptr)
            order.push_back(note);
    order.insert(order.end(), below.begin(), below.end());
    // Each neighbouring pair is chained, so focus goes through `above`, the pages, press editors
    // 0..3, `afterPress`, release editors 0..3, the notes and `below`.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfmInputWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Left to the window manager, a tool window may land over the main window's menu or off the screen.
    if (!mPlaced && !event->spontaneous()) {
        // Setting mPlaced here keeps later shows from moving the window away from where the user
        // put it.
        move(TWindowPlace::InCorner(*this, HomeCorner()));
        mPlaced = true;
    }
}

void TfmInputWnd::SavePositionTo(const char* group) const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(group));
    // Written unconditionally; RestorePositionFrom reads the same two keys back.
    settings.setValue(QStringLiteral("left"), x());
    settings.setValue(QStringLiteral("top"), y());
}

QWidget* TfmInputWnd::Page(int p) const
{
    return mPages->widget(p);
}

void TfmInputWnd::SetDevice(DeviceLibrary* device)
{
    for (auto& row : mEditors)
        for (TPortEdit* editor : row)
            editor->SetDevice(device);
}

void TfmInputWnd::SetPrompter(Prompter* prompter)
{
    mPrompter = prompter;
    // mPauseWnd is made by createActions in the constructor, so this can run any time after
    // construction. The editors get the window's EditorPrompter rather than the prompter itself,
    // and null when the prompter is cleared.
    mPauseWnd->SetPrompter(prompter);
    for (auto& row : mEditors)
        for (TPortEdit* editor : row)
            editor->SetPrompter(prompter != nullptr ? &mEditorPrompter : nullptr);
}

PromptAnswer TfmInputWnd::EditorPrompter::Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                                              PromptButtons buttons)
{
    // The count spans the box's lifetime, so Activate and Deactivate ignore the activation changes
    // it causes; regainActivation then brings the window back.
    ++mWindow.mDialogs;
    const PromptAnswer answer = AskOrRefuse(mWindow.mPrompter, text, caption, icon, buttons);
    --mWindow.mDialogs;
    mWindow.regainActivation();
    return answer;
}

void TfmInputWnd::regainActivation()
{
    // A window manager may give the activation to the main window when a dialog of this tool window
    // closes; the user goes on typing here.
    if (isVisible() && !isActiveWindow()) {
        raise();
        activateWindow();
    }
}

void TfmInputWnd::SetSettings(const Settings* settings)
{
    for (auto& row : mEditors)
        for (TPortEdit* editor : row)
            editor->SetSettings(settings);
}

void TfmInputWnd::SetEditorLayout(int language, bool lockCorrection)
{
    for (auto& row : mEditors)
        for (TPortEdit* editor : row)
            editor->SetLayout(language, lockCorrection);
}

QAction* TfmInputWnd::makeAction(const char* name, const QString& caption)
{
    // Actions are children of the window so that Action can find them by object name; the names
    // given here must match the strings UpdateActions looks up.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* TfmInputWnd::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void TfmInputWnd::createActions()
{
    QAction* cutAction = makeAction("acCut", QStringLiteral("&Вырезать"));
    QAction* copyAction = makeAction("acCopy", QStringLiteral("&Копировать"));
    QAction* pasteAction = makeAction("acPaste", QStringLiteral("Вст&авить"));
    QAction* clearAction = makeAction("acClear", QStringLiteral("Оч&истить"));
    QAction* clearAllAction = makeAction("acClearAll", QStringLiteral("Оч&истить все"));
    // The clear-all item sits in the menu but hidden, and UpdateActions never changes its enabled
    // state.
    clearAllAction->setVisible(false);
    QAction* pauseAction = makeAction("acPause", QStringLiteral("&Паузы"));
    QAction* addDown = makeAction("acAddDown", QStringLiteral("&Добавить код нажатия"));
    QAction* addUp = makeAction("acAddUp", QStringLiteral("Д&oбавить код отжатия"));
    QAction* beepAction = makeAction("acBeep", QStringLiteral("К&лик"));
    connect(cutAction, &QAction::triggered, this, &TfmInputWnd::cut);
    connect(copyAction, &QAction::triggered, this, &TfmInputWnd::copy);
    connect(pasteAction, &QAction::triggered, this, &TfmInputWnd::paste);
    connect(clearAction, &QAction::triggered, this, &TfmInputWnd::clear);
    connect(clearAllAction, &QAction::triggered, this, &TfmInputWnd::clearAll);
    connect(pauseAction, &QAction::triggered, this, &TfmInputWnd::pauses);
    connect(addDown, &QAction::triggered, this, [this] { addCode(false); });
    connect(addUp, &QAction::triggered, this, [this] { addCode(true); });
    connect(beepAction, &QAction::triggered, this, &TfmInputWnd::beep);

    mPopup = new QMenu(this);
    mPopup->addActions({cutAction, copyAction, pasteAction, clearAction, clearAllAction});
    mPopup->addSeparator();
    mPopup->addActions({pauseAction, addDown, addUp});
    mPopup->addSeparator();
    mPopup->addAction(beepAction);

    // The three dialogs are made once and reused, and each run goes through runDialog.
    mPauseWnd = new TfmPauseWnd(this);
    mBeep = new TfmBeep(this);
    mPresKey = new TfmPresKey(this);
}

TPortEdit* TfmInputWnd::FocusedEditor() const
{
    // mCurrent is a QPointer, so a deleted editor reads as null; a focused note field also gives
    // null here.
    return qobject_cast<TPortEdit*>(mCurrent.data());
}

void TfmInputWnd::UpdateActions()
{
    TPortEdit* editor = FocusedEditor();
    const bool note = qobject_cast<QLineEdit*>(mCurrent.data()) != nullptr;
    // Cut and copy need a non-empty sequence or a note field. Paste needs any editor or note.
    // Clear and pauses need codes. Both add actions need only an editor. For example, an empty
    // focused editor enables only paste and the two add actions.
    const bool withCodes = editor != nullptr && !editor->Codes().empty();
    Action(QStringLiteral("acCut"))->setEnabled(withCodes || note);
    Action(QStringLiteral("acCopy"))->setEnabled(withCodes || note);
    Action(QStringLiteral("acPaste"))->setEnabled(editor != nullptr || note);
    Action(QStringLiteral("acClear"))->setEnabled(withCodes);
    Action(QStringLiteral("acPause"))->setEnabled(withCodes);
    Action(QStringLiteral("acAddDown"))->setEnabled(editor != nullptr);
    Action(QStringLiteral("acAddUp"))->setEnabled(editor != nullptr);
}

// ---------------------------------------------------------------- load and store

void TfmInputWnd::Load(const TMacroButton& key)
{
    // Load leaves the change flags as they are; each editor gets its sequence and then refreshes
    // its macro view.
    for (int level = 0; level < kLevelCount; ++level) {
        const TMacros& macros = key.Levels[Index(level)];
        for (int which = 0; which < 2; ++which) {
            TPortEdit* editor = Editor(level, which);
            editor->SetSequence(macros.Codes[Index(which)]);
            editor->UpdateMacros();
        }
        if (QLineEdit* note = mNotes[Index(level)])
            note->setText(NoteText(macros.Note));
        mClicks[Index(level)] = macros.Click;
    }
    UpdateActions();
}

TMacroButton TfmInputWnd::Store()
{
    TMacroButton key;
    for (int level = 0; level < kLevelCount; ++level) {
        TMacros& macros = key.Levels[Index(level)];
        for (int which = 0; which < 2; ++which) {
            const TPortEdit* editor = Editor(level, which);
            macros.Codes[Index(which)] = editor->Codes();
            // Flags 0..7 are rewritten from the editors' modified marks: the press editor of level
            // L gives flag L and the release editor gives L+4, so level 2's release editor is flag
            // 6. A flag is reset to 0 when its editor is no longer marked.
            mChanged[Index(level + 4 * which)] = editor->Modified() ? 1 : 0;
        }
        if (const QLineEdit* note = mNotes[Index(level)])
            macros.Note = NoteBytes(note->text());
        macros.Click = mClicks[Index(level)];
    }
    return key;
}

void TfmInputWnd::ClearChanged()
{
    // Flags and the editors' modified marks are reset together; resetting only the flags would let
    // the next Store set flags 0..7 again.
    mChanged.fill(0);
    for (auto& row : mEditors)
        for (TPortEdit* editor : row)
            editor->SetModified(false);
}

void TfmInputWnd::TagChanged()
{
    // Called without a sender, it reads tag 0 and sets nothing; tags 3..24 map to flags 0..21.
    const int tag = sender() ? sender()->property("tag").toInt() : 0;
    if (tag >= 3 && tag - 3 < kChangedCount)
        SetChanged(tag - 3);
}

// ---------------------------------------------------------------- activation

void TfmInputWnd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Activate();
        else
            Deactivate();
    }
}

void TfmInputWnd::Activate()
{
    // Activation coming back from the window's own dialog is not a new visit, so the flags
    // gathered before the dialog are kept.
    if (mDialogs > 0)
        return;
    // Only the first activation of a visit clears the flags; from then on they collect what the
    // user changes until Deactivate commits them.
    if (!mActive) {
        mActive = true;
        ClearChanged();
    }
    // Recording does not start here: the editor starts it when the user puts the focus into it.
}

void TfmInputWnd::Deactivate()
{
    // A dialog of the window's own takes the activation only for a while.
    if (mDialogs > 0 || !mActive)
        return;
    // The focused editor is exited before Commit, the same order loadSummary keeps, so Store reads
    // the editor after its entry has ended.
    mActive = false;
    if (TPortEdit* editor = FocusedEditor())
        editor->Exit();
    Commit();
}

// ---------------------------------------------------------------- layout

bool TfmInputWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The base result is returned, so the event still reaches the watched widget.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
        LayoutRows();
    return QWidget::eventFilter(watched, event);
}

void TfmInputWnd::LayoutRows()
{
    for (int level = 0; level < kLevelCount; ++level) {
        for (int which = 0; which < 2; ++which) {
            QWidget* page = Page(which);
            // Press editors leave mTag pixels on their right for the derived window's controls. On
            // a 400-pixel page with a tag of 22, press editors are 360 pixels wide and release
            // editors 382.
            const int width = page->width() - 18 - (which == 0 ? mTag : 0);
            Editor(level, which)->setGeometry(kEditorLeft, RowTop(level), width, kRowHeight);
        }
        if (QLineEdit* note = mNotes[Index(level)])
            note->setGeometry(kEditorLeft, RowTop(level), Page(2)->width() - 18, kRowHeight);
        // The row label stands beside the pages, at the height of its row.
        const QWidget* page = mPages->currentWidget();
        // The row's top is mapped from the current page to window coordinates, so the label lines
        // up with the editors whichever page is shown; it sits 14 pixels left of the tab widget
        // and 3 below the row top.
        const QPoint at = page->mapTo(this, QPoint(0, RowTop(level)));
        mRowLabels[Index(level)]->setGeometry(mPages->x() - 14, at.y() + 3, 12, 17);
    }
}

// ---------------------------------------------------------------- actions

int TfmInputWnd::runDialog(QDialog& dialog, const std::function<void()>& accepted)
{
    // While the counter is above zero, losing the activation to the dialog does not commit, and
    // getting it back does not clear the flags.
    ++mDialogs;
    TPortEdit* editor = FocusedEditor();
    if (editor)
        editor->Suspend();
    // A runner set with SetDialogRunner replaces exec, and its result decides whether `accepted`
    // runs, just as exec's would.
    const int result = mRunDialog ? mRunDialog(dialog) : dialog.exec();
    if (result == QDialog::Accepted && accepted)
        accepted();
    if (editor)
        editor->Resume();
    --mDialogs;
    regainActivation();
    // The actions are refreshed because the dialog may have changed the sequence, for example
    // emptied it.
    UpdateActions();
    return result;
}

void TfmInputWnd::applySequence(TPortEdit* editor, const CodeString& codes)
{
    editor->SetSequence(codes);
    // Marking the editor modified makes the next Store set its change flag, so Commit writes the
    // new sequence.
    editor->SetModified(true);
    editor->UpdateMacros();
}

void TfmInputWnd::cut()
{
    if (TPortEdit* editor = FocusedEditor()) {
        // An empty editor is left alone, returning even before the actions are refreshed.
        if (editor->Codes().empty())
            return;
        editor->CopyToClipboard();
        // Cutting is a change like clearing: the emptied sequence must reach the keys.
        applySequence(editor, {});
    } else if (auto* note = qobject_cast<QLineEdit*>(mCurrent.data())) {
        note->cut();
    }
    UpdateActions();
}

void TfmInputWnd::copy()
{
    // Copying changes nothing, so the actions are not refreshed.
    if (TPortEdit* editor = FocusedEditor())
        editor->CopyToClipboard();
    else if (auto* note = qobject_cast<QLineEdit*>(mCurrent.data()))
        note->copy();
}

void TfmInputWnd::paste()
{
    if (TPortEdit* editor = FocusedEditor())
        editor->PasteFromClipboard();
    else if (auto* note = qobject_cast<QLineEdit*>(mCurrent.data()))
        note->paste();
    UpdateActions();
}

void TfmInputWnd::clear()
{
    // An already empty editor is skipped, so it is not marked modified.
    if (TPortEdit* editor = FocusedEditor(); editor != nullptr && !editor->Codes().empty())
        applySequence(editor, {});
    UpdateActions();
}

void TfmInputWnd::clearAll()
{
    // The default record empties every editor, note and click value; the flags and modified marks
    // are then reset.
    Load(TMacroButton{});
    ClearChanged();
}

void TfmInputWnd::pauses()
{
    TPortEdit* editor = FocusedEditor();
    if (editor == nullptr || editor->Codes().empty())
        return;
    // The sequence is copied before the dialog, so the comparison after OK finds out whether
    // anything changed; an unchanged sequence leaves the editor unmarked.
    const CodeString codes = editor->Codes();
    mPauseWnd->SetSequence(codes, editor->FocusedColumn() - 1);
    runDialog(*mPauseWnd, [&] {
        if (mPauseWnd->Sequence() != codes)
            applySequence(editor, mPauseWnd->Sequence());
    });
}

void TfmInputWnd::addCode(bool release)
{
    TPortEdit* editor = FocusedEditor();
    if (editor == nullptr)
        return;
    mPresKey->setWindowTitle(release ? QStringLiteral("Добавить код отжатия") : QStringLiteral("Добавить код нажатия"));
    mPresKey->List()->setFocus();
    runDialog(*mPresKey, [&] {
        const CodeString code = mPresKey->ChosenCode();
        // An empty choice adds nothing and marks nothing.
        if (code.empty())
            return;
        CodeString added = code;
        // For a release, a one-byte code gets one byte put in front (two bytes in all); a longer
        // code loses its first byte and gets two bytes in front, so a two-byte code becomes three.
        if (release)
            added = code.size() == 1 ? CodeString("\xF0", 1) + code : CodeString("\xE0\xF0", 2) + code.substr(1);
        // The added code obeys the editor's limit like a pasted one, so the sequence can always be stored.
        if (editor->Codes().size() + added.size() > editor->Limit()) {
            // For example, with 30 bytes present, a 3-byte addition and a limit of 32, the total
            // of 33 is over the limit, so the error box is shown and nothing is added.
            AskOrRefuse(mPrompter, "Вставка данных приведет к переполнению строки ввода.", kCaptionError,
                        PromptIcon::Error, PromptButtons::Ok);
            return;
        }
        applySequence(editor, editor->Codes() + added);
    });
}

void TfmInputWnd::beep()
{
    // The dialog gets the four click values; after OK only the levels whose value differs are
    // written back.
    mBeep->SetClicks(mClicks, kLevelCount);
    runDialog(*mBeep, [&] {
        const std::array<std::uint8_t, 4> clicks = mBeep->Clicks();
        for (int level = 0; level < kLevelCount; ++level) {
            if (clicks[Index(level)] != mClicks[Index(level)]) {
                mClicks[Index(level)] = clicks[Index(level)];
                // Flags 12..15 are the click values of levels 0..3.
                SetChanged(12 + level);
            }
        }
    });
}

} // namespace vm
