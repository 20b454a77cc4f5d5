#pragma once

#include <string>
#include <string_view>

namespace vm {

class TVM2Document;

// A layout as JSON text (UTF-8): the layout-wide properties, the password, the card record, then
// "Keys", "Notes" and "Groups" in column-major cell order. Code strings are upper-case hexadecimal
// pairs separated by single blanks; text is converted from the code page. The same document always
// gives the same text. The format is described in docs/layout-json.md.
std::string LayoutToJson(const TVM2Document& document);

// Fills a new document from JSON of the same shape; what LayoutToJson writes always reads back. A
// missing field takes its default; "Flags" of the groups are rebuilt from each group's rectangle and
// master; a key without content (function 0 or 11, every level empty) is not stored. Bookmarks may
// repeat, as in layout files. Anything the document cannot hold (wrong types, values out of range,
// text outside the code page, a cell named twice, overlapping groups) is refused: false, with
// `error` saying where and what (UTF-8). Time and memory grow in proportion to the text.
bool LayoutFromJson(std::string_view json, TVM2Document& document, std::string& error);

} // namespace vm
