/*
 * Builds the OK/cancel row. Both buttons are parented to the dialog and wired to accept and
 * reject, while the returned layout has no parent until the caller adds it to the dialog's own
 * layout.
 */
#include "ui/common/tokcancelrow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vm {

TOkCancelRow TOkCancelRow::Make(QDialog& dialog, const QString& cancelText)
{
    TOkCancelRow row;
    row.Ok = new QPushButton(QStringLiteral("OK"), &dialog);
    row.Ok->setObjectName(QStringLiteral("bbOk"));
    row.Ok->setDefault(true);
    row.Cancel = new QPushButton(cancelText, &dialog);
    row.Cancel->setObjectName(QStringLiteral("bbCancel"));
    QObject::connect(row.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(row.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row.Layout = new QHBoxLayout;
    row.Layout->addStretch();
    row.Layout->addWidget(row.Ok);
    row.Layout->addWidget(row.Cancel);
    return row;
}

} // namespace vm
