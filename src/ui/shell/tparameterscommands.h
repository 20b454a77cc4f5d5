#pragma once

#include <QObject>

#include <functional>

class QMdiArea;

namespace vm {

class TfmGrid;
class TfmParameters;

// "&Параметры" of the main window and "Сво&йства раскладки" of a layout window:
// the settings dialog over the frame's layout windows.
class TParametersCommands : public QObject
{
    Q_OBJECT

public:
    // restartAutosave: the main window's RestartAutosaveTimer. The area and the
    // dialog must outlive the commands.
    TParametersCommands(QMdiArea& area, TfmParameters& dialog, std::function<void()> restartAutosave,
                        QObject* parent = nullptr);

public slots:
    // acParameters: every page, "Раскладка" only while a layout window is open
    // (for the current one); OK restarts the autosave timer.
    void Parameters();
    // acPropertyes: the page "Раскладка" alone for the window's layout.
    void LayoutProperties(vm::TfmGrid* window);

signals:
    // The layout properties were closed: the tool windows are to be connected
    // to the window again, as when it is activated.
    void layoutPropertiesClosed(vm::TfmGrid* window);

private:
    QMdiArea& mArea;
    TfmParameters& mDialog;
    std::function<void()> mRestartAutosave;
};

} // namespace vm
