#pragma once

#include "core/editor/spastetable.h"
#include "ui/common/messageprompter.h"

#include <QDialog>

#include <optional>
#include <string>

class QListWidget;
class QPushButton;

namespace vm {

class Prompter;

// The special paste dialog: categories of the paste table on the left, the actions of the chosen
// category on the right. OK or a double click on an action gives that action's codes and note.
class TfmSpecialPaste : public QDialog
{
    Q_OBJECT

public:
    // Reads spaste.ini from the program folder (UTF-8, trailing separator optional).
    explicit TfmSpecialPaste(const std::string& programFolder, QWidget* parent = nullptr);

    // Where the format error and a file that could not be read are reported; null restores the
    // message boxes.
    void SetPrompter(Prompter* prompter);

    // Shows the dialog modally. The chosen action's parts, or nothing when the dialog was
    // cancelled, no action was chosen or the value could not be parsed (that is reported).
    std::optional<SpecialPasteCodes> Execute();

    const SpecialPasteTable& Table() const { return mTable; }
    QListWidget* Categories() const { return mCategories; }
    QListWidget* Actions() const { return mActions; }
    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    void fillActions(int category);
    void actionChosen();

    MessagePrompter mMessagePrompter;
    Prompter* mPrompter = nullptr;
    SpecialPasteTable mTable;
    QListWidget* mCategories = nullptr;
    QListWidget* mActions = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
    // Filled when OK took a well-formed action.
    std::optional<SpecialPasteCodes> mChosen;
};

} // namespace vm
