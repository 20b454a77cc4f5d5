#include "ui/shell/tfmexabout.h"

#include "ui/shell/tprograminfo.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    lvModels->setHeaderLabels({QStringLiteral("Модель"), QStringLiteral("Название"), QStringLiteral("Клавиш"),
                               QStringLiteral("Матрица"), QStringLiteral("Память, байт"), QStringLiteral("Описание")});
    for (const TModelRow& model : models) {
        auto* item = new QTreeWidgetItem(lvModels);
        item->setText(0, model.Id);
        item->setText(1, model.Title);
        item->setText(2, QString::number(model.KeyCount));
        item->setText(3, QStringLiteral("%1 × %2").arg(model.Columns).arg(model.Rows));
        item->setText(4, QString::number(model.MemorySize));
        item->setText(5, model.About);
        for (int column : {0, 2, 3, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < lvModels->columnCount(); ++column)
        lvModels->resizeColumnToContents(column);
    lvModels->setMinimumSize(620, 240);
    layout->addWidget(lvModels);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace vm
