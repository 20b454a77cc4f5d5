#pragma once

#include "core/shell/templatechooser.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vm {

// The template chooser of "Создать": a list of the template names; OK or a double click takes the
// selected one.
class TfmNew : public QDialog, public TemplateChooser
{
    Q_OBJECT

public:
    explicit TfmNew(QWidget* parent = nullptr);

    // Empties the list, fills it with the names and selects the first.
    void Fill(const std::vector<std::string>& names);
    // The selected line, or -1.
    int ItemIndex() const;

    // Fills the list and shows the chooser modally.
    std::optional<std::size_t> Choose(const std::vector<std::string>& names) override;

    QListWidget* List() const { return mList; }
    QPushButton* OkButton() const { return mOk; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    QListWidget* mList = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
};

} // namespace vm
