#pragma once

// The common base of the key programming window and the card reader window: four rows (one per
// level) of a press and a release macro editor, the note fields, the edit actions with their popup
// menu and the pause, click and key-press dialogs. It follows a layout's grid and keeps track of
// which fields the user changed, so that only those are written back.
#include "core/model/tmacrobutton.h"
#include "core/shell/prompter.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace vm {

class DeviceLibrary;
class Settings;
class TPortEdit;
class TVM2Grid;
class TfmBeep;
class TfmPauseWnd;
class TfmPresKey;

class TfmInputWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kChangedCount = 22;
    static constexpr int kFunctionChanged = 20;
    static constexpr int kRowHeight = 23;
    // Runs a modal dialog and gives its result; tests answer the dialogs through it.
    using DialogRunner = std::function<int(QDialog&)>;

    // `tag` is the room the press editors leave on their right (22 for the autorepeat boxes).
    TfmInputWnd(int tag, const QStringList& pageTitles, QWidget* parent = nullptr);
    ~TfmInputWnd() override;

    void SetDevice(DeviceLibrary* device);
    void SetPrompter(Prompter* prompter);
    void SetSettings(const Settings* settings);
    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }

    virtual void Load(const TMacroButton& key);
    virtual TMacroButton Store();

    // The layout whose keys are programmed here; changes not yet written go to the previous one.
    TVM2Grid* Grid() const { return mGrid; }

    TPortEdit* Editor(int level, int which) const { return mEditors[Index(level)][Index(which)]; }
    QLineEdit* NoteField(int level) const { return mNotes[Index(level)]; }
    QLabel* RowLabel(int level) const { return mRowLabels[Index(level)]; }
    QTabWidget* Pages() const { return mPages; }
    QMenu* PopupMenu() const { return mPopup; }
    QAction* Action(const QString& name) const;
    bool Changed(int index) const { return mChanged[Index(index)] != 0; }
    std::uint8_t Click(int level) const { return mClicks[Index(level)]; }
    TfmPauseWnd* PauseDialog() const { return mPauseWnd; }
    TfmBeep* BeepDialog() const { return mBeep; }
    TfmPresKey* PresKeyDialog() const { return mPresKey; }

    // What activation and deactivation of the window do (also run by its activation events).
    void Activate();
    void Deactivate();
    void UpdateActions();

protected:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Page p's content widget; derived windows add their own controls there.
    QWidget* Page(int p) const;
    // The window's place, "left" and "top" under the settings group `group`: where it was left.
    void RestorePositionFrom(const char* group);
    void SavePositionTo(const char* group) const;
    // The corner of the main window's work area the window first opens in, until it has a place.
    virtual Qt::Corner HomeCorner() const { return Qt::TopRightCorner; }
    // Writes the changed fields to the layout; called before the window's content is replaced.
    virtual void Commit() {}
    // The focused macro editor of this window, if any.
    TPortEdit* FocusedEditor() const;
    void ClearChanged();
    void SetChanged(int index) { mChanged[Index(index)] = 1; }
    // The layout-dependent settings of the editors.
    void SetEditorLayout(int language, bool lockCorrection);
    // Sets the flag of a control by the tag it carries (flag index + 3).
    void TagChanged();
    virtual void LayoutRows();
    // Tab order from the top of the window down: `above`, the pages with their press editors (one after
    // the other, as the tab key moves on while recording), `afterPress`, the release editors, the notes,
    // then `below`.
    void OrderTabs(const std::vector<QWidget*>& above, const std::vector<QWidget*>& afterPress,
                   const std::vector<QWidget*>& below);

    std::array<std::array<TPortEdit*, 2>, 4> mEditors{};
    std::array<QLineEdit*, 4> mNotes{};
    std::array<QLabel*, 4> mRowLabels{};
    std::array<std::uint8_t, 4> mClicks{};
    std::array<std::uint8_t, kChangedCount> mChanged{};
    QPointer<TVM2Grid> mGrid;
    Prompter* mPrompter = nullptr;
    QTabWidget* mPages = nullptr;
    int mTag = 0;

private:
    // The editors' messages: the window counts their boxes as its own dialogs, so that the box taking
    // the activation is not taken for the user leaving the window.
    class EditorPrompter : public Prompter
    {
    public:
        explicit EditorPrompter(TfmInputWnd& window) : mWindow(window) {}
        PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                         PromptButtons buttons) override;

    private:
        TfmInputWnd& mWindow;
    };

    QAction* makeAction(const char* name, const QString& caption);
    void createActions();
    // Comes forward again after a dialog of its own.
    void regainActivation();
    // Runs a dialog with the keyboard hook removed; `accepted` runs on OK, before recording resumes.
    int runDialog(QDialog& dialog, const std::function<void()>& accepted);
    // Gives an editor a new sequence through a dialog: it counts as the user's change.
    void applySequence(TPortEdit* editor, const CodeString& codes);
    void cut();
    void copy();
    void paste();
    void clear();
    void clearAll();
    void pauses();
    void addCode(bool release);
    void beep();

    QMenu* mPopup = nullptr;
    TfmPauseWnd* mPauseWnd = nullptr;
    TfmBeep* mBeep = nullptr;
    TfmPresKey* mPresKey = nullptr;
    DialogRunner mRunDialog;
    QPointer<QWidget> mCurrent;  // the editor or note field the actions work on
    bool mActive = false;
    bool mPlaced = false;
    int mDialogs = 0;
    EditorPrompter mEditorPrompter{*this};
};

} // namespace vm
