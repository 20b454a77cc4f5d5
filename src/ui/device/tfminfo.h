#pragma once

#include "core/device/deviceinformation.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vm {

// "Информация об устройстве": what is known about the connected keyboard and the data stored in it,
// as a list of parameters and their values.
class TfmInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfmInfo(QWidget* parent = nullptr);

    // Replaces the rows of the list.
    void Fill(const std::vector<InformationRow>& rows);
    // Which keyboard answered: the maker's library or the simulated keyboard (DeviceLibrary::Description).
    void SetConnection(const QString& description);

    QTreeWidget* lvInfo = nullptr;
    QLabel* lbConnection = nullptr;
    QPushButton* bbOk = nullptr;
};

} // namespace vm
