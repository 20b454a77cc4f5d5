/*
 * Reads the keyboard's memory back and compares it with the image that was sent. ReadMemoryBack
 * fetches 8-byte blocks from address 0, retries each block and stops at the first one that never
 * arrives whole. FirstDifference finds the first mismatching address, whether the read was whole
 * or not. VerifyMessage turns that address into the warning shown before the memory is cleared.
 */
#include "core/device/memoryreadback.h"

#include "core/device/devicelibrary.h"

#include <algorithm>
#include <cstdio>

namespace vm {

namespace {

constexpr std::size_t kReadBlock = 8;

} // namespace

MemoryReadback ReadMemoryBack(DeviceLibrary& library, std::uint16_t deviceId, int checkType, std::size_t size,
                              int attempts, const std::function<void(int attempt)>& onRetry)
{
    // Answer packets: check type 0 carries the device number before the 8 bytes, the others do not.
    const std::size_t length = checkType == 0 ? 15 : 13;
    const std::size_t dataAt = checkType == 0 ? 5 : 3;
    MemoryReadback result;
    for (std::size_t address = 0; address < size; address += kReadBlock) {
        bool read = false;
        for (int attempt = 1; attempt <= attempts && !read; ++attempt) {
            DeviceBytes answer;
            library.RAZE_ReadDataFromKeyboard(deviceId, static_cast<std::uint16_t>(address), answer);
            // A block counts only at the exact packet length and with a non-zero check-sum result.
            // Anything else is one failed attempt.
            if (answer.size() == length && library.RAZE_CheckSumm(answer) != 0) {
                result.Bytes.insert(result.Bytes.end(), answer.begin() + static_cast<long>(dataAt),
                                    answer.begin() + static_cast<long>(dataAt + kReadBlock));
                read = true;
            } else if (onRetry) {
                onRetry(attempt);
            }
        }
        // The bytes of the blocks before FailedAddress stay in Bytes, and Complete stays false.
        if (!read) {
            result.FailedAddress = address;
            return result;
        }
    }
    // Whole blocks may overshoot the request: 145 bytes are read as 19 blocks, which is 152 bytes,
    // and cut back to 145.
    result.Bytes.resize(size);
    result.Complete = true;
    return result;
}

std::optional<std::size_t> FirstDifference(const DeviceImage& written, const DeviceImage& stored)
{
    // The scan stops at the shorter range. A stored image that is shorter leaves w short of the
    // end, so its missing bytes differ. Extra stored bytes past the written ones are not compared.
    const auto [w, s] = std::mismatch(written.begin(), written.end(), stored.begin(), stored.end());
    if (w == written.end())
        return std::nullopt;
    return static_cast<std::size_t>(w - written.begin());
}

std::string VerifyMessage(std::size_t address, bool unreadable)
{
    char hex[16];
    // At least four upper-case hex digits, so 64 becomes "0x0040".
    std::snprintf(hex, sizeof hex, "0x%04zX", address);
    return std::string(unreadable ? "Записанные данные не удалось прочитать для проверки (адрес "
                                  : "Данные в памяти устройства отличаются от записанных (адрес ")
        + hex + "). Память устройства будет очищена.";
}

} // namespace vm
