#pragma once

// A layout that exercises every part of a device image, and what the keyboard gives back of it: shared
// by the transfer tests over the simulated keyboard and over the loaded device library.
#include "core/model/tvm2document.h"

#include <memory>
#include <string>

namespace vm::test {

// A layout over the whole key matrix: macros on all levels, level switches, empty cells and a card record.
inline void fillLayout(TVM2Document& doc, int columns, int rows)
{
    doc.SetMaxLevel(3);
    doc.SetCardTracks(0x05);
    doc.SetLanguage(2);
    doc.SetCodeInterval(7);
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            if ((c * r) % 7 == 3)
                continue;
            KeyPtr key = NewKey();
            if ((c + r) % 5 == 0) {
                key->Func = static_cast<std::uint8_t>(1 + (c + r) % 10);
            } else {
                key->Func = kFuncMacro;
            }
            for (int l = 0; l < 4; ++l) {
                const char code = static_cast<char>(0x10 + (c * 8 + r + l * 3) % 0x60);
                key->Levels[l].Codes = {std::string(1 + (c + l) % 3, code), std::string("\xF0") + code};
                key->Levels[l].Repeat = static_cast<std::uint8_t>((c + l) % 2);
                key->Levels[l].Click = static_cast<std::uint8_t>((r + l) % 7);
                key->Levels[l].Note = "заметка";
            }
            doc.PutKey(c, r, std::move(key));
        }
    }
    TMacroButton card;
    for (int t = 0; t < 4; ++t) {
        card.Levels[t].Codes = {std::string(1, static_cast<char>(0x20 + t)), "\x5A"};
        card.Levels[t].Click = 3;
    }
    doc.PutCard(card);
}

// What the keyboard gives back of a layout's key.
inline std::unique_ptr<TMacroButton> expectedBack(const TMacroButton* key)
{
    if (!key)
        return nullptr;
    auto back = std::make_unique<TMacroButton>(*key);
    for (TMacros& level : back->Levels) {
        level.Note.clear();
        if (back->Func != kFuncMacro) {
            level.Codes = {};
            level.Repeat = 0;
        }
    }
    return back;
}

} // namespace vm::test
