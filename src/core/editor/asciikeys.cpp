/*
 * Maps a printable ASCII character to the US key that types it, by a linear search of one fixed
 * table. Each entry pairs a key's unshifted and shifted character with its set 2 make code, and
 * the result's Shift flag says which of the two faces matched.
 */
#include "core/editor/asciikeys.h"

#include <array>
#include <string_view>

namespace vm {

namespace {

// Each key's unshifted and shifted character, by its set 2 make code.
struct KeyFace {
    char Plain;
    char Shifted;
    std::uint8_t Set2;
};

constexpr std::array<KeyFace, 48> kFaces = {{
    {'`', '~', 0x0E}, {'1', '!', 0x16}, {'2', '@', 0x1E}, {'3', '#', 0x26}, {'4', '$', 0x25}, {'5', '%', 0x2E},
    {'6', '^', 0x36}, {'7', '&', 0x3D}, {'8', '*', 0x3E}, {'9', '(', 0x46}, {'0', ')', 0x45}, {'-', '_', 0x4E},
    {'=', '+', 0x55}, {'q', 'Q', 0x15}, {'w', 'W', 0x1D}, {'e', 'E', 0x24}, {'r', 'R', 0x2D}, {'t', 'T', 0x2C},
    {'y', 'Y', 0x35}, {'u', 'U', 0x3C}, {'i', 'I', 0x43}, {'o', 'O', 0x44}, {'p', 'P', 0x4D}, {'[', '{', 0x54},
    {']', '}', 0x5B}, {'\\', '|', 0x5D}, {'a', 'A', 0x1C}, {'s', 'S', 0x1B}, {'d', 'D', 0x23}, {'f', 'F', 0x2B},
    {'g', 'G', 0x34}, {'h', 'H', 0x33}, {'j', 'J', 0x3B}, {'k', 'K', 0x42}, {'l', 'L', 0x4B}, {';', ':', 0x4C},
    {'\'', '"', 0x52}, {'z', 'Z', 0x1A}, {'x', 'X', 0x22}, {'c', 'C', 0x21}, {'v', 'V', 0x2A}, {'b', 'B', 0x32},
    {'n', 'N', 0x31}, {'m', 'M', 0x3A}, {',', '<', 0x41}, {'.', '>', 0x49}, {'/', '?', 0x4A}, {' ', ' ', 0x29},
}};

} // namespace

std::optional<AsciiKey> KeyOfAscii(char c)
{
    for (const KeyFace& face : kFaces) {
        if (face.Plain == c)
            return AsciiKey{face.Set2, false};
        // The plain face is tested first, so the space bar, whose two faces are both ' ', comes
        // back without Shift.
        if (face.Shifted == c)
            return AsciiKey{face.Set2, true};
    }
    // Reached for any character on no face, e.g. '\n'.
    return std::nullopt;
}

} // namespace vm
