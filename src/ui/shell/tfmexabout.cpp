/*
 * Builds a dialog that lists the keyboard models passed in: a caption, a five-column list with one
 * row per model, and an OK button that accepts. The caption turns into a not-found message when
 * the list is empty. Once the rows are filled, each column is sized to its contents, and the
 * list's minimum width comes from those sizes, capped by the primary screen.
 */
#include "ui/shell/tfmexabout.h"

#include "ui/shell/tprograminfo.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

TfmExAbout::TfmExAbout(const QList<TModelRow>& models, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExAbout"));
    setWindowTitle(QStringLiteral("Дополнительная информация"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(models.isEmpty()
                                   ? QStringLiteral("Описания моделей клавиатур не найдены.")
                                   : TProgramInfo::title() + QStringLiteral(" поддерживает модели клавиатур:"),
                               this);
    layout->addWidget(caption);

    lvModels = new QTreeWidget(this);
    lvModels->setObjectName(QStringLiteral("lvModels"));
    lvModels->setRootIsDecorated(false);
    // Few, compact columns, so that the descriptions are whole even on a small screen.
    lvModels->setHeaderLabels({QStringLiteral("Модель"), QStringLiteral("Название"), QStringLiteral("Клавиш"),
                               QStringLiteral("Память"), QStringLiteral("Описание")});
    for (const TModelRow& model : models) {
        auto* item = new QTreeWidgetItem(lvModels);
        item->setText(0, model.Id);
        item->setText(1, model.Title);
        // The keys column shows the count and then the grid. For example, KeyCount 60, Columns 12
        // and Rows 5 give "60 (12 × 5)".
        item->setText(2, QStringLiteral("%1 (%2 × %3)").arg(model.KeyCount).arg(model.Columns).arg(model.Rows));
        item->setText(3, QStringLiteral("%1 байт").arg(model.MemorySize));
        item->setText(4, model.About);
        // The id, key count and memory columns are right-aligned; the title and description keep
        // the default alignment.
        for (int column : {0, 2, 3})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < lvModels->columnCount(); ++column)
        lvModels->resizeColumnToContents(column);
    // Wide enough to show every column whole, as far as the screen allows; the list scrolls beyond that.
    int width = 2 * lvModels->frameWidth() + lvModels->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < lvModels->columnCount(); ++column)
        width += lvModels->header()->sectionSize(column);
    // Caps at nine tenths of the primary screen's available width: a sum of 1400 on a screen 1280
    // wide gives 1152. With no primary screen the summed width stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    // The floor of 620 applies after the screen cap, so even a small screen gets at least 620
    // pixels; the minimum height is 240.
    lvModels->setMinimumSize(std::max(width, 620), 240);
    layout->addWidget(lvModels);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace vm
