/*
 * Helpers shared by the model tests: hex conversion of byte strings, Dump to render a whole
 * document as text for comparing, and three scripted implementations of the shell interfaces.
 * ScriptedPasswords and ScriptedPrompter answer from preset data and log each call in their public
 * Asked vectors. RecordingProgress logs progress calls into Events and Percents. Tests make the
 * calls through the code under test, then read these vectors.
 */
#pragma once

#include "core/model/tvm2document.h"
#include "core/shell/passwordasker.h"
#include "core/shell/progresssink.h"
#include "core/shell/prompter.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// "FF 52 21 03" -> bytes.
inline std::vector<std::uint8_t> Hex(const std::string& text)
{
    // Tokens are separated by whitespace and read as base-16, so "FF 52" gives {255, 82}. A token
    // that is not hex makes stoul throw, and a value above FF keeps only its low byte after the
    // cast.
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // Four chars hold two hex digits, a space and the terminating zero.
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        text += buf;
    }
    // Drops the trailing space, so {255, 82} gives "FF 52" and no bytes give an empty string.
    if (!text.empty())
        text.pop_back();
    return text;
}

inline std::string Printable(const std::string& bytes)
{
    return ToHex(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Everything a document holds, one line per item, for comparing documents.
inline std::string Dump(const vm::TVM2Document& doc)
{
    std::ostringstream out;
    // The single-byte properties are cast to int so that they print as numbers rather than
    // characters.
    out << "tracks " << int(doc.CardTracks()) << " max " << int(doc.MaxLevel()) << " lang " << int(doc.Language())
        << " lock " << doc.LockCorrection() << " interval " << int(doc.CodeInterval()) << " buffered "
        << doc.Buffered() << " password [" << doc.Password() << "]\n";
    auto key = [&out](const vm::TMacroButton& k) {
        out << " func " << int(k.Func);
        for (int l = 0; l < vm::kLevelCount; ++l) {
            const vm::TMacros& m = k.Levels[l];
            // Empty levels are skipped, so a key without content prints only its function.
            if (vm::IsLevelEmpty(m))
                continue;
            out << " | L" << l << " [" << Printable(m.Codes[0]) << "] [" << Printable(m.Codes[1]) << "] r"
                << int(m.Repeat) << " c" << int(m.Click) << " [" << m.Note << "]";
        }
        out << "\n";
    };
    out << "card";
    key(doc.Card());
    // Entries appear in ForEach's visiting order, and tests compare whole Dump strings.
    doc.Cells().ForEach([&](int c, int r, const vm::TMacroButton& k) {
        out << "key " << c << "," << r;
        key(k);
    });
    doc.Notes().ForEach([&](int c, int r, const vm::TCellNote& n) {
        out << "note " << c << "," << r << " [" << n.Note << "] [" << n.Mark << "]\n";
    });
    doc.Groups().ForEach([&](int c, int r, const vm::TCellGroup& g) {
        out << "group " << c << "," << r << " " << int(g.Flags) << " m" << int(g.MasterColumn) << ","
            << int(g.MasterRow) << " " << int(g.Left) << "," << int(g.Top) << "-" << int(g.Right) << ","
            << int(g.Bottom) << "\n";
    });
    return out.str();
}

// Answers the password dialog from a list and writes down what it was asked.
class ScriptedPasswords : public vm::PasswordAsker {
public:
    explicit ScriptedPasswords(std::vector<vm::Cp1251String> answers = {})
        : mAnswers(std::move(answers))
    {
    }
    vm::Cp1251String AskPassword(const std::string& first, const std::string& second, int maxLength) override
    {
        // Joins the two texts and the length with '|', the exact form that tests match against.
        Asked.push_back(first + "|" + second + "|" + std::to_string(maxLength));
        return Pop();
    }
    vm::Cp1251String RepeatPassword(int maxLength) override
    {
        Asked.push_back("repeat|" + std::to_string(maxLength));
        return Pop();
    }
    std::vector<std::string> Asked;

private:
    // Answers go out front first; once the list runs out an empty string comes back, which the
    // password code treats as cancel.
    vm::Cp1251String Pop()
    {
        if (mAnswers.empty())
            return {};
        vm::Cp1251String answer = mAnswers.front();
        mAnswers.erase(mAnswers.begin());
        return answer;
    }
    std::vector<vm::Cp1251String> mAnswers;
};

// Answers every question the same way and writes down text and caption.
class ScriptedPrompter : public vm::Prompter {
public:
    explicit ScriptedPrompter(vm::PromptAnswer answer)
        : mAnswer(answer)
    {
    }
    vm::PromptAnswer Ask(const std::string& text, const std::string& caption, vm::PromptIcon icon,
                         vm::PromptButtons buttons) override
    {
        // Every question is recorded, whatever it asks, and all get the single answer set at
        // construction.
        Asked.push_back({text, caption, icon, buttons});
        return mAnswer;
    }
    struct Question {
        std::string Text, Caption;
        vm::PromptIcon Icon;
        vm::PromptButtons Buttons;
    };
    std::vector<Question> Asked;

private:
    vm::PromptAnswer mAnswer;
};

// Writes down status texts, visibility changes and the progress values.
class RecordingProgress : public vm::ProgressSink {
public:
    void SetStatusText(const std::string& text) override { Events.push_back("status " + text); }
    void SetProgressVisible(bool visible) override { Events.push_back(visible ? "show" : "hide"); }
    void SetProgress(int percent) override
    {
        Percents.push_back(percent);
        // A run of SetProgress calls becomes one "progress" event, while each value still goes
        // into Percents, so event-order checks do not depend on how many steps were reported.
        if (Events.empty() || Events.back() != "progress")
            Events.push_back("progress");
    }
    std::vector<std::string> Events;
    std::vector<int> Percents;
};
