/*
 * Offers the keys of a standard keyboard as a list and hands back the code of the one chosen.
 * Items builds the name and code table once, on first use. The named keys and keypad keys have
 * their codes written out, and the letters, digits and punctuation have theirs looked up by Latin
 * name in KeyNameTable. The list rows are added in the same order, so a row number is also an
 * index into Items, which ItemCode and accept rely on. mChosen holds the code from the last OK and
 * is cleared whenever the dialog is shown or activated.
 */
#include "ui/keys/tfmpreskey.h"

#include "core/editor/keynametable.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace vm {

namespace {

// One list entry: the name shown and the code sequence the entry stands for.
struct PresKeyItem {
    const char* Name;  // UTF-8
    CodeString Code;
};

// The code of the key whose Latin name is `name`.
CodeString LatinKeyCode(const char* name)
{
    // Linear search: the first row whose Latin name matches wins, and its Set2 value becomes a
    // one-byte code. A name not in the table gives an empty code.
    for (const KeyNameRow& row : KeyNameTable)
        if (std::strcmp(row.Names[NameLatin], name) == 0)
            return CodeString(1, static_cast<char>(row.Set2));
    return {};
}

// Packs the listed byte values into a CodeString in order, each cast to char.
CodeString Bytes(std::initializer_list<unsigned char> bytes)
{
    CodeString code;
    for (unsigned char b : bytes)
        code.push_back(static_cast<char>(b));
    return code;
}

const std::vector<PresKeyItem>& Items()
{
    // Built on the first call and kept for the program's life; the constructor and ItemCode both
    // read this same vector.
    static const std::vector<PresKeyItem> items = [] {
        std::vector<PresKeyItem> list = {
            {"Правый Control", Bytes({0xE0, 0x14})}, {"Левый Control", Bytes({0x14})},
            {"Правый Alt", Bytes({0xE0, 0x11})},     {"Левый Alt", Bytes({0x11})},
            {"Правый Shift", Bytes({0x59})},         {"Левый Shift", Bytes({0x12})},
            {"Tab", Bytes({0x0D})},                  {"Esc", Bytes({0x76})},
            {"Enter", Bytes({0x5A})},                {"Пробел", Bytes({0x29})},
            {"Insert", Bytes({0xE0, 0x70})},         {"Delete", Bytes({0xE0, 0x71})},
            {"Home", Bytes({0xE0, 0x6C})},           {"End", Bytes({0xE0, 0x69})},
            {"PgUp", Bytes({0xE0, 0x7D})},           {"PgDown", Bytes({0xE0, 0x7A})},
            {"PrintScreen", Bytes({0xE0, 0x84})},    {"Caps Lock", Bytes({0x58})},
            {"Num Lock", Bytes({0x77})},             {"Scrool Lock", Bytes({0x7E})},
            {"Стрелка Вверх", Bytes({0xE0, 0x75})},  {"Стрелка Вниз", Bytes({0xE0, 0x72})},
            {"Стрелка Влево", Bytes({0xE0, 0x6B})},  {"Стрелка Вправо", Bytes({0xE0, 0x74})},
            {"Правая Start", Bytes({0x27})},         {"Левая Start", Bytes({0x1F})},
            {"Функциональное меню", Bytes({0x2F})},  {"F1", Bytes({0x05})},
            {"F2", Bytes({0x06})},                   {"F3", Bytes({0x04})},
            {"F4", Bytes({0x0C})},                   {"F5", Bytes({0x03})},
            {"F6", Bytes({0x0B})},                   {"F7", Bytes({0x83})},
            {"F8", Bytes({0x0A})},                   {"F9", Bytes({0x01})},
            {"F10", Bytes({0x09})},                  {"F11", Bytes({0x78})},
            {"F12", Bytes({0x07})},
        };
        static const char* const letters[] = {
            "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
            "t", "u", "v", "w", "x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
            "-", "=", "[", "]", ";", "'", "~", "\\", ",", ".", "/"};
        // Appended after the named keys and before the keypad, so their order here is their order
        // in the list.
        for (const char* name : letters)
            list.push_back({name, LatinKeyCode(name)});
        const std::vector<PresKeyItem> keypad = {
            {"</>", Bytes({0xE0, 0x4A})}, {"<*>", Bytes({0x7C})}, {"<->", Bytes({0x7B})}, {"<+>", Bytes({0x79})},
            {"<1>", Bytes({0x69})},       {"<2>", Bytes({0x72})}, {"<3>", Bytes({0x7A})}, {"<4>", Bytes({0x6B})},
            {"<5>", Bytes({0x73})},       {"<6>", Bytes({0x74})}, {"<7>", Bytes({0x6C})}, {"<8>", Bytes({0x75})},
            {"<9>", Bytes({0x7D})},       {"<0>", Bytes({0x70})}, {"<.>", Bytes({0x71})},
            {"<Enter>", Bytes({0xE0, 0x5A})},
        };
        // Keypad entries go last in the list.
        list.insert(list.end(), keypad.begin(), keypad.end());
        return list;
    }();
    return items;
}

} // namespace

TfmPresKey::TfmPresKey(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPresKey"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Клавиши стандартной клавиатуры"), this));
    mList = new QListWidget(this);
    mList->setToolTip(QStringLiteral("Список клавиш"));
    // Rows follow Items' order exactly, which ItemCode's index lookup depends on.
    for (const PresKeyItem& item : Items())
        mList->addItem(QString::fromUtf8(item.Name));
    layout->addWidget(mList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // accept is virtual, so a double click runs TfmPresKey::accept, just as OK does, and records
    // the code.
    connect(mList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

CodeString TfmPresKey::ItemCode(int index)
{
    const auto& items = Items();
    // Index -1 (no current row) or an index past the end gives an empty code.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)].Code
                                                                 : CodeString();
}

void TfmPresKey::accept()
{
    // The code is taken before the dialog closes, so ChosenCode already holds it when exec
    // returns.
    mChosen = ItemCode(mList->currentRow());
    QDialog::accept();
}

bool TfmPresKey::event(QEvent* event)
{
    // Clearing on each show or activation means that a dialog closed without OK leaves ChosenCode
    // empty rather than holding the previous choice; every event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        mChosen.clear();
    return QDialog::event(event);
}

} // namespace vm
