/*
 * Turns the fixed kActions table into the main window's commands. The constructor makes one
 * QAction per row, owned by this object, and keeps them in mAll in table order. Each action
 * carries its row's name as object name, its tag as data and its update rule as a dynamic
 * property, so later code needs only the QAction to learn them through tag() and rule(). Menu and
 * toolbar builders then fetch each action by name with get().
 */
#include "ui/shell/tmainactions.h"

#include "ui/shell/tglyphs.h"

#include <QAction>
#include <QKeySequence>

namespace vm {

namespace {

// Marks a row with no picture. It lies outside the Glyph values, which start at 0, so the
// constructor can tell it apart.
constexpr int kNoGlyph = -1;

// One command as data. name becomes the object name that get() searches; shortcut is QKeySequence
// text, empty for none; glyph is a TGlyphs::Glyph value or kNoGlyph.
struct ActionRow {
    const char* name;
    const char* caption;
    const char* shortcut;
    // Read back by tag(), and 0 where a row needs none. Under the ViewLevel and Detail rules it is
    // the value compared for the tick: acViewLayers2 carries 2, and acViewLayersAll carries 4, one
    // past the levels 0 to 3.
    int tag;
    TMainActions::Rule rule;
    int glyph;
};

// Captions are the program's own texts, letter for letter (some carry Latin
// look-alike letters and double blanks on purpose: they are what users know).
const ActionRow kActions[] = {
    {"acExtNew", "Созд&ать", "Ctrl+N", 0, TMainActions::Always, TGlyphs::New},
    {"acNew", "Создать", "", 0, TMainActions::Always, TGlyphs::New},
    {"acOpen", "&Oткрыть", "Ctrl+O", 0, TMainActions::Always, TGlyphs::Open},
    {"acClose", "&Закрыть", "", 0, TMainActions::Child, kNoGlyph},
    {"acCloseAll", "Зак&рыть все", "", 0, TMainActions::Child, kNoGlyph},
    {"acSave", "&Cохранить", "Ctrl+S", 0, TMainActions::Save, TGlyphs::Save},
    {"acSaveAs", "Сохранить &как...", "", 1, TMainActions::Child, kNoGlyph},
    {"acImportJson", "Импорт из JSON...", "", 0, TMainActions::Always, kNoGlyph},
    {"acExportJson", "Экспорт в JSON...", "", 0, TMainActions::Child, kNoGlyph},
    {"acExportPicture", "Экспорт изображения...", "", 0, TMainActions::Child, kNoGlyph},
    {"acPrintLegends", "Печать надписей...", "", 0, TMainActions::Child, kNoGlyph},
    {"acExit", "&Выход", "", 0, TMainActions::Always, kNoGlyph},
    {"acUndo", "&Отменить", "Ctrl+Z", 0, TMainActions::Undo, TGlyphs::Undo},
    {"acCut", "&Вырезать", "Ctrl+X", 0, TMainActions::Child, TGlyphs::Cut},
    {"acCopy", "&Копировать", "Ctrl+C", 0, TMainActions::Child, TGlyphs::Copy},
    {"acPaste", "Вст&авить", "Ctrl+V", 0, TMainActions::Child, TGlyphs::Paste},
    {"acSpecialPaste", "Сп&ециальная вставка...", "Ctrl+W", 0, TMainActions::Child, kNoGlyph},
    {"acLayers", "Коп&ировать на уровень...", "Ctrl+L", 0, TMainActions::CopyToLevels, TGlyphs::CopyToLevels},
    {"acClear", "О&чистить", "", 0, TMainActions::Child, kNoGlyph},
    {"acSelect12", "12 (4x3)", "", 7, TMainActions::Child, kNoGlyph},
    {"acSelect32", "32 (4x8)", "", 6, TMainActions::Child, kNoGlyph},
    {"acSelect60", "60 (12x5)", "", 8, TMainActions::Child, kNoGlyph},
    {"acSelect64", "64 (8x8)", "", 1, TMainActions::Child, kNoGlyph},
    {"acSelect80", "80 (16x5)", "", 9, TMainActions::Child, kNoGlyph},
    {"acSelect105", "105 (15x7)", "", 4, TMainActions::Child, kNoGlyph},
    {"acSelect128", "128 (16x8)", "", 3, TMainActions::Child, kNoGlyph},
    {"acSelect176", "176 (22x8)", "", 10, TMainActions::Child, kNoGlyph},
    {"acSelectAll", "В&ыделить все", "Ctrl+A", 0, TMainActions::Child, kNoGlyph},
    {"acGroup", "С&группировать", "Ctrl+Alt+G", 0, TMainActions::ActiveChild, TGlyphs::Group},
    {"acDegroup", "&Разгруппировать", "Ctrl+Alt+D", 0, TMainActions::ActiveChild, TGlyphs::Degroup},
    {"acGroup2Hor", "&Двойная горизонтальная клавиша", "", 0, TMainActions::ActiveChild, TGlyphs::Group2Hor},
    {"acGroup2Ver", "Д&войная вертикальная  клавиша", "", 0, TMainActions::ActiveChild, TGlyphs::Group2Ver},
    {"acGroup4", "&Четверная  клавиша", "", 0, TMainActions::ActiveChild, TGlyphs::Group4},
    {"acGroupMoveMaster", "&Переместить мастер-клавишу", "", 0, TMainActions::MoveMaster, TGlyphs::MoveMaster},
    {"acGoto", "Пе&рейти к закладке...", "Ctrl+G", 0, TMainActions::Child, TGlyphs::GotoMark},
    {"acMarkAdd", "&Добавить/изменить", "Ctrl+M", 0, TMainActions::Child, TGlyphs::Mark},
    {"acMarkDelete", "&Удалить", "", 0, TMainActions::Child, kNoGlyph},
    {"acNoteAdd", "&Добавить/изменить", "Ctrl+T", 0, TMainActions::Child, TGlyphs::Note},
    {"acNoteDelete", "&Удалить", "", 0, TMainActions::Child, kNoGlyph},
    {"acViewLayersAll", "&Все", "Shift+F5", 4, TMainActions::ViewLevel, TGlyphs::LevelsAll},
    {"acViewLayers0", "&0", "Shift+F1", 0, TMainActions::ViewLevel, TGlyphs::Level0},
    {"acViewLayers1", "&1", "Shift+F2", 1, TMainActions::ViewLevel, TGlyphs::Level1},
    {"acViewLayers2", "&2", "Shift+F3", 2, TMainActions::ViewLevel, TGlyphs::Level2},
    {"acViewLayers3", "&3", "Shift+F4", 3, TMainActions::ViewLevel, TGlyphs::Level3},
    {"acViewNormal", "&Нормальная", "Ctrl+F1", 0, TMainActions::Detail, kNoGlyph},
    {"acViewSuper", "&Высокая", "Ctrl+F2", 1, TMainActions::Detail, kNoGlyph},
    {"acViewStandart", "&Стандартная", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acViewDevice", "&Устройство", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acViewWindows", "&Oкна", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acViewHelp", "С&правка", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acViewLayout", "&Раскладка", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acViewGroup", "&Группирование", "", 0, TMainActions::Toolbar, kNoGlyph},
    {"acInfo", "Информ&ация", "F3", 0, TMainActions::Always, TGlyphs::DeviceInfo},
    {"acDownLoad", "&Загрузка", "F5", 0, TMainActions::Child, TGlyphs::Download},
    {"acUpload", "&Чтение", "", 0, TMainActions::Child, TGlyphs::Upload},
    {"acDeviceClear", "&Очистка памяти", "", 0, TMainActions::Always, kNoGlyph},
    {"acDeviceCompare", "&Сравнить с устройством", "", 0, TMainActions::Child, kNoGlyph},
    {"acEmulator", "&Эмулятор клавиатуры", "", 0, TMainActions::Always, TGlyphs::Emulator},
    {"acIBD", "&Интервал", "F6", 0, TMainActions::Always, TGlyphs::Interval},
    {"acWizard", "&Мастер раскладки", "", 0, TMainActions::Always, kNoGlyph},
    {"acServiceCheck", "П&роверка раскладки", "Ctrl+F5", 0, TMainActions::Child, TGlyphs::Check},
    {"acParameters", "&Параметры", "", 0, TMainActions::Always, kNoGlyph},
    {"acWindowTest", "&Тестирование", "", 0, TMainActions::Always, kNoGlyph},
    {"acKeyInput", "&Программирование клавиши", "Ctrl+K", 0, TMainActions::Child, TGlyphs::KeyInput},
    {"acCardInput", "Пр&ограммирование считывателя магнитных карт", "Ctrl+R", 0, TMainActions::Child, TGlyphs::CardInput},
    {"acCellInfo", "И&нформация о клавише", "", 0, TMainActions::Always, TGlyphs::CellInfo},
    {"acArrange", "&Расположить", "", 0, TMainActions::Child, kNoGlyph},
    {"acHelp", "&Справочная система", "F1", 0, TMainActions::Always, TGlyphs::Help},
    {"acExAbout", "&Дополнительная информация", "", 0, TMainActions::Always, kNoGlyph},
    {"acTipOfDay", "Co&вет дня...", "", 0, TMainActions::Always, TGlyphs::TipOfDay},
    {"acWWW", "", "", 0, TMainActions::Web, kNoGlyph},
    {"acAbout", "&О программе...", "", 0, TMainActions::Always, kNoGlyph},
};

// Name of the dynamic property holding each action's Rule as an int; rule() reads the same name,
// so both uses must agree.
const char* const kRuleProperty = "vmRule";

} // namespace

TMainActions::TMainActions(QObject* parent)
    : QObject(parent)
{
    for (const ActionRow& row : kActions) {
        // Captions hold Cyrillic text in UTF-8, hence fromUtf8; object names are ASCII and use
        // fromLatin1. Parenting to this ties every action's lifetime to this object.
        auto* action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        // Tests the first character, so rows with "" get no shortcut set at all.
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        action->setData(row.tag);
        // Stored as a plain int; rule() casts it back to Rule.
        action->setProperty(kRuleProperty, static_cast<int>(row.rule));
        if (row.glyph != kNoGlyph)
            action->setIcon(TGlyphs::icon(static_cast<TGlyphs::Glyph>(row.glyph)));
        // Only these three rules tick and untick, so only their actions are checkable; on any
        // other action setChecked would show no tick.
        if (row.rule == ViewLevel || row.rule == Detail || row.rule == Toolbar)
            action->setCheckable(true);
        // mAll keeps table order, which all() hands out and get() searches in.
        mAll.append(action);
    }
    // Two "add/change" commands share a caption; their toolbar hints tell them apart.
    get("acNoteAdd")->setToolTip(QStringLiteral("Примечание: добавить/изменить"));
    get("acMarkAdd")->setToolTip(QStringLiteral("Закладка: добавить/изменить"));
    // The level buttons' captions are bare digits, which say nothing as a hint.
    get("acViewLayersAll")->setToolTip(QStringLiteral("Показывать все уровни"));
    // Each hint takes its number from the action's own tag. For example, acViewLayers2 has tag 2
    // and gets "Показывать уровень 2", so the hint and the tick rule use the same number.
    for (const char* name : {"acViewLayers0", "acViewLayers1", "acViewLayers2", "acViewLayers3"})
        get(name)->setToolTip(QStringLiteral("Показывать уровень %1").arg(tag(get(name))));
}

// Linear search by object name over about seventy actions; on equal names the first in table order
// wins. A name that matches nothing ends the program through qFatal, so a misspelt name shows at
// the first run.
QAction* TMainActions::get(const char* name) const
{
    const QString wanted = QString::fromLatin1(name);
    for (QAction* action : mAll)
        if (action->objectName() == wanted)
            return action;
    qFatal("TMainActions: no action %s", name);
}

// An action without the vmRule property yields an invalid QVariant, whose toInt() is 0, which is
// Always.
TMainActions::Rule TMainActions::rule(const QAction* action)
{
    return static_cast<Rule>(action->property(kRuleProperty).toInt());
}

// Reads the tag stored as data; an action made without data gives 0.
int TMainActions::tag(const QAction* action)
{
    return action->data().toInt();
}

} // namespace vm
