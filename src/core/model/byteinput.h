#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vm {

// Bytes of a layout file, read one at a time through a 10 240-byte buffer, or bytes in memory.
// It knows how many bytes were consumed and how many the data holds, for progress and for errors.
class ByteInput {
public:
    static constexpr std::size_t kBufferSize = 10240;

    // Reads the file at a UTF-8 path; IsOpen() tells whether it could be opened.
    static ByteInput FromFile(const std::string& path);
    static ByteInput FromMemory(std::vector<std::uint8_t> data);

    ByteInput(ByteInput&&) noexcept = default;
    ByteInput& operator=(ByteInput&&) noexcept = default;

    bool IsOpen() const { return mOpen; }
    // The next byte; false at the end of the data or when reading failed (then Failed() is true).
    bool Next(std::uint8_t& byte);
    // True when no byte is left (a read error also ends the data).
    bool AtEnd();
    bool Failed() const { return mFailed; }
    std::uint64_t Consumed() const { return mConsumed; }
    std::uint64_t Size() const { return mSize; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    ByteInput() = default;
    bool Fill();

    std::unique_ptr<std::FILE, FileCloser> mFile;
    std::vector<std::uint8_t> mBuffer;
    std::size_t mPos = 0;
    std::uint64_t mConsumed = 0;
    std::uint64_t mSize = 0;
    bool mOpen = false;
    bool mFailed = false;
};

} // namespace vm
