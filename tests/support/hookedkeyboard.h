#pragma once

// A connected simulated keyboard whose hook is installed on the application, as the program does, with
// the settings in a private folder: what the tests type reaches the keyboard as X11 key codes.
#include "platform/appidentity.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class HookedKeyboard
{
public:
    HookedKeyboard()
    {
        EXPECT_TRUE(settingsDir.isValid());
        vm::setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings().clear();
        keyboard = std::make_unique<vm::SimulatedKeyboard>(dir.filePath("kbd.state"));
        // Connected: a keyboard that is not there sends nothing through the hook.
        EXPECT_EQ(keyboard->setState(vm::SimulatedKeyboardState::fresh(64, 1, 8192, 0, 2, 0)), "");
        hook = std::make_unique<vm::KeyboardHook>(*keyboard);
        hook->setScanCodes(vm::NativeScanCodes::X11);
        qApp->installEventFilter(hook.get());
    }
    ~HookedKeyboard() { qApp->removeEventFilter(hook.get()); }

    HookedKeyboard(const HookedKeyboard&) = delete;
    HookedKeyboard& operator=(const HookedKeyboard&) = delete;

    QTemporaryDir settingsDir;
    QTemporaryDir dir;
    std::unique_ptr<vm::SimulatedKeyboard> keyboard;
    std::unique_ptr<vm::KeyboardHook> hook;
};
