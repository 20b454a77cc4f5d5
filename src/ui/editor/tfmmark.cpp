/*
 * Builds the bookmark chooser, a single-selection list above an OK/Cancel row. Fill shows each
 * CP1251 name as UTF-8 text, sorts the lines and stores the original bytes on each item. Execute
 * then runs the dialog modally and returns the stored bytes of the current item, so Fill must come
 * first for anything to be listed.
 */
#include "ui/editor/tfmmark.h"

#include "ui/common/ttitlefit.h"
#include "ui/common/tokcancelrow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// The exact bytes of a name travel with its line, so the jump finds the very mark listed.
constexpr int kNameRole = Qt::UserRole;

} // namespace

TfmMark::TfmMark(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmMark"));
    setWindowTitle(QStringLiteral("Перейти к закладке"));

    mMarks = new QListWidget(this);
    mMarks->setObjectName(QStringLiteral("lbMarks"));
    mMarks->setSelectionMode(QAbstractItemView::SingleSelection);
    const TOkCancelRow row = TOkCancelRow::Make(*this, QStringLiteral("Отмена"));
    mOk = row.Ok;
    mCancel = row.Cancel;
    QHBoxLayout* buttons = row.Layout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMarks, 1);
    layout->addLayout(buttons);
    TTitleFit::Reserve(*this, *layout);
    resize(280, 300);

    // A double click accepts the dialog just as OK does, so Execute returns the current item
    // either way.
    connect(mMarks, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfmMark::Fill(const std::vector<Cp1251String>& names)
{
    // Each shown text stays paired with its own bytes, so sorting cannot separate a line from the
    // name it stands for.
    std::vector<std::pair<QString, Cp1251String>> shown;
    shown.reserve(names.size());
    for (const Cp1251String& name : names)
        shown.emplace_back(QString::fromStdString(cp1251ToUtf8(name)), name);
    // Letter case is ignored first, and ties fall back to a case-sensitive order: "b", "a", "A"
    // sort to "A", "a", "b". The stable sort keeps identical texts in their input order.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        const int order = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    mMarks->clear();
    for (const auto& [text, bytes] : shown) {
        auto* item = new QListWidgetItem(text, mMarks);
        item->setData(kNameRole, QByteArray::fromStdString(bytes));
    }
    if (mMarks->count() > 0)
        mMarks->setCurrentRow(0);
}

std::optional<Cp1251String> TfmMark::Execute()
{
    // The first row is selected again even if an earlier run left another row current.
    if (mMarks->count() > 0)
        mMarks->setCurrentRow(0);
    mMarks->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const QListWidgetItem* item = mMarks->currentItem();
    // An accepted dialog with an empty list has no current item and returns nothing.
    if (item == nullptr)
        return std::nullopt;
    return item->data(kNameRole).toByteArray().toStdString();
}

} // namespace vm
