/*
 * Gives a byte-at-a-time source over a file or a memory block. For a file, Next and AtEnd refill
 * mBuffer through Fill when it runs out; for memory, the whole data is the buffer and Fill always
 * returns false, because mFile is null.
 */
#include "core/model/byteinput.h"

#include "core/model/filepath.h"

#include <filesystem>
#include <system_error>

namespace vm {

ByteInput ByteInput::FromFile(const std::string& path)
{
    ByteInput input;
    const std::filesystem::path fsPath = PathFromUtf8(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(fsPath, error))
        return input;
    // The size is kept for progress and messages; reading ends on end of file, not on this count.
    const std::uintmax_t size = std::filesystem::file_size(fsPath, error);
    if (error)
        return input;
#ifdef _WIN32
    // A wide path on Windows keeps non-ANSI file names openable.
    std::FILE* file = _wfopen(fsPath.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(fsPath.c_str(), "rb");
#endif
    if (file == nullptr)
        return input;
    input.mFile.reset(file);
    input.mSize = size;
    input.mOpen = true;
    input.mBuffer.reserve(kBufferSize);
    return input;
}

ByteInput ByteInput::FromMemory(std::vector<std::uint8_t> data)
{
    ByteInput input;
    input.mSize = data.size();
    input.mBuffer = std::move(data);
    input.mOpen = true;
    return input;
}

bool ByteInput::Fill()
{
    if (!mFile || mFailed)
        return false;
    mBuffer.resize(kBufferSize);
    const std::size_t got = std::fread(mBuffer.data(), 1, kBufferSize, mFile.get());
    mBuffer.resize(got);
    mPos = 0;
    // A read of zero bytes is either end of file or an error; ferror tells them apart, and an
    // error ends the data.
    if (got == 0) {
        if (std::ferror(mFile.get()) != 0)
            mFailed = true;
        return false;
    }
    return true;
}

bool ByteInput::AtEnd()
{
    // Refills as a side effect, so Next needs no separate refill step.
    return mPos >= mBuffer.size() && !Fill();
}

bool ByteInput::Next(std::uint8_t& byte)
{
    if (AtEnd())
        return false;
    byte = mBuffer[mPos++];
    ++mConsumed;
    return true;
}

} // namespace vm
