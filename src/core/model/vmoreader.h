#pragma once

#include "core/model/byteinput.h"
#include "core/model/fileresult.h"

#include <cstdint>
#include <string>

namespace vm {

class ProgressSink;
class TVM2Document;

// Reads the rest of an older-format layout file (".vmo", version 1.5) into a new document after the
// user agreed to convert it. `input` stands after the two header bytes: `keyboardType` is byte 0,
// `version` byte 1. `path` goes into the FormatError text; `progress` may be null. Sets the layout
// properties and keys only: LoadFromFile then detaches the document from the file.
// A record in column 0xFF is the card reader's, whatever its row. A value out of range, a keyboard
// type other than 1..7 and a key record that would land outside the grid (or on the card cell
// 255, 255) are a FormatError; a file that stops inside its header, its
// key-kind table or a record is a FileError.
FileResult ReadOldFormat(TVM2Document& document, ByteInput& input, std::uint8_t keyboardType,
                         std::uint8_t version, const std::string& path, ProgressSink* progress);

} // namespace vm
