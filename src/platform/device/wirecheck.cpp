/*
 * Builds and checks the trailing check bytes of frames. sum16 adds bytes into 32 bits and keeps
 * the low 16 bits, and sum8 keeps only the low 8 of that. appendCheck and checkIntact apply these
 * per check type, and checkLength gives the count of trailing check bytes. The information answer
 * has its own check, one whose bytes add up to a fixed total.
 */
#include "platform/device/wirecheck.h"

namespace vm::wire {

namespace {

std::uint16_t sum16(const DeviceBytes& bytes, std::size_t count)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::uint8_t sum8(const DeviceBytes& bytes, std::size_t count)
{
    return static_cast<std::uint8_t>(sum16(bytes, count) & 0xFF);
}

} // namespace

std::size_t checkLength(std::uint8_t checkType)
{
    switch (checkType) {
    case 0:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}

bool appendCheck(DeviceBytes& frame, std::uint8_t checkType)
{
    if (checkType == 0) {
        // Example: body 01 02 sums to 0x0003, whose complement 0xFFFC is appended as FC FF.
        const std::uint16_t check = static_cast<std::uint16_t>(~sum16(frame, frame.size()));
        frame.push_back(static_cast<std::uint8_t>(check & 0xFF));
        frame.push_back(static_cast<std::uint8_t>(check >> 8));
        return true;
    }
    if (checkType == 1) {
        // Example: a sum of 0x03 appends 0xFD; a sum of 0 gives 0x100, which the cast turns into
        // 0.
        frame.push_back(static_cast<std::uint8_t>(0x100 - sum8(frame, frame.size())));
        return true;
    }
    return false;
}

bool checkIntact(const DeviceBytes& frame, std::uint8_t checkType)
{
    const std::size_t length = checkLength(checkType);
    // The frame needs at least one body byte besides the check; an unsupported type is never
    // intact.
    if (length == 0 || frame.size() <= length)
        return false;
    const std::size_t body = frame.size() - length;
    if (checkType == 0) {
        const std::uint16_t check = static_cast<std::uint16_t>(frame[body] | (frame[body + 1] << 8));
        return static_cast<std::uint16_t>(~sum16(frame, body)) == check;
    }
    // Only type 1 reaches here; with its check byte the whole frame adds up to 0 modulo 256.
    return sum8(frame, frame.size()) == 0;
}

std::uint8_t infoCheckByte(const DeviceBytes& firstSeven)
{
    // Reads exactly seven bytes, so the argument must hold at least seven; the result makes all
    // eight add to kInfoCheckTotal modulo 256.
    return static_cast<std::uint8_t>(kInfoCheckTotal - sum8(firstSeven, 7));
}

bool infoCheckIntact(const DeviceBytes& answer)
{
    return answer.size() == kInformationAnswerLength && sum8(answer, answer.size()) == kInfoCheckTotal;
}

} // namespace vm::wire
