/*
 * Builds the device-information dialog: a two-column parameter/value list, a connection label
 * hidden until it gets text, and an OK button. Fill replaces the rows and resizes the dialog so
 * that every name and value fits and every row shows without scrolling. SetConnection can be
 * called before or after Fill.
 */
#include "ui/device/tfminfo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

TfmInfo::TfmInfo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmInfo"));
    setWindowTitle(QStringLiteral("Информация об устройстве"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lvInfo = new QTreeWidget(this);
    lvInfo->setObjectName(QStringLiteral("lvInfo"));
    lvInfo->setRootIsDecorated(false);
    lvInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    lvInfo->setHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значение")});
    lvInfo->header()->setStretchLastSection(true);
    lvInfo->setColumnWidth(0, 250);

    lbConnection = new QLabel(this);
    lbConnection->setObjectName(QStringLiteral("lbConnection"));
    lbConnection->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbConnection->hide();

    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setDefault(true);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbConnection, 1);
    buttons->addWidget(bbOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvInfo);
    layout->addLayout(buttons);
    resize(520, 440);
}

void TfmInfo::SetConnection(const QString& description)
{
    lbConnection->setText(QStringLiteral("Связь с устройством: ") + description);
    // An empty description hides the label, so the prefix never appears on its own.
    lbConnection->setVisible(!description.isEmpty());
}

void TfmInfo::Fill(const std::vector<InformationRow>& rows)
{
    lvInfo->clear();
    for (const auto& [name, value] : rows) {
        auto* item = new QTreeWidgetItem(lvInfo);
        item->setText(0, QString::fromStdString(name));
        item->setText(1, QString::fromStdString(value));
    }
    // 250 pixels for the names unless the font needs more; no name or value is cut.
    lvInfo->resizeColumnToContents(0);
    // Content width plus 12, with 250 as the minimum: content of 200 gives max(250, 212) = 250,
    // and content of 300 gives 312.
    lvInfo->setColumnWidth(0, std::max(250, lvInfo->columnWidth(0) + 12));
    lvInfo->resizeColumnToContents(1);
    const int needed = lvInfo->columnWidth(0) + lvInfo->columnWidth(1) + 2 * lvInfo->frameWidth() + 24;
    // The dialog only ever grows in width here, never shrinks.
    if (width() < needed + 24)
        resize(needed + 24, height());
    // Every row shown without scrolling and no empty room under the last one.
    int rowsHeight = 0;
    for (int i = 0; i < lvInfo->topLevelItemCount(); ++i)
        rowsHeight += lvInfo->sizeHintForRow(i);
    // Header, the sum of every row's height hint, the frame on both sides and 2 extra pixels.
    lvInfo->setMinimumHeight(lvInfo->header()->sizeHint().height() + rowsHeight + 2 * lvInfo->frameWidth() + 2);
    // Activated first so that minimumSizeHint already includes the new list minimum; the next line
    // then fits the height to it exactly.
    layout()->activate();
    resize(width(), minimumSizeHint().height());
    // An empty list is left with no current item.
    if (lvInfo->topLevelItemCount() > 0)
        lvInfo->setCurrentItem(lvInfo->topLevelItem(0));
    bbOk->setFocus();
}

} // namespace vm
