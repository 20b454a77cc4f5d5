/*
 * RecordingView keeps each step text, percent, close, mode text and detect-window event in public
 * members; ScriptedPrompter records each prompt and answers from a queue. Step, percent and close
 * calls and Ask take a mutex, so a worker thread can report while the test reads.
 */
#pragma once

// A dialog and a prompter that remember what they were shown, for the device tests.
#include "core/device/deviceoperationview.h"
#include "core/shell/prompter.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vm::test {

class RecordingView : public DeviceOperationView {
public:
    void UpdateStep(const std::string& text) override { std::lock_guard l(m); steps.push_back(text); }
    void UpdatePercent(int percent) override { std::lock_guard l(m); percents.push_back(percent); }
    void CloseDialog() override { std::lock_guard l(m); ++closed; }
    void SetModeText(const std::string& text) override { modeText = text; }
    void ShowDetectWindow(const std::string& caption, const std::string& text) override
    {
        // Detect-window calls share one log in call order: "show caption / text", counter texts
        // and "hide".
        detect.push_back("show " + caption + " / " + text);
    }
    void SetDetectCounter(const std::string& text) override { detect.push_back(text); }
    void HideDetectWindow() override { detect.push_back("hide"); }
    // Only the number of times remarks were shown is kept.
    void ShowCheckRemarks(const TVM2Check&) override { ++remarksShown; }

    std::mutex m;
    std::vector<std::string> steps;
    std::vector<int> percents;
    int closed = 0;
    std::string modeText;
    std::vector<std::string> detect;
    int remarksShown = 0;
};

struct Prompt {
    std::string text, caption;
    PromptIcon icon;
    PromptButtons buttons;
};

// Answers from a script (Yes when the script has run out).
class ScriptedPrompter : public Prompter {
public:
    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                     PromptButtons buttons) override
    {
        std::lock_guard l(m);
        prompts.push_back({text, caption, icon, buttons});
        // With the script used up, an Ok-only prompt gets Ok and every other one Yes.
        if (answers.empty())
            return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Prompt& p : prompts)
            out.push_back(p.text);
        return out;
    }

    std::mutex m;
    std::vector<Prompt> prompts;
    // Answers are used front first, one per prompt.
    std::deque<PromptAnswer> answers;
};

} // namespace vm::test
