#pragma once

#include "scriptedservices.h"

#include "core/model/tvm2document.h"
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "ui/editor/tfmgrid.h"
#include "ui/shell/tfmmain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A main window with scripted services, default settings and a folder of its own for layout files.
class FileFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mConfig.isValid());
        ASSERT_TRUE(mFolder.isValid());
        vm::setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mConfig.path());
        QSettings().clear();
        settings.setLayoutsPath(mFolder.path().toStdString());
        // Nothing modal may show by itself during a test.
        settings.setStartTipOfDay(false);
        settings.setStartInfo(false);
    }

    vm::TMainContext context(bool ignoreCase = false)
    {
        vm::TMainContext c;
        c.programFolder = mFolder.path() + QLatin1Char('/');
        c.settings = &settings;
        c.prompter = &prompter;
        c.passwords = &passwords;
        c.fileDialogs = &dialogs;
        c.pathsIgnoreCase = ignoreCase;
        return c;
    }

    vm::TfmMain& window()
    {
        if (!mWindow)
            mWindow = std::make_unique<vm::TfmMain>(context());
        return *mWindow;
    }

    QString path(const QString& name) const { return mFolder.path() + QLatin1Char('/') + name; }

    // A layout file on disk with one note as its mark of identity and an optional password.
    QString makeLayout(const QString& name, const std::string& password = {})
    {
        vm::TVM2Document document;
        document.PutNote(1, 1, std::make_unique<vm::TCellNote>(vm::TCellNote{name.toStdString(), {}}));
        if (!password.empty())
            document.SetPassword(password);
        const QString file = path(name + ".vmd");
        EXPECT_TRUE(document.SaveToFile(file.toStdString()).IsOk());
        return file;
    }

    // The note that makeLayout left in a layout window's document.
    static std::string noteOf(const vm::TfmGrid* w)
    {
        const vm::TCellNote* note = w->Document()->GetNote(1, 1);
        return note ? note->Note : std::string();
    }

    QStringList captions()
    {
        QStringList list;
        for (vm::TfmGrid* w : window().LayoutWindows())
            list << w->windowTitle();
        return list;
    }

    std::vector<std::string> recent() const { return settings.recentFiles().entries(); }

    vm::Settings settings{"/nonexistent"};
    ScriptedPrompter prompter;
    ScriptedPasswords passwords;
    ScriptedFileDialogs dialogs;
    QTemporaryDir mConfig;
    QTemporaryDir mFolder;
    std::unique_ptr<vm::TfmMain> mWindow;
};

// Runs a File menu item the way a click does, after the menu has shown.
inline void runFileMenuItem(vm::TfmMain& window, const char* name)
{
    QMenu* file = window.menuBar()->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    for (QAction* action : file->actions()) {
        if (action->objectName() == QLatin1String(name)) {
            ASSERT_TRUE(action->isEnabled()) << name;
            action->trigger();
            return;
        }
    }
    FAIL() << "no menu item " << name;
}
