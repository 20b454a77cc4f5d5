/*
 * Test doubles that record each call and return answers queued in deques, taking them from the
 * front. ScriptedPrompter records every question and answers Ok-only ones without using its queue.
 * ScriptedPasswords counts its calls and returns an empty password once its queue is empty.
 * ScriptedFileDialogs records each dialog call and hands back the next Answer, running that
 * answer's whileOpen callback first. An empty queue in the prompter or the file dialogs adds a
 * non-fatal failure and returns a refusing or empty answer, so the test reports the problem and
 * continues instead of hanging.
 */
#pragma once

// Scripted stand-ins for the questions, password dialogs and file dialogs of the
// main window, so the file flows run without anybody at the screen.
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"
#include "ui/shell/tfiledialogs.h"

#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct AskedQuestion {
    std::string text;
    std::string caption;
    vm::PromptIcon icon;
    vm::PromptButtons buttons;
};

class ScriptedPrompter : public vm::Prompter
{
public:
    std::deque<vm::PromptAnswer> answers;
    std::vector<AskedQuestion> asked;

    vm::PromptAnswer Ask(const std::string& text, const std::string& caption, vm::PromptIcon icon,
                         vm::PromptButtons buttons) override
    {
        asked.push_back({text, caption, icon, buttons});
        // Ok-only messages need no queued answer, so tests queue answers only for real choices;
        // the question is still recorded first.
        if (buttons == vm::PromptButtons::Ok)
            return vm::PromptAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            // An unscripted choice fails the test but still returns an answer derived from the
            // buttons.
            return vm::RefusingAnswer(buttons);
        }
        const vm::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class ScriptedPasswords : public vm::PasswordAsker
{
public:
    std::deque<std::string> answers;
    int asked = 0;

    // An empty queue gives an empty password; asked counts every call, whether answered or not.
    vm::Cp1251String AskPassword(const std::string&, const std::string&, int) override
    {
        ++asked;
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Repeat requests are never scripted and always get an empty password.
    vm::Cp1251String RepeatPassword(int) override { return {}; }
};

struct FileDialogCall {
    bool save = false;
    QString filter;
    QString defaultExt;
    QString initialDir;
    QString proposedName;
};

class ScriptedFileDialogs : public vm::TFileDialogs
{
public:
    // Each answer may run something while the dialog is "open" (an autosave tick, say).
    struct Answer {
        QString path;  // empty = Cancel
        std::function<void()> whileOpen;
    };
    std::deque<Answer> answers;
    std::vector<FileDialogCall> calls;

    QString GetOpenFileName(QWidget*, const QString& filter, const QString& defaultExt,
                            const QString& initialDir) override
    {
        // Open calls are recorded with save false and no proposed name.
        calls.push_back({false, filter, defaultExt, initialDir, {}});
        return next();
    }
    QString GetSaveFileName(QWidget*, const QString& filter, const QString& defaultExt, const QString& initialDir,
                            const QString& proposedName) override
    {
        calls.push_back({true, filter, defaultExt, initialDir, proposedName});
        return next();
    }

private:
    // The whileOpen callback runs before the path is returned, so it sees the program's state
    // while the dialog call is still pending.
    QString next()
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        Answer answer = answers.front();
        answers.pop_front();
        if (answer.whileOpen)
            answer.whileOpen();
        return answer.path;
    }
};
