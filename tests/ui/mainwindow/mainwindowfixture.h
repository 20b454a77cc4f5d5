#pragma once

// A main window with its settings in a private temporary folder and its own
// program folder, so tests never touch the user's settings or shipped files.
#include "core/shell/settings.h"
#include "platform/appidentity.h"
#include "ui/shell/tfmmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mSettingsDir.isValid());
        ASSERT_TRUE(mProgramDir.isValid());
        vm::setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mSettingsDir.path());
        QSettings().clear();
        // Nothing modal may show by itself during a test.
        mSettings.setStartTipOfDay(false);
        mSettings.setStartInfo(false);
    }

    QString programFolder() const { return mProgramDir.path() + QLatin1Char('/'); }

    void writeProgramFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(programFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<vm::TfmMain> makeWindow()
    {
        vm::TMainContext context;
        context.programFolder = programFolder();
        context.settings = &mSettings;
        return std::make_unique<vm::TfmMain>(context);
    }

    vm::Settings mSettings{"/nonexistent"};
    QTemporaryDir mSettingsDir;
    QTemporaryDir mProgramDir;
};
