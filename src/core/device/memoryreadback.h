#pragma once

// Reading the keyboard's memory back, block by block, the way the upload does: the download's check that
// what the keyboard stored is what was sent.
#include "core/device/deviceimage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vm {

class DeviceLibrary;

struct MemoryReadback {
    DeviceImage Bytes;           // as many bytes as asked for when the read succeeded
    bool Complete = false;       // false: the block at FailedAddress never arrived whole
    std::size_t FailedAddress = 0;
};

// Reads `size` bytes from address 0 in blocks of 8, each block tried up to `attempts` times; `onRetry`
// hears each failed attempt (its number). Scanning must be off, as for the upload.
MemoryReadback ReadMemoryBack(DeviceLibrary& library, std::uint16_t deviceId, int checkType, std::size_t size,
                              int attempts, const std::function<void(int attempt)>& onRetry);

// The first address at which `stored` differs from `written` (a missing byte counts as different);
// nothing when they are the same.
std::optional<std::size_t> FirstDifference(const DeviceImage& written, const DeviceImage& stored);

// "Данные в памяти устройства отличаются от записанных (адрес 0x0040). Память устройства будет очищена."
std::string VerifyMessage(std::size_t address, bool unreadable);

} // namespace vm
