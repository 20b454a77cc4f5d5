#pragma once

#include <cstdint>

namespace vm {

// Bits of TCellGroup::Flags.
inline constexpr std::uint8_t kGroupLeftEdge = 0x01;
inline constexpr std::uint8_t kGroupTopEdge = 0x02;
inline constexpr std::uint8_t kGroupRightEdge = 0x04;
inline constexpr std::uint8_t kGroupBottomEdge = 0x08;
inline constexpr std::uint8_t kGroupMember = 0x10;
inline constexpr std::uint8_t kGroupMaster = 0x20;

// Group membership of one cell: all zero when the cell is not grouped. Every cell of a group
// holds the same master and rectangle; the flags differ by the cell's place in the rectangle.
struct TCellGroup {
    std::uint8_t Flags = 0;
    std::uint8_t MasterColumn = 0;
    std::uint8_t MasterRow = 0;
    std::uint8_t Left = 0;
    std::uint8_t Top = 0;
    std::uint8_t Right = 0;
    std::uint8_t Bottom = 0;

    bool IsZero() const { return *this == TCellGroup{}; }
    bool operator==(const TCellGroup&) const = default;
};

} // namespace vm
