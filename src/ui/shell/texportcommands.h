#pragma once

#include "core/device/gridrect.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vm {


class ModelCatalog;
class Prompter;
class Settings;
class TFileDialogs;
class TVM2Document;
class TfmGrid;

// The File menu's ways out of and into the program besides layout files: the layout as JSON
// (the same text as `vormatic-cli export/import`), a picture of the keyboard area and legend sheets.
class TExportCommands : public QObject
{
    Q_OBJECT

public:
    struct Host {
        std::function<TfmGrid*()> ActiveLayout;
        // Opens the document in a new untitled layout window.
        std::function<void(std::unique_ptr<TVM2Document>)> OpenUntitled;
        const ModelCatalog* Models = nullptr;   // the keyboard models legend sheets offer; may be null
    };

    // The frame, prompter, dialogs and settings must outlive the commands.
    TExportCommands(QWidget& frame, Prompter& prompter, TFileDialogs& dialogs, const Settings& settings, Host host);

public slots:
    // acExportJson: the active layout as a JSON file.
    void ExportJson();
    // acImportJson: a JSON file as a new, modified, untitled layout (true); errors are shown, nothing opens.
    bool ImportJson();
    // acExportPicture: the keyboard area at the grid's viewed level and detail as PNG or SVG.
    void ExportPicture();
    // acPrintLegends: the print preview of the legend sheets of the keyboard area.
    void PrintLegends();

private:
    void showError(const QString& text);
    QString layoutsFolder() const;

    QWidget& mFrame;
    Prompter& mPrompter;
    TFileDialogs& mDialogs;
    const Settings& mSettings;
    Host mHost;
};

// What a picture or a legend sheet of the window shows: the selected block, or, while one cell is
// selected, the smallest block holding every key, note and group of the layout.
GridRect KeyboardArea(const TfmGrid& window);

} // namespace vm
