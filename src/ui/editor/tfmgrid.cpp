/*
 * Implements the layout editor window. It owns a TVM2Document and a vertical splitter with a
 * TVM2Grid over a TVM2CheckList remark list; the list is hidden until a check finds remarks. Named
 * actions and popup menus are built once, and the grid gets its menus. Each command reads the
 * grid's selection and view level, calls a document function, then refreshes the grid's cell info.
 * Commands that need the frame's dialogs emit a request signal, and the frame passes the dialog
 * back into SpecialPaste, Layers or Goto. One prompter is shared by the window, document and grid,
 * and closing a modified layout asks through it whether to save.
 */
#include "ui/editor/tfmgrid.h"

#include "core/model/cellnotes.h"
#include "core/model/changedata.h"
#include "core/model/columnsrows.h"
#include "core/model/copytolevels.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "core/shell/prompter.h"
#include "ui/common/inputlinedialog.h"
#include "ui/common/overridebusycursor.h"
#include "ui/editor/tfmcopy.h"
#include "ui/editor/tfmmark.h"
#include "ui/editor/tfmspaste.h"
#include "ui/editor/tvm2checklist.h"
#include "ui/editor/tvm2grid.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vm {

namespace {

// Designed height of the remark list when it first opens; CheckerHeight raises it for larger
// fonts.
constexpr int kCheckerHeight = 40;
constexpr int kSplitterWidth = 2;
constexpr int kCheckerMinimum = 30;
// Maximum input lengths for a key note and a bookmark name, passed to the input line.
constexpr int kNoteLimit = 150;
constexpr int kMarkLimit = 50;

// Each entry gives a tag, columns, rows and the label that SelectField writes as a note. Only tags
// 7, 6, 1, 4 and 3 have select actions; tags 8, 9 and 10 are reachable only through FieldOfTag.
const std::array<TfmGrid::Field, 8> kFields = {{
    {1, 8, 8, "64 клавиши (8x8)"},
    {3, 16, 8, "128 клавиш (16x8)"},
    {4, 15, 7, "105 клавиш (15x7)"},
    {6, 4, 8, "32 клавиши (4x8)"},
    {7, 4, 3, "12 клавиш (4x3)"},
    {8, 12, 5, "60 клавиш (12x5)"},
    {9, 16, 5, "80 клавиш (16x5)"},
    {10, 22, 8, "176 клавиш (22x8)"},
}};

Cp1251String toCp1251(const QString& text)
{
    // The input line admits only code-page characters; anything else would be dropped here.
    return utf8ToCp1251(text.toStdString()).value_or(Cp1251String());
}

QString fromCp1251(const Cp1251String& text)
{
    return QString::fromStdString(cp1251ToUtf8(text));
}

} // namespace

TfmGrid::TfmGrid(std::unique_ptr<TVM2Document> document, QWidget* parent)
    : QWidget(parent)
    , mMessagePrompter(this)
    , mPrompter(&mMessagePrompter)
    , mDocument(std::move(document))
{
    // A null document is replaced by an empty one, so every later method may dereference
    // mDocument.
    if (!mDocument)
        mDocument = std::make_unique<TVM2Document>();
    mDocument->SetPrompter(mPrompter);
    mDocument->SetBusyCursor(OverrideBusyCursor::instance());

    mSplitter = new QSplitter(Qt::Vertical, this);
    mSplitter->setHandleWidth(kSplitterWidth);
    mSplitter->setChildrenCollapsible(false);
    mGrid = new TVM2Grid(mSplitter);
    mGrid->SetPrompter(mPrompter);
    mGrid->SetBusyCursor(OverrideBusyCursor::instance());
    mGrid->SetDocument(mDocument.get());
    mChecker = new TVM2CheckList(mSplitter);
    mChecker->SetDocument(mDocument.get());
    mChecker->SetGrid(mGrid);
    mChecker->setMinimumHeight(kCheckerMinimum);
    // Sized before the splitter takes it, so that the list has its designed height when first
    // shown.
    mChecker->resize(mChecker->width(), CheckerHeight());
    mChecker->hide();
    mSplitter->addWidget(mGrid);
    mSplitter->addWidget(mChecker);
    // Only the grid takes extra height when the window grows; the remark list keeps its size.
    mSplitter->setStretchFactor(0, 1);
    mSplitter->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSplitter);

    createActions();
    createMenus();
    // Actions must exist before the menus, and the menus before they are handed to the grid.
    mGrid->SetMenus(mPmGrid, mPmCol, mPmRow, mPmView);
    mGrid->SetDoubleClickAction(Action(QStringLiteral("acKeyInput")));
    mChecker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mChecker, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { mPmCheck->popup(mChecker->viewport()->mapToGlobal(pos)); });
    // Level and detail changes made in the grid itself, not through the actions, still update the
    // checked marks.
    connect(mGrid, &TVM2Grid::viewLevelChanged, this, &TfmGrid::UpdateActions);
    connect(mGrid, &TVM2Grid::detailChanged, this, &TfmGrid::UpdateActions);
    UpdateActions();
    resize(500, 400);
}

TfmGrid::~TfmGrid()
{
    // The grid and the list point into the document: they go before it.
    delete mSplitter;
    // Deleting the splitter also destroyed the grid and the list as its children, so their
    // pointers are cleared with it.
    mSplitter = nullptr;
    mGrid = nullptr;
    mChecker = nullptr;
    mDocument.reset();
}

void TfmGrid::SetPrompter(Prompter* prompter)
{
    // Passing null restores the window's own message prompter. The document and grid are told as
    // well, so all three keep using the same one.
    mPrompter = prompter != nullptr ? prompter : &mMessagePrompter;
    mDocument->SetPrompter(mPrompter);
    mGrid->SetPrompter(mPrompter);
}

QString TfmGrid::Caption() const
{
    // Inside an MDI frame with no title of its own, the window takes the frame's title.
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget()); frame && windowTitle().isEmpty())
        return frame->windowTitle();
    return windowTitle();
}

// Staggers each new window 25 pixels down and right per open window and fills the rest of the
// client area. For example, with 3 windows, an 800x600 client and no docks, the result is (50, 50,
// 746, 527). A side shorter than 250 is set to 250 and its offset is pulled back by the shortfall.
// With 2 windows and a 280-high client, the height is 232, so top becomes 25−18 = 7 and height
// becomes 250. The offset may go negative.
QRect TfmGrid::InitialGeometry(int openWindows, const QSize& client, int leftDock, int rightDock, int topDock,
                               int bottomDock)
{
    int left = (openWindows - 1) * 25;
    int top = (openWindows - 1) * 25;
    int width = client.width() - left - 4 - leftDock - rightDock;
    int height = client.height() - top - 23 - topDock - bottomDock;
    if (width < 250) {
        left -= 250 - width;
        width = 250;
    }
    if (height < 250) {
        top -= 250 - height;
        height = 250;
    }
    return QRect(left, top, width, height);
}

const TfmGrid::Field* TfmGrid::FieldOfTag(int tag)
{
    const auto it = std::find_if(kFields.begin(), kFields.end(), [tag](const Field& f) { return f.Tag == tag; });
    // Unknown tags give null, which SelectField treats as nothing to do.
    return it == kFields.end() ? nullptr : &*it;
}

// ---------------------------------------------------------------- actions and menus

QAction* TfmGrid::makeAction(const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    // Shown in the menus; ClaimShortcuts decides which of them the window answers itself.
    action->setShortcut(shortcut);
    // Every action starts with a widget-only context on itself, so its shortcut shows in menus
    // without firing until ClaimShortcuts adds it to the window.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

void TfmGrid::ClaimShortcuts(const QList<QKeySequence>& frameShortcuts)
{
    // Only actions made by makeAction are direct children here; the menus' own entries belong to
    // the menus.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QKeySequence key = action->shortcut();
        // Keys the frame already answers are left to the frame, so the same key never belongs to
        // two handlers.
        if (key.isEmpty() || frameShortcuts.contains(key))
            continue;
        // The grid takes Delete itself, so the remark list below it keeps the key.
        if (key == QKeySequence(Qt::Key_Delete))
            continue;
        // Added to the window with a children context, the shortcut fires while focus is anywhere
        // inside the grid or the list.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
}

QAction* TfmGrid::Action(const QString& name) const
{
    // Lookup is by object name. A name that makeAction never set gives null, and every caller here
    // dereferences the result.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TfmGrid::createActions()
{
    connect(makeAction("acCut", QStringLiteral("&Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &TfmGrid::Cut);
    connect(makeAction("acCopy", QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &TfmGrid::Copy);
    connect(makeAction("acPaste", QStringLiteral("Вст&авить"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, this, &TfmGrid::Paste);
    connect(makeAction("acSpecailPaste", QStringLiteral("Сп&ециальная вставка..."), QKeySequence(Qt::CTRL | Qt::Key_W)),
            &QAction::triggered, this, [this] { emit specialPasteRequested(this); });
    connect(makeAction("acClear", QStringLiteral("О&чистить"), QKeySequence(Qt::Key_Delete)), &QAction::triggered,
            this, &TfmGrid::Clear);
    connect(makeAction("acNoteAdd", QStringLiteral("&Добавить/изменить"), QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, &TfmGrid::NoteAdd);
    connect(makeAction("acNoteDelete", QStringLiteral("&Удалить")), &QAction::triggered, this, &TfmGrid::NoteDelete);
    connect(makeAction("acLayers", QStringLiteral("К&опировать на уровень...")), &QAction::triggered, this,
            [this] { emit layersRequested(this); });
    connect(makeAction("acMarkAdd", QStringLiteral("&Добавить/изменить"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &TfmGrid::MarkAdd);
    connect(makeAction("acMarkDelete", QStringLiteral("&Удалить")), &QAction::triggered, this, &TfmGrid::MarkDelete);
    connect(makeAction("acKeyInput", QStringLiteral("Про&граммировать кнопку"), QKeySequence(Qt::CTRL | Qt::Key_K)),
            &QAction::triggered, this, &TfmGrid::KeyInput);
    connect(makeAction("acColAdd", QStringLiteral("&Добавить")), &QAction::triggered, this, &TfmGrid::ColAdd);
    connect(makeAction("acColDelete", QStringLiteral("&Удалить")), &QAction::triggered, this, &TfmGrid::ColDelete);
    connect(makeAction("acRowAdd", QStringLiteral("&Добавить")), &QAction::triggered, this, &TfmGrid::RowAdd);
    connect(makeAction("acRowDelete", QStringLiteral("&Удалить")), &QAction::triggered, this, &TfmGrid::RowDelete);

    auto* levels = new QActionGroup(this);
    QAction* all = makeAction("acViewLayersAll", QStringLiteral("&Все"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    all->setCheckable(true);
    levels->addAction(all);
    // Level 4 stands for all levels at once; the four numbered actions follow with Shift+F1 to
    // Shift+F4.
    connect(all, &QAction::triggered, this, [this] { ViewLayers(4); });
    for (int level = 0; level < 4; ++level) {
        const QByteArray name = "acViewLayers" + QByteArray::number(level);
        QAction* action = makeAction(name.constData(), QStringLiteral("&%1").arg(level),
                                     QKeySequence(Qt::SHIFT | static_cast<Qt::Key>(Qt::Key_F1 + level)));
        action->setCheckable(true);
        levels->addAction(action);
        connect(action, &QAction::triggered, this, [this, level] { ViewLayers(level); });
    }

    connect(makeAction("acGoto", QStringLiteral("Пе&рейти к закладке"), QKeySequence(Qt::CTRL | Qt::Key_G)),
            &QAction::triggered, this, [this] { emit gotoRequested(this); });
    connect(makeAction("acPropertyes", QStringLiteral("Сво&йства раскладки"), QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, [this] { emit propertiesRequested(this); });
    QAction* hide = makeAction("acHide", QStringLiteral("&Спрятать"));
    hide->setToolTip(QStringLiteral("Погасить"));
    connect(hide, &QAction::triggered, this, &TfmGrid::HideRemarks);

    // Action name and the field tag it selects, in the same order as the captions below.
    const std::array<std::pair<const char*, int>, 5> selects = {
        {{"acSelect12", 7}, {"acSelect32", 6}, {"acSelect64", 1}, {"acSelect105", 4}, {"acSelect128", 3}}};
    const std::array<const char*, 5> selectCaptions = {"12 (4x3)", "32 (4x8)", "64 (8x8)", "105 (15x7)",
                                                       "128 (16x8)"};
    for (std::size_t i = 0; i < selects.size(); ++i) {
        const int tag = selects[i].second;
        QAction* action = makeAction(selects[i].first, QString::fromUtf8(selectCaptions[i]));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { SelectField(tag); });
    }

    auto* details = new QActionGroup(this);
    QAction* normal = makeAction("acViewNormal", QStringLiteral("&Нормальная"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    QAction* super = makeAction("acViewSuper", QStringLiteral("&Высокая"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    for (QAction* action : {normal, super}) {
        action->setCheckable(true);
        details->addAction(action);
    }
    connect(normal, &QAction::triggered, this, [this] { ViewDetail(0); });
    connect(super, &QAction::triggered, this, [this] { ViewDetail(1); });

    connect(makeAction("acCellInfo", QStringLiteral("И&нформация о клавише")), &QAction::triggered, this,
            [this] { emit cellInfoRequested(this); });
    connect(makeAction("acGroup", QStringLiteral("С&группировать"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)),
            &QAction::triggered, this, &TfmGrid::Group);
    connect(makeAction("acDegroup", QStringLiteral("&Разгруппировать"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)),
            &QAction::triggered, this, &TfmGrid::Degroup);
    connect(makeAction("acGroup2Hor", QStringLiteral("&Двойная горизонтальная клавиша")), &QAction::triggered, this,
            &TfmGrid::Group2Hor);
    connect(makeAction("acGroup2Ver", QStringLiteral("Д&войная вертикальная клавиша")), &QAction::triggered, this,
            &TfmGrid::Group2Ver);
    connect(makeAction("acGroup4", QStringLiteral("&Четверная клавиша")), &QAction::triggered, this, &TfmGrid::Group4);
    connect(makeAction("acGroupMoveMaster", QStringLiteral("&Переместить мастер-клавишу")), &QAction::triggered, this,
            &TfmGrid::GroupMoveMaster);
}

void TfmGrid::createMenus()
{
    auto a = [this](const char* name) { return Action(QString::fromLatin1(name)); };
    auto addLevels = [&](QMenu* menu) {
        menu->addAction(a("acViewLayersAll"));
        for (int level = 0; level < 4; ++level)
            menu->addAction(a(QByteArray("acViewLayers" + QByteArray::number(level)).constData()));
    };

    mPmGrid = new QMenu(this);
    mPmGrid->setObjectName(QStringLiteral("pmGrid"));
    // A separate entry that only triggers acKeyInput, so the menu can carry its own caption while
    // the command stays in one place.
    QAction* program = mPmGrid->addAction(QStringLiteral("Про&граммировать клавишу"));
    connect(program, &QAction::triggered, a("acKeyInput"), &QAction::trigger);
    mPmGrid->addAction(a("acCellInfo"));
    mPmGrid->addSeparator();
    mPmGrid->addAction(a("acCut"));
    mPmGrid->addAction(a("acCopy"));
    mPmGrid->addAction(a("acPaste"));
    mPmGrid->addAction(a("acSpecailPaste"));
    addLevels(mPmGrid->addMenu(QStringLiteral("Ото&бражаемые уровни")));
    mPmGrid->addSeparator();
    mPmGrid->addAction(a("acClear"));
    QMenu* fields = mPmGrid->addMenu(QStringLiteral("Выделит&ь поле"));
    for (const char* name : {"acSelect12", "acSelect32", "acSelect64", "acSelect105", "acSelect128"})
        fields->addAction(a(name));
    mPmGrid->addAction(a("acLayers"));
    mPmGrid->addSeparator();
    QMenu* grouping = mPmGrid->addMenu(QStringLiteral("&Группировать"));
    grouping->addAction(a("acGroup"));
    grouping->addAction(a("acDegroup"));
    grouping->addSeparator();
    grouping->addAction(a("acGroup2Hor"));
    grouping->addAction(a("acGroup2Ver"));
    grouping->addAction(a("acGroup4"));
    grouping->addSeparator();
    grouping->addAction(a("acGroupMoveMaster"));
    mPmGrid->addSeparator();
    mPmGrid->addAction(a("acGoto"));
    mPmGrid->addSeparator();
    QMenu* note = mPmGrid->addMenu(QStringLiteral("&Примечание"));
    note->addAction(a("acNoteAdd"));
    note->addAction(a("acNoteDelete"));
    QMenu* mark = mPmGrid->addMenu(QStringLiteral("&Закладка"));
    mark->addAction(a("acMarkAdd"));
    mark->addAction(a("acMarkDelete"));
    mPmGrid->addSeparator();
    mPmGrid->addAction(a("acPropertyes"));

    mPmCol = new QMenu(this);
    mPmCol->setObjectName(QStringLiteral("pmCol"));
    mPmCol->addAction(a("acColAdd"));
    mPmCol->addAction(a("acColDelete"));
    mPmRow = new QMenu(this);
    mPmRow->setObjectName(QStringLiteral("pmRow"));
    mPmRow->addAction(a("acRowAdd"));
    mPmRow->addAction(a("acRowDelete"));

    mPmView = new QMenu(this);
    mPmView->setObjectName(QStringLiteral("pmView"));
    mPmView->addAction(a("acCellInfo"));
    mPmView->addSeparator();
    addLevels(mPmView->addMenu(QStringLiteral("&Отображаемые уровни")));
    QMenu* viewFields = mPmView->addMenu(QStringLiteral("Выделит&ь поле"));
    for (const char* name : {"acSelect12", "acSelect64", "acSelect105", "acSelect128"})
        viewFields->addAction(a(name));
    mPmView->addAction(a("acGoto"));
    QMenu* detail = mPmView->addMenu(QStringLiteral("&Детализация"));
    detail->addAction(a("acViewNormal"));
    detail->addAction(a("acViewSuper"));
    mPmView->addSeparator();
    mPmView->addAction(a("acPropertyes"));

    mPmCheck = new QMenu(this);
    mPmCheck->setObjectName(QStringLiteral("pmCheck"));
    mPmCheck->addAction(a("acHide"));

    // Enabled and checked states are refreshed each time a menu opens, since the selection may
    // have changed since the last update.
    for (QMenu* menu : {mPmGrid, mPmCol, mPmRow, mPmView, mPmCheck})
        connect(menu, &QMenu::aboutToShow, this, &TfmGrid::UpdateActions);
}

// ---------------------------------------------------------------- update rules

int TfmGrid::ViewLevel() const
{
    return mGrid->ViewLevel();
}

int TfmGrid::Detail() const
{
    return mGrid->Detail();
}

bool TfmGrid::CanLayers() const
{
    // Level 4 shows all levels at once, and there is no single source level to copy from.
    return mGrid->ViewLevel() < 4;
}

bool TfmGrid::CanGroupSingle() const
{
    return mGrid->IsSingleCellSelected();
}

bool TfmGrid::CanGroupMoveMaster() const
{
    if (!mGrid->IsSingleCellSelected())
        return false;
    const TGridRect s = mGrid->Selection();
    // Only a single cell whose group record has non-zero flags can give its position to the
    // master.
    return mDocument->GetGroup(s.Left, s.Top).Flags != 0;
}

bool TfmGrid::RemarksVisible() const
{
    return !mChecker->isHidden();
}

void TfmGrid::UpdateActions()
{
    const int level = mGrid->ViewLevel();
    Action(QStringLiteral("acViewLayersAll"))->setChecked(level == 4);
    for (int l = 0; l < 4; ++l)
        Action(QStringLiteral("acViewLayers%1").arg(l))->setChecked(level == l);
    Action(QStringLiteral("acViewNormal"))->setChecked(mGrid->Detail() == 0);
    Action(QStringLiteral("acViewSuper"))->setChecked(mGrid->Detail() == 1);
    Action(QStringLiteral("acLayers"))->setEnabled(CanLayers());
    // The paired and quadruple groupings start from one selected cell, so they are enabled only
    // then.
    const bool single = CanGroupSingle();
    for (const char* name : {"acGroup2Hor", "acGroup2Ver", "acGroup4"})
        Action(QString::fromLatin1(name))->setEnabled(single);
    Action(QStringLiteral("acGroupMoveMaster"))->setEnabled(CanGroupMoveMaster());
}

// ---------------------------------------------------------------- commands

void TfmGrid::Cut()
{
    mGrid->CutSelection();
}

void TfmGrid::Copy()
{
    mGrid->CopySelection();
}

void TfmGrid::Paste()
{
    mGrid->PasteAtSelection();
}

void TfmGrid::Clear()
{
    mGrid->ClearSelection();
}

std::optional<QString> TfmGrid::askLine(const QString& title, const QString& initial, int maxLength)
{
    // When an input hook is set, it replaces the dialog. Callers treat an empty optional as a
    // cancel.
    if (mInputLine)
        return mInputLine(title, initial, maxLength);
    return InputLineDialog::ask(this, title, initial, maxLength);
}

void TfmGrid::NoteAdd()
{
    // The summary is refreshed first, so the prompt starts from the selection's current note.
    mGrid->UpdateSummary();
    const auto text = askLine(QStringLiteral("Примечание"), fromCp1251(mGrid->SummaryNote().Note), kNoteLimit);
    // Unlike MarkAdd, an empty answer changes nothing here; clearing a note goes through
    // NoteDelete.
    if (!text || text->isEmpty())
        return;
    const TGridRect s = mGrid->Selection();
    SetKeyNotes(*mDocument, s, toCp1251(*text));
}

void TfmGrid::NoteDelete()
{
    const TGridRect s = mGrid->Selection();
    SetKeyNotes(*mDocument, s, Cp1251String());
}

void TfmGrid::MarkAdd()
{
    mGrid->UpdateSummary();
    const auto text = askLine(QStringLiteral("Закладка"), fromCp1251(mGrid->SummaryNote().Mark), kMarkLimit);
    // Only a cancel stops here. An empty name goes through to SetMark and clears the bookmark.
    if (!text)
        return;
    const Cp1251String name = toCp1251(*text);
    const TGridRect s = mGrid->Selection();
    // Confirming the name the target cell already carries is no duplicate.
    const TCellNote* own = mDocument->GetNote(s.Left, s.Top);
    const bool ownName = own != nullptr && own->Mark == name;
    // Names are compared after conversion to the code page, the same form in which they are
    // stored.
    if (!name.empty() && !ownName && !mGrid->IsMarkNameFree(name)) {
        showError("Закладка [" + text->toStdString() + "] в активном окне дублируется.");
        return;
    }
    SetMark(*mDocument, s, name);
}

void TfmGrid::MarkDelete()
{
    const TGridRect s = mGrid->Selection();
    SetMark(*mDocument, s, Cp1251String());
}

void TfmGrid::KeyInput()
{
    mGrid->UpdateSummary();
    mGrid->UpdateStatusTexts();
    emit keyInputRequested(this);
}

void TfmGrid::ColAdd()
{
    const TGridRect s = mGrid->Selection();
    // Column and row commands act on the viewed level; the grid's cell info is refreshed after
    // each one.
    InsertColumns(*mDocument, s, mGrid->ViewLevel());
    mGrid->CellInfoUpdate();
}

void TfmGrid::ColDelete()
{
    const TGridRect s = mGrid->Selection();
    DeleteColumns(*mDocument, s, mGrid->ViewLevel());
    mGrid->CellInfoUpdate();
}

void TfmGrid::RowAdd()
{
    const TGridRect s = mGrid->Selection();
    InsertRows(*mDocument, s, mGrid->ViewLevel());
    mGrid->CellInfoUpdate();
}

void TfmGrid::RowDelete()
{
    const TGridRect s = mGrid->Selection();
    DeleteRows(*mDocument, s, mGrid->ViewLevel());
    mGrid->CellInfoUpdate();
}

void TfmGrid::ViewLayers(int level)
{
    mGrid->SetViewLevel(level);
    // The checked marks follow, because this path does not go through the grid's level signal.
    UpdateActions();
}

void TfmGrid::ViewDetail(int detail)
{
    mGrid->SetDetail(detail);
    UpdateActions();
}

void TfmGrid::SelectField(int tag)
{
    const Field* field = FieldOfTag(tag);
    if (field == nullptr)
        return;
    const TGridRect s = mGrid->Selection();
    // Spans the field from the selection's top-left corner. For a 4x3 field at (2,1), the range is
    // (2,1)–(5,3).
    mGrid->SelectRange(s.Left, s.Top, s.Left + field->Columns - 1, s.Top + field->Rows - 1);
    // The selection is read back rather than reusing the requested corners, so the note goes where
    // the grid actually selected.
    const TGridRect chosen = mGrid->Selection();
    SetKeyNotes(*mDocument, chosen, toCp1251(QString::fromUtf8(field->Label)));
    mGrid->UpdateStatusTexts();
}

void TfmGrid::SelectAll()
{
    mGrid->SelectAll();
    mGrid->UpdateSummary();
}

void TfmGrid::showError(const std::string& text)
{
    AskOrRefuse(mPrompter, text, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

void TfmGrid::groupRect(int left, int top, int right, int bottom, const char* refusal)
{
    // The document decides whether the rectangle can be grouped. On refusal the given text is
    // shown and nothing changes.
    if (mDocument->CanGroup(left, top, right, bottom))
        mDocument->CreateGroup(left, top, right, bottom);
    else
        showError(refusal);
    // Runs whether or not grouping succeeded, because the move-master rule depends on the cell's
    // group state.
    UpdateActions();
}

void TfmGrid::Group()
{
    const TGridRect s = mGrid->Selection();
    groupRect(s.Left, s.Top, s.Right, s.Bottom, "Группирование невозможно. Группирование невозможно.");
}

void TfmGrid::Degroup()
{
    const TGridRect s = mGrid->Selection();
    mDocument->UngroupArea(s.Left, s.Top, s.Right, s.Bottom);
    UpdateActions();
}

void TfmGrid::Group2Hor()
{
    const TGridRect s = mGrid->Selection();
    if (!CanGroupSingle() || s.Left >= kGridSize)
        return;
    // A two-key group is the selected cell plus its right neighbour; Group2Ver uses the cell below
    // instead.
    groupRect(s.Left, s.Top, s.Left + 1, s.Top, "Группирование невозможно. Группирование невозможно.");
}

void TfmGrid::Group2Ver()
{
    const TGridRect s = mGrid->Selection();
    if (!CanGroupSingle() || s.Top >= kGridSize)
        return;
    groupRect(s.Left, s.Top, s.Left, s.Top + 1, "Группирование невозможно. Группирование невозможно.");
}

void TfmGrid::Group4()
{
    const TGridRect s = mGrid->Selection();
    if (!CanGroupSingle() || s.Left >= kGridSize || s.Top >= kGridSize)
        return;
    // Groups the 2x2 block whose top-left corner is the selected cell.
    groupRect(s.Left, s.Top, s.Left + 1, s.Top + 1, "Пересечение групп. Группирование невозможно.");
}

void TfmGrid::GroupMoveMaster()
{
    if (!CanGroupMoveMaster())
        return;
    const TGridRect s = mGrid->Selection();
    mDocument->SetMaster(s.Left, s.Top);
    UpdateActions();
}

void TfmGrid::SpecialPaste(TfmSpecialPaste& dialog)
{
    if (const std::optional<SpecialPasteCodes> codes = dialog.Execute())
        PasteCodes(*codes);
}

void TfmGrid::PasteCodes(const SpecialPasteCodes& codes)
{
    const TGridRect s = mGrid->Selection();
    const int level = mGrid->ViewLevel();
    {
        BusyCursorGuard busy(OverrideBusyCursor::instance());
        // The table's codes fit a layout file, so neither part is refused; a refusal stops the paste whole.
        if (!SetCodes(*mDocument, s, level, 0, codes.Press) || !SetCodes(*mDocument, s, level, 1, codes.Release))
            return;
        // Notes and the repeat value of 1 are written only after both code parts were accepted.
        SetLevelNotes(*mDocument, s, level, codes.Note);
        SetRepeat(*mDocument, s, level, 1);
    }
    // Runs after the busy cursor is released, at the end of the block above.
    mGrid->CellInfoUpdate();
}

void TfmGrid::Layers(TfmCopy& dialog)
{
    if (!CanLayers())
        return;
    const int level = mGrid->ViewLevel();
    // The viewed level is read before the dialog opens, and the same value is used for the copy.
    dialog.Prepare(level);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Recorded only once the copy is decided: a cancelled dialog keeps the undo of the edit before.
    SaveUndo(*mDocument, kUndoCopyToLevels);
    CopyToLevels(*mDocument, mGrid->Selection(), level, dialog.Targets(), dialog.DeleteSource());
    mGrid->CellInfoUpdate();
}

void TfmGrid::Goto(TfmMark& dialog)
{
    std::vector<Cp1251String> marks;
    // With no bookmarks the dialog is not opened at all, and the user is told why instead.
    if (!mGrid->ListMarks(marks)) {
        AskOrRefuse(mPrompter, "Активное окно не содержит закладок.", kCaptionWarning, PromptIcon::Information,
                    PromptButtons::Ok);
        return;
    }
    dialog.Fill(marks);
    if (const std::optional<Cp1251String> name = dialog.Execute())
        mGrid->GotoMark(*name);
    UpdateActions();
}

void TfmGrid::OpenCardWindow()
{
    emit cardWindowRequested(this);
}

void TfmGrid::HideRemarks()
{
    mChecker->hide();
}

int TfmGrid::CheckerHeight() const
{
    // 40 pixels as designed, or three whole lines where the font is larger.
    return std::max(kCheckerHeight, 3 * mChecker->fontMetrics().height() + 2 * mChecker->frameWidth());
}

void TfmGrid::ShowRemarks()
{
    const bool wasHidden = mChecker->isHidden();
    mChecker->show();
    // Sizes are set only when the list was hidden, so a list the user has already resized keeps
    // its height.
    if (wasHidden) {
        const int total = mSplitter->height();
        const int height = CheckerHeight();
        // The grid takes the rest. With a 400-pixel splitter and a 40-pixel list, the sizes are
        // 358 and 40.
        mSplitter->setSizes({std::max(0, total - height - kSplitterWidth), height});
    }
}

int TfmGrid::ServiceCheck()
{
    // The result is the number of remarks found. Any remarks open the list; none hides it and
    // reports a clean check.
    const int remarks = mChecker->Run(true);
    if (remarks > 0) {
        ShowRemarks();
    } else {
        HideRemarks();
        AskOrRefuse(mPrompter, "Проверка окончена. Замечаний нет.", kCaptionInformation, PromptIcon::Information,
                    PromptButtons::Ok);
    }
    return remarks;
}

void TfmGrid::Activated()
{
    mGrid->UpdateStatusTexts();
    // Emitted from here so that views bound to the grid's summary redraw for the newly active
    // window.
    emit mGrid->summaryChanged();
}

// ---------------------------------------------------------------- closing

void TfmGrid::closeEvent(QCloseEvent* event)
{
    if (mDocument->Modified()) {
        const std::string text = "Раскладка [" + Caption().toStdString() + "] была изменена. Сохранить?";
        const PromptAnswer answer =
            AskOrRefuse(mPrompter, text, kCaptionWarning, PromptIcon::Question, PromptButtons::YesNoCancel);
        // The window closes on No, or on Yes only when a save handler exists and reports success.
        // Cancel, or a missing or failed save, keeps it open.
        const bool close = answer == PromptAnswer::No ||
                           (answer == PromptAnswer::Yes && mSaveHandler && mSaveHandler(this));
        if (!close) {
            event->ignore();
            emit closeRefused(this);
            return;
        }
    }
    event->accept();
    emit closing(this);
}

} // namespace vm
