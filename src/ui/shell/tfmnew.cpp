/*
 * Shows a modal list of template names and returns the position of the one the user takes. Choose
 * drives it: Fill loads the names and selects the first row, exec() runs the dialog, and the
 * current row becomes the answer only when the dialog was accepted with a row selected. A double
 * click on a row accepts the dialog the same way OK does.
 */
#include "ui/shell/tfmnew.h"

#include "ui/common/tokcancelrow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

TfmNew::TfmNew(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Создать"));
    setObjectName(QStringLiteral("fmNew"));

    auto* label = new QLabel(QStringLiteral("Выберите раскладку"), this);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("lbTemplates"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(mList);

    const TOkCancelRow row = TOkCancelRow::Make(*this, QStringLiteral("Отмена"));
    mOk = row.Ok;
    mCancel = row.Cancel;
    QHBoxLayout* buttons = row.Layout;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mList, 1);
    layout->addLayout(buttons);
    resize(340, 300);

    // The press that starts a double click has already made that item current, so Choose returns
    // the clicked row.
    connect(mList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfmNew::Fill(const std::vector<std::string>& names)
{
    mList->clear();
    for (const std::string& name : names)
        mList->addItem(QString::fromStdString(name));
    // An empty list keeps currentRow at -1, so even OK then yields no choice in Choose.
    if (mList->count() > 0)
        mList->setCurrentRow(0);
}

int TfmNew::ItemIndex() const
{
    return mList->currentRow();
}

std::optional<std::size_t> TfmNew::Choose(const std::vector<std::string>& names)
{
    Fill(names);
    mList->setFocus();
    // For example, an empty name list accepted with OK gives ItemIndex() == -1 and so
    // std::nullopt, just as Cancel does.
    if (exec() != QDialog::Accepted || ItemIndex() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(ItemIndex());
}

} // namespace vm
