#pragma once

#include "core/editor/spastetable.h"
#include "ui/common/messageprompter.h"

#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSplitter;

namespace vm {

class Prompter;
class TfmCopy;
class TfmMark;
class TfmSpecialPaste;
class TVM2CheckList;
class TVM2Document;
class TVM2Grid;

// The child window of the main frame that shows one layout: it owns the document, the grid that
// shows it and the list of checker remarks below it, and runs the layout's edit and view commands.
// The main window's actions call the public commands below and ask the update rules beside them.
class TfmGrid : public QWidget
{
    Q_OBJECT

public:
    // What the main window answers when the close question is answered with "Yes": true when saved.
    using SaveHandler = std::function<bool(TfmGrid*)>;
    // The one-line text dialog: the text, or nothing when it was cancelled.
    using InputLine = std::function<std::optional<QString>(const QString& title, const QString& initial,
                                                           int maxLength)>;

    // Takes the document over; it lives and dies with the window.
    explicit TfmGrid(std::unique_ptr<TVM2Document> document, QWidget* parent = nullptr);
    ~TfmGrid() override;

    TVM2Document* Document() const { return mDocument.get(); }
    TVM2Grid* Grid() const { return mGrid; }
    TVM2CheckList* Checker() const { return mChecker; }
    QSplitter* Splitter() const { return mSplitter; }
    // The window's own actions by name ("acCut", "acViewLayers2", ...), for captions and shortcuts.
    QAction* Action(const QString& name) const;
    QMenu* GridMenu() const { return mPmGrid; }
    QMenu* ColumnMenu() const { return mPmCol; }
    QMenu* RowMenu() const { return mPmRow; }
    QMenu* ViewMenu() const { return mPmView; }
    QMenu* CheckMenu() const { return mPmCheck; }

    // Makes the shortcuts of the window's own actions work while focus is inside the window,
    // except those the frame's actions already answer: one key, one owner.
    void ClaimShortcuts(const QList<QKeySequence>& frameShortcuts);

    void SetPrompter(Prompter* prompter);
    Prompter* GetPrompter() const { return mPrompter; }
    void SetInputLine(InputLine inputLine) { mInputLine = std::move(inputLine); }
    void SetSaveHandler(SaveHandler handler) { mSaveHandler = std::move(handler); }
    // The caption the close question names (the frame's caption of this window).
    QString Caption() const;

    // Where the n-th open layout window goes in a frame whose client area and docks are given.
    static QRect InitialGeometry(int openWindows, const QSize& client, int leftDock, int rightDock, int topDock,
                                 int bottomDock);

    // --- Update rules.
    int ViewLevel() const;
    int Detail() const;
    bool CanLayers() const;          // a single level is viewed
    bool CanGroupSingle() const;     // exactly one cell selected (acGroup2Hor, acGroup2Ver, acGroup4)
    bool CanGroupMoveMaster() const; // one cell selected and it belongs to a group
    bool RemarksVisible() const;
    // The height the remark list opens with.
    int CheckerHeight() const;

    // Field sizes of the field commands by tag: columns, rows and the note they leave.
    struct Field {
        int Tag;
        int Columns;
        int Rows;
        const char* Label;
    };
    static const Field* FieldOfTag(int tag);

public slots:
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void NoteAdd();
    void NoteDelete();
    void MarkAdd();
    void MarkDelete();
    void KeyInput();
    void ColAdd();
    void ColDelete();
    void RowAdd();
    void RowDelete();
    void ViewLayers(int level);
    void ViewDetail(int detail);
    void SelectField(int tag);
    void SelectAll();
    void Group();
    void Degroup();
    void Group2Hor();
    void Group2Ver();
    void Group4();
    void GroupMoveMaster();
    // Special paste: the dialog's choice goes into the selection on the viewed level (all four
    // levels while all are viewed). Cancel or a faulty entry pastes nothing.
    void SpecialPaste(TfmSpecialPaste& dialog);
    void PasteCodes(const SpecialPasteCodes& codes);
    // Copy to levels through the dialog; only while a single level is viewed.
    void Layers(TfmCopy& dialog);
    // The bookmark list, then a jump to the chosen name; a layout without bookmarks says so.
    void Goto(TfmMark& dialog);
    // The card reader command: the card reader window takes this layout's tracks and record.
    void OpenCardWindow();
    // Hides the remark list and its splitter (acHide).
    void HideRemarks();
    // Shows the remark list and its splitter.
    void ShowRemarks();
    // The check command: checks the whole layout, shows the remarks or says there are none.
    int ServiceCheck();
    // The window became the frame's active child: refresh what the tool windows and status bar show.
    void Activated();
    // Runs the update rules of the window's own actions.
    void UpdateActions();

signals:
    // Commands whose windows belong to the main window or come later.
    void keyInputRequested(vm::TfmGrid* window);
    void cellInfoRequested(vm::TfmGrid* window);
    void specialPasteRequested(vm::TfmGrid* window);
    void layersRequested(vm::TfmGrid* window);
    void gotoRequested(vm::TfmGrid* window);
    void propertiesRequested(vm::TfmGrid* window);
    void cardWindowRequested(vm::TfmGrid* window);
    // The close was refused (Cancel, or a failed save): a pending exit or close-all stops.
    void closeRefused(vm::TfmGrid* window);
    // The window accepted its close and is about to go.
    void closing(vm::TfmGrid* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* makeAction(const char* name, const QString& caption, const QKeySequence& shortcut = {});
    void createActions();
    void createMenus();
    std::optional<QString> askLine(const QString& title, const QString& initial, int maxLength);
    void groupRect(int left, int top, int right, int bottom, const char* refusal);
    void showError(const std::string& text);

    // Declared before the document so that the document, which may still ask, goes first.
    MessagePrompter mMessagePrompter;
    Prompter* mPrompter = nullptr;
    std::unique_ptr<TVM2Document> mDocument;
    TVM2Grid* mGrid = nullptr;
    TVM2CheckList* mChecker = nullptr;
    QSplitter* mSplitter = nullptr;
    QMenu* mPmGrid = nullptr;
    QMenu* mPmCol = nullptr;
    QMenu* mPmRow = nullptr;
    QMenu* mPmView = nullptr;
    QMenu* mPmCheck = nullptr;
    InputLine mInputLine;
    SaveHandler mSaveHandler;
};

} // namespace vm
