#pragma once

#include "core/model/tcellgroup.h"
#include "core/model/tmacrobutton.h"
#include "core/text/cp1251.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace vm {

class TVM2Document;

// The cell information window: a small tool window over the program that shows everything about
// the key under the mouse pointer. Its place, width and the state of its box live under
// "Windows/Info" ("Left", "Top", "Width", "ExtKeys"): read when it is made, written when it goes.
class TfmCellInfo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 150;
    // The text that stands for a sequence or note that would show as nothing readable.
    static constexpr const char* kUnprintable = "СОДЕРЖАТСЯ НЕОТОБРАЖАЕМЫЕ СИМВОЛЫ";

    explicit TfmCellInfo(QWidget* parent = nullptr);
    ~TfmCellInfo() override;

    // Shows a key (null: no key record), its group record, key note and bookmark; code names
    // follow the layout language (0 English, 1 Russian, 2 Ukrainian).
    void ShowCell(const TMacroButton* key, const TCellGroup& group, const Cp1251String& note,
                  const Cp1251String& mark, int language);
    // The caption "Клавиша (c,r)" and the content of that cell of the layout.
    void ShowDocumentCell(const TVM2Document& document, int column, int row);
    // The layout changed: when the window shows one of its cells, it shows it again as it now is.
    void DocumentChanged(const TVM2Document& document);
    // No key, no group, no note: what a closed layout leaves behind.
    void ShowEmpty();

    // The box "Показывать наименования управляющих клавиш": names such as "LShift" and "Enter" are shown.
    bool ExtKeys() const;
    void SetExtKeys(bool on);

    // False while it has no place yet: it gets one beside the program's window when it first shows.
    bool HasPlace() const { return mPlaced; }

    QWidget* LevelPanel() const { return mLevelPanel; }
    QCheckBox* ExtKeysBox() const { return mExtKeys; }

    // Texts of one level as the window shows them.
    static QString CodesText(const CodeString& codes, int language, bool extKeys);
    static QString NoteText(const Cp1251String& note);
    static QString ClickText(std::uint8_t click);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct LevelLabels {
        QLabel* Press = nullptr;
        QLabel* Release = nullptr;
        QLabel* Note = nullptr;
        QLabel* Repeat = nullptr;
        QLabel* Click = nullptr;
    };

    QLabel* addValue(QGridLayout* grid, int row, const QString& caption, const QString& name);
    // The width at which every line shows whole, the longest level text included.
    int defaultWidth() const;
    void restorePlace();
    void savePlace() const;
    void refresh();

    QLabel* mAction = nullptr;
    QLabel* mGroup = nullptr;
    QLabel* mMaster = nullptr;
    QLabel* mNote = nullptr;
    QLabel* mMark = nullptr;
    QWidget* mLevelPanel = nullptr;
    std::array<LevelLabels, kLevelCount> mLevels;
    QCheckBox* mExtKeys = nullptr;

    // The layout cell shown, while the window shows one.
    const TVM2Document* mDocument = nullptr;
    int mColumn = 0;
    int mRow = 0;
    // False until the window has a place: one stored, or the one chosen when it first shows.
    bool mPlaced = false;
    // What is shown, kept so that the box can show it again the other way.
    std::optional<TMacroButton> mKey;
    TCellGroup mShownGroup;
    Cp1251String mShownNote;
    Cp1251String mShownMark;
    int mLanguage = 0;
};

} // namespace vm
