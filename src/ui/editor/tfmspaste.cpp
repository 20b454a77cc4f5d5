/*
 * Runs the special paste dialog over a paste table that is loaded once, when the dialog is built.
 * Changing the current category refills the actions list. Choosing an action (OK or a double
 * click) parses that entry's value: on success the codes are kept and the dialog accepts; on
 * failure the error goes through the prompter and the dialog rejects. Execute clears the last
 * choice, reports any table read error and then shows the dialog modally. Until SetPrompter is
 * given a prompter, messages go through the dialog's own message prompter.
 */
#include "ui/editor/tfmspaste.h"

#include "core/shell/prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmSpecialPaste::TfmSpecialPaste(const std::string& programFolder, QWidget* parent)
    : QDialog(parent)
    , mMessagePrompter(this)
    , mPrompter(&mMessagePrompter)
    , mTable(SpecialPasteTable::Load(programFolder))
{
    setObjectName(QStringLiteral("fmSpecialPaste"));
    setWindowTitle(QStringLiteral("Специальная вставка"));

    auto* categoryLabel = new QLabel(QStringLiteral("Категория"), this);
    auto* actionLabel = new QLabel(QStringLiteral("Действие"), this);
    mCategories = new QListWidget(this);
    mCategories->setObjectName(QStringLiteral("lbCategory"));
    mActions = new QListWidget(this);
    mActions->setObjectName(QStringLiteral("lbAction"));
    categoryLabel->setBuddy(mCategories);
    actionLabel->setBuddy(mActions);

    mOk = new QPushButton(QStringLiteral("OK"), this);
    mOk->setObjectName(QStringLiteral("bbOk"));
    mOk->setDefault(true);
    mCancel = new QPushButton(QStringLiteral("Отмена"), this);
    mCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* lists = new QGridLayout;
    lists->addWidget(categoryLabel, 0, 0);
    lists->addWidget(actionLabel, 0, 1);
    lists->addWidget(mCategories, 1, 0);
    lists->addWidget(mActions, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOk);
    buttons->addWidget(mCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(460, 320);

    for (const SpecialPasteCategory& category : mTable.Categories())
        mCategories->addItem(QString::fromStdString(category.Name));
    // This is connected before row 0 is made current below, so the first category's actions are
    // already listed when the dialog opens.
    connect(mCategories, &QListWidget::currentRowChanged, this, &TfmSpecialPaste::fillActions);
    // OK means something only with an action chosen, so no stale choice can be pasted.
    connect(mActions, &QListWidget::currentRowChanged, this, [this](int row) { mOk->setEnabled(row >= 0); });
    connect(mActions, &QListWidget::itemDoubleClicked, this, &TfmSpecialPaste::actionChosen);
    connect(mOk, &QPushButton::clicked, this, &TfmSpecialPaste::actionChosen);
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK starts disabled and is enabled only once an action row becomes current.
    mOk->setEnabled(false);
    if (mCategories->count() > 0)
        mCategories->setCurrentRow(0);
}

void TfmSpecialPaste::SetPrompter(Prompter* prompter)
{
    mPrompter = prompter != nullptr ? prompter : &mMessagePrompter;
}

void TfmSpecialPaste::fillActions(int category)
{
    mActions->clear();
    // The old actions are gone, so OK stays off until an action of the new category is made
    // current.
    mOk->setEnabled(false);
    // A row of -1 (no current category) or any out-of-range row leaves the actions list empty.
    if (category < 0 || category >= int(mTable.Categories().size()))
        return;
    for (const SpecialPasteEntry& entry : mTable.Categories()[std::size_t(category)].Entries)
        mActions->addItem(QString::fromStdString(entry.Name));
}

void TfmSpecialPaste::actionChosen()
{
    const int category = mCategories->currentRow();
    const int action = mActions->currentRow();
    // With no category or no action current, a click changes nothing and the dialog stays open.
    if (category < 0 || action < 0 || category >= int(mTable.Categories().size()))
        return;
    const auto& entries = mTable.Categories()[std::size_t(category)].Entries;
    if (action >= int(entries.size()))
        return;
    const SpecialPasteParse parse = ParseSpecialPasteValue(entries[std::size_t(action)].Value);
    if (!parse.Ok) {
        // After a malformed value is reported, the dialog closes as rejected, so Execute returns
        // nothing rather than a partial choice.
        mPrompter->Ask(parse.Error, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
        reject();
        return;
    }
    mChosen = parse.Codes;
    accept();
}

std::optional<SpecialPasteCodes> TfmSpecialPaste::Execute()
{
    // Clears the previous run's choice so every run starts with nothing chosen.
    mChosen.reset();
    // A table that failed to read is reported first, but the dialog still opens with whatever
    // categories were loaded.
    if (!mTable.ReadError().empty())
        mPrompter->Ask(mTable.ReadError(), kCaptionError, PromptIcon::Error, PromptButtons::Ok);
    mActions->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return mChosen;
}

} // namespace vm
