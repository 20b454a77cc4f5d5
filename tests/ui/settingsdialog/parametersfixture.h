#pragma once

// A settings dialog over a store in memory, with the prompter, the password
// dialogs and the choosers answered from scripts.
#include "core/model/tvm2document.h"
#include "core/shell/memorysettingsstore.h"
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "ui/shell/tfmparameters.h"
#include "ui/shell/tparameterschoosers.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

struct ShownMessage {
    std::string text;
    std::string caption;
    vm::PromptIcon icon;
};

class RecordingPrompter : public vm::Prompter {
public:
    vm::PromptAnswer Ask(const std::string& text, const std::string& caption, vm::PromptIcon icon,
                         vm::PromptButtons) override
    {
        messages.push_back({text, caption, icon});
        return vm::PromptAnswer::Ok;
    }
    std::vector<ShownMessage> messages;
};

// Answers the password dialogs in turn; an empty answer stands for Cancel.
class ScriptedPasswords : public vm::PasswordAsker {
public:
    struct AskCall {
        std::string firstLine;
        std::string secondLine;
        int maxLength;
    };

    vm::Cp1251String AskPassword(const std::string& firstLine, const std::string& secondLine,
                                 int maxLength) override
    {
        asked.push_back({firstLine, secondLine, maxLength});
        return next();
    }
    vm::Cp1251String RepeatPassword(int maxLength) override
    {
        repeated.push_back(maxLength);
        return next();
    }

    std::deque<vm::Cp1251String> answers;
    std::vector<AskCall> asked;
    std::vector<int> repeated;

private:
    vm::Cp1251String next()
    {
        if (answers.empty()) {
            ADD_FAILURE() << "a password dialog showed that the test did not expect";
            return {};
        }
        vm::Cp1251String answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class ScriptedChoosers : public vm::TParametersChoosers {
public:
    FolderAnswer ChooseFolder(QWidget*, const QString& title) override
    {
        folderTitles << title;
        return folder;
    }
    QString ChooseFile(QWidget*, const QString& filter, const QString& defaultExt) override
    {
        fileFilters << filter;
        fileDefaultExts << defaultExt;
        return file;
    }

    FolderAnswer folder;
    QString file;
    QStringList folderTitles;
    QStringList fileFilters;
    QStringList fileDefaultExts;
};

class ParametersTest : public ::testing::Test {
public:
    static constexpr const char* kProgramFolder = "/opt/vormatic";

    // Creating the dialog loads the settings from the store.
    vm::TfmParameters& dialog()
    {
        if (!mDialog)
            mDialog = std::make_unique<vm::TfmParameters>(settings, store, prompter, passwords, choosers);
        return *mDialog;
    }
    // Destroying it writes them back.
    void destroyDialog() { mDialog.reset(); }

    // Writes every setting with its default, so that loading finds them all.
    void storeDefaults()
    {
        vm::Settings defaults(kProgramFolder);
        defaults.save(store);
    }

    // Shows the dialog as the main window would, without its modal loop.
    vm::TfmParameters& shown(vm::TVM2Document* document = nullptr, bool layoutPageOnly = false)
    {
        vm::TfmParameters& d = dialog();
        d.Prepare(document, QStringLiteral("Раскладка1"), layoutPageOnly);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        return d;
    }

    // A click on a button or box as the user makes it: on its page, at its left edge.
    void click(QAbstractButton* button)
    {
        vm::TfmParameters& d = dialog();
        for (int page = 0; page < vm::TfmParameters::PageCount; ++page)
            if (d.tsPages[page]->isAncestorOf(button))
                d.pcPages->setCurrentIndex(page);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    vm::MemorySettingsStore store;
    vm::Settings settings {kProgramFolder};
    RecordingPrompter prompter;
    ScriptedPasswords passwords;
    ScriptedChoosers choosers;

private:
    std::unique_ptr<vm::TfmParameters> mDialog;
};
