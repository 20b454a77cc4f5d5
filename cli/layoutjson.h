#pragma once

#include <QByteArray>

#include <string>

namespace vm {
class TVM2Document;
}

namespace vm::cli {

// A layout as JSON (UTF-8): the layout-wide properties, the password, the card record, then "Keys",
// "Notes" and "Groups" in column-major cell order. Code strings are upper-case hexadecimal pairs
// separated by single blanks; text is converted from the code page. The same document always gives
// the same text.
std::string LayoutToJson(const TVM2Document& document);

// Fills a new document from JSON of the same shape. A missing field takes its default; "Flags" of the
// groups are rebuilt from each group's rectangle and master. Anything the document cannot hold (wrong
// types, values out of range, text outside the code page, a cell named twice, overlapping groups,
// repeated bookmarks) is refused: false, with `error` saying where and what (UTF-8).
bool LayoutFromJson(const QByteArray& json, TVM2Document& document, std::string& error);

} // namespace vm::cli
