#pragma once

#include "core/model/tcellclipboard.h"
#include "core/model/tcellrect.h"
#include "core/model/tvm2document.h"
#include "core/shell/busycursor.h"
#include "core/shell/documentview.h"
#include "core/shell/prompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

// Layouts in tests are written as text, one key per ';'-separated entry:
//   "3,1 f0 0:a 1:b/c; 4,1 f4"
// is a macro key at (3, 1) whose level 0 presses "a" and whose level 1 presses "b" and releases "c",
// and a key with function 4 at (4, 1). Codes are plain letters here: the edits never look at them.
// Repeat, click and level note show as "r1", "c3", "n=text" after the level's codes.

inline vm::TMacroButton ParseKey(std::istringstream& in)
{
    vm::TMacroButton key;
    std::string token;
    in >> token;
    key.Func = static_cast<std::uint8_t>(std::stoi(token.substr(1)));
    while (in >> token) {
        const int level = token[0] - '0';
        const std::string codes = token.substr(2);
        const auto slash = codes.find('/');
        key.Levels[level].Codes[0] = codes.substr(0, slash);
        if (slash != std::string::npos)
            key.Levels[level].Codes[1] = codes.substr(slash + 1);
    }
    return key;
}

// Stores the keys described by `layout` (raw, without the edit rules).
inline void Load(vm::TVM2Document& doc, const std::string& layout)
{
    std::istringstream entries(layout);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        std::istringstream in(entry);
        std::string cell;
        if (!(in >> cell))
            continue;
        const auto comma = cell.find(',');
        const int column = std::stoi(cell.substr(0, comma));
        const int row = std::stoi(cell.substr(comma + 1));
        doc.PutKey(column, row, std::make_unique<vm::TMacroButton>(ParseKey(in)));
    }
}

inline vm::KeyPtr Key(const std::string& text)
{
    std::istringstream in(text);
    return std::make_unique<vm::TMacroButton>(ParseKey(in));
}

inline std::string Describe(const vm::TMacroButton& key)
{
    std::string out = "f" + std::to_string(key.Func);
    for (int level = 0; level < vm::kLevelCount; ++level) {
        const vm::TMacros& m = key.Levels[level];
        if (vm::IsLevelEmpty(m))
            continue;
        out += " " + std::to_string(level) + ":" + m.Codes[0];
        if (!m.Codes[1].empty())
            out += "/" + m.Codes[1];
        if (m.Repeat != 0)
            out += " r" + std::to_string(m.Repeat);
        if (m.Click != 0)
            out += " c" + std::to_string(m.Click);
        if (!m.Note.empty())
            out += " n=" + m.Note;
    }
    return out;
}

// Every key of a cell table in the notation of Load, column-major.
inline std::string Dump(const vm::TCellTable<vm::TMacroButton>& cells)
{
    std::string out;
    cells.ForEach([&out](int column, int row, const vm::TMacroButton& key) {
        if (!out.empty())
            out += "; ";
        out += std::to_string(column) + "," + std::to_string(row) + " " + Describe(key);
    });
    return out;
}

inline std::string Dump(const vm::TVM2Document& doc) { return Dump(doc.Cells()); }

// Every note record as "c,r note|mark", column-major.
inline std::string DumpNotes(const vm::TVM2Document& doc)
{
    std::string out;
    doc.Notes().ForEach([&out](int column, int row, const vm::TCellNote& note) {
        if (!out.empty())
            out += "; ";
        out += std::to_string(column) + "," + std::to_string(row) + " " + note.Note + "|" + note.Mark;
    });
    return out;
}

// A view that writes down every notification.
class RecordingView : public vm::DocumentView {
public:
    void RepaintAll() override { Events.push_back("repaint"); }
    void PastedBlock(int columns, int rows) override
    {
        Events.push_back("pasted " + std::to_string(columns) + "x" + std::to_string(rows));
    }
    void ColumnsRowsChanged() override { Events.push_back("columns/rows"); }
    void UndoDone() override { Events.push_back("undo"); }
    void RepaintGroup(int, int, int, int) override { Events.push_back("group"); }

    std::vector<std::string> Events;
};

// Answers questions from a script and writes down what was asked; a question beyond the script
// fails the test.
class ScriptedPrompter : public vm::Prompter {
public:
    struct Question {
        std::string Text;
        std::string Caption;
        vm::PromptIcon Icon;
        vm::PromptButtons Buttons;
    };

    vm::PromptAnswer Ask(const std::string& text, const std::string& caption, vm::PromptIcon icon,
                         vm::PromptButtons buttons) override
    {
        Asked.push_back({text, caption, icon, buttons});
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return vm::RefusingAnswer(buttons);
        }
        const vm::PromptAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<vm::PromptAnswer> Answers;
    std::vector<Question> Asked;
};

// Counts the hourglass; Depth must be back at 0 after every operation.
class CountingCursor : public vm::BusyCursor {
public:
    void BeginBusy() override
    {
        ++Depth;
        ++Shown;
    }
    void EndBusy() override { --Depth; }

    int Depth = 0;
    int Shown = 0;
};

// A document wired to a recording view, a scripted prompter and a counting cursor, and a private
// clipboard.
class EditTest : public ::testing::Test {
protected:
    EditTest()
    {
        doc.SetGrid(&view);
        doc.SetPrompter(&prompter);
        doc.SetBusyCursor(&cursor);
    }
    ~EditTest() override
    {
        EXPECT_EQ(cursor.Depth, 0) << "hourglass left on";
        EXPECT_TRUE(prompter.Answers.empty()) << "a scripted answer was not used";
    }

    // The document goes first on the way out: it still shows the hourglass while it releases.
    RecordingView view;
    ScriptedPrompter prompter;
    CountingCursor cursor;
    vm::TCellClipboard clipboard;
    vm::TVM2Document doc;
};

inline vm::TCellRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
