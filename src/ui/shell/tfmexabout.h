#pragma once

#include <QDialog>
#include <QList>

class QTreeWidget;

namespace vm {

// One shipped keyboard model as the extended about box lists it.
struct TModelRow
{
    QString Id;
    QString Title;
    QString About;
    int Columns = 0;
    int Rows = 0;
    int KeyCount = 0;
    int MemorySize = 0;
};

// "Дополнительная информация": the keyboard models this installation knows.
class TfmExAbout : public QDialog
{
    Q_OBJECT

public:
    TfmExAbout(const QList<TModelRow>& models, QWidget* parent = nullptr);

    QTreeWidget* lvModels = nullptr;
};

} // namespace vm
