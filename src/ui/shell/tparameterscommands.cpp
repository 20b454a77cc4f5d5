/*
 * Opens the settings dialog either for whichever layout window is current or for one given window,
 * then lets the caller react when it closes.
 */
#include "ui/shell/tparameterscommands.h"

#include "ui/editor/tfmgrid.h"
#include "ui/shell/tfmparameters.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

namespace vm {

TParametersCommands::TParametersCommands(QMdiArea& area, TfmParameters& dialog,
                                         std::function<void()> restartAutosave, QObject* parent)
    : QObject(parent)
    , mArea(area)
    , mDialog(dialog)
    , mRestartAutosave(std::move(restartAutosave))
{
}

void TParametersCommands::Parameters()
{
    // The current window, not activeSubWindow(): that one is null while the frame itself is inactive.
    QMdiSubWindow* current = mArea.currentSubWindow();
    // A current sub-window that is not a TfmGrid counts as no layout: the dialog gets a null
    // document and an empty caption.
    auto* window = current != nullptr ? qobject_cast<TfmGrid*>(current->widget()) : nullptr;
    TVM2Document* document = window != nullptr ? window->Document() : nullptr;
    const QString caption = window != nullptr ? window->windowTitle() : QString();
    // The autosave timer restarts only after OK, and only if a callback was given.
    if (mDialog.ShowParameters(document, caption) && mRestartAutosave)
        mRestartAutosave();
}

void TParametersCommands::LayoutProperties(TfmGrid* window)
{
    // Without a window or a document, the dialog does not open and no signal is sent.
    if (window == nullptr || window->Document() == nullptr)
        return;
    mDialog.ShowLayoutProperties(*window->Document(), window->windowTitle());
    emit layoutPropertiesClosed(window);
}

} // namespace vm
