#pragma once

// Settings in a private temporary folder, and a few ways to fill a layout, for the tests of the
// small windows of the layout window.
#include "core/model/tvm2document.h"
#include "platform/appidentity.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CellWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mSettingsDir.isValid());
        vm::setupApplicationIdentity();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mSettingsDir.path());
        QSettings().clear();
    }

    QTemporaryDir mSettingsDir;
};

// Code strings are written as hexadecimal pairs: "1CF01C".
inline std::string hexCodes(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Texts are written here as UTF-8 and kept in the layout's code page.
inline vm::Cp1251String cp(const std::string& utf8)
{
    return vm::utf8ToCp1251(utf8).value();
}

inline void putMacro(vm::TVM2Document& document, int column, int row, int level, const std::string& press,
                     const std::string& release = {}, const std::string& note = {})
{
    vm::KeyPtr key = document.TakeKey(column, row);
    if (!key)
        key = vm::NewKey();
    key->Func = vm::kFuncMacro;
    vm::TMacros& data = key->Levels[std::size_t(level)];
    data.Codes[0] = hexCodes(press);
    data.Codes[1] = hexCodes(release);
    data.Note = cp(note);
    document.PutKey(column, row, std::move(key));
}

inline void putNote(vm::TVM2Document& document, int column, int row, const std::string& note,
                    const std::string& mark = {})
{
    auto record = std::make_unique<vm::TCellNote>();
    record->Note = cp(note);
    record->Mark = cp(mark);
    document.PutNote(column, row, std::move(record));
}
