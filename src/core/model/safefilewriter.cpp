/*
 * Writes a byte buffer to a file without destroying the previous version. It writes a uniquely
 * named temporary file beside the target, checks free space before each block, syncs and closes
 * it, copies the target's permissions, and then renames it over the target. It falls back to
 * truncating and rewriting the target in place when no file can be created in the folder but the
 * target itself is writable. The free-space and write-access checks are injectable callables.
 */
#include "core/model/safefilewriter.h"

#include "core/model/filepath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vm {

namespace fs = std::filesystem;

namespace {

std::optional<std::uintmax_t> FileSystemFreeSpace(const fs::path& folder)
{
    std::error_code error;
    const fs::space_info info = fs::space(folder, error);
    // An unknown free space gives nothing, and callers then skip the space check.
    if (error)
        return std::nullopt;
    return info.available;
}

bool UserMayWrite(const fs::path& path)
{
#ifdef _WIN32
    return _waccess(path.c_str(), 2) == 0;
#else
    return ::access(path.c_str(), W_OK) == 0;
#endif
}

std::FILE* CreateNewFile(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    // The x in "wbx" makes opening fail if the file already exists, so a temporary file can never
    // take over someone else's file.
    return std::fopen(path.c_str(), "wbx");
#endif
}

bool SyncToDisk(std::FILE* file)
{
    // The C buffer must reach the operating system before the sync call can push the data to disk.
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

// A new file beside the target that no one else uses; nothing when none can be created, with the
// reason in errno.
std::FILE* CreateTemporary(const fs::path& target, fs::path& tempPath)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name += target.filename().string();
        name += '.';
        // Names such as ".layout.vm2.42.tmp" have a number from 0 to 999999. A name collision
        // (EEXIST) tries another number, up to 100 times. Any other error stops at once, leaving
        // its reason in errno.
        name += std::to_string(random() % 1000000);
        name += ".tmp";
        const fs::path candidate = target.parent_path() / name;
        if (std::FILE* file = CreateNewFile(candidate)) {
            tempPath = candidate;
            return file;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

SafeFileWriter::SafeFileWriter(FreeSpaceQuery freeSpace, WriteAccessQuery mayWrite)
    : mFreeSpace(freeSpace ? std::move(freeSpace) : FreeSpaceQuery(FileSystemFreeSpace))
    , mMayWrite(mayWrite ? std::move(mayWrite) : WriteAccessQuery(UserMayWrite))
{
}

bool SafeFileWriter::Write(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string& detail) const
{
    std::error_code error;
    fs::path target = PathFromUtf8(path);
    // Saving through a link replaces the file it points to, not the link.
    if (fs::is_symlink(target, error)) {
        // weakly_canonical follows the link, so the rename below replaces the file it points to
        // rather than the link.
        target = fs::weakly_canonical(target, error);
        if (error) {
            detail = "cannot resolve the link " + path;
            return false;
        }
    }
    if (target.filename().empty() || fs::is_directory(target, error)) {
        detail = "not a file name: " + path;
        return false;
    }
    if (target.parent_path().empty())
        target = fs::path(".") / target;
    const fs::path folder = target.parent_path();

    // Renaming over a read-only file would succeed where writing it would not: refuse, as the user
    // may not change that file.
    const bool exists = fs::exists(target, error);
    if (exists && !mMayWrite(target)) {
        detail = "the file is read-only: " + target.string();
        return false;
    }
    // Replacing a file takes a new entry in its folder. Where the folder forbids that but the file
    // itself may be written, writing it in place is the only way to save at all.
    if (!mMayWrite(folder)) {
        if (exists)
            return WriteInPlace(target, bytes, detail);
        detail = "cannot create a file in " + folder.string();
        return false;
    }

    fs::path tempPath;
    std::FILE* file = CreateTemporary(target, tempPath);
    if (file == nullptr) {
        // Being refused creation in the folder is treated like a folder without write access.
        // Other errors fail.
        if (exists && (errno == EACCES || errno == EPERM))
            return WriteInPlace(target, bytes, detail);
        detail = "cannot create a file in " + folder.string();
        return false;
    }
    // Closes the temporary file if it is still open, removes it, and records why. Every failure
    // after creation goes through here.
    auto fail = [&](std::string why) {
        if (file != nullptr)
            std::fclose(file);
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        detail = std::move(why);
        return false;
    };

    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlockSize) {
        const std::size_t count = std::min(kBlockSize, bytes.size() - offset);
        const std::optional<std::uintmax_t> free = mFreeSpace(folder);
        // The check covers each block rather than the whole file. With a block of 10240 and 10300
        // bytes free, only 60 bytes would remain, which is below kMinFreeSpace, so the write
        // fails.
        if (free && (*free < count || *free - count < kMinFreeSpace))
            return fail("not enough free space in " + folder.string());
        if (std::fwrite(bytes.data() + offset, 1, count, file) != count)
            return fail("cannot write " + tempPath.string());
    }
    if (!SyncToDisk(file))
        return fail("cannot flush " + tempPath.string());
    const int closed = std::fclose(file);
    // The pointer is cleared so that fail does not close the file a second time.
    file = nullptr;
    if (closed != 0)
        return fail("cannot close " + tempPath.string());

    if (fs::exists(target, error)) {
        // The target's permissions are copied onto the temporary file first, so the renamed file
        // keeps them. A failure to read them is not treated as an error.
        const fs::perms perms = fs::status(target, error).permissions();
        if (!error)
            fs::permissions(tempPath, perms, error);
    }
    fs::rename(tempPath, target, error);
    if (error)
        return fail("cannot replace " + target.string() + ": " + error.message());
    return true;
}

bool SafeFileWriter::WriteInPlace(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                                  std::string& detail) const
{
    // Once the file is opened its old content is gone, so all of the space is checked first.
    std::error_code error;
    const std::uintmax_t oldSize = fs::file_size(target, error);
    // Only the growth needs free space. An old size of 5000 and a new one of 12000 need 7000
    // bytes. If the old size is unknown, all of the new size is counted.
    std::uintmax_t growth = bytes.size();
    if (!error)
        growth = oldSize < bytes.size() ? bytes.size() - oldSize : 0;
    const fs::path folder = target.parent_path();
    const std::optional<std::uintmax_t> free = mFreeSpace(folder);
    if (free && (*free < growth || *free - growth < kMinFreeSpace)) {
        detail = "not enough free space in " + folder.string();
        return false;
    }
#ifdef _WIN32
    std::FILE* file = _wfopen(target.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(target.c_str(), "wb");
#endif
    if (file == nullptr) {
        detail = "cannot write " + target.string();
        return false;
    }
    // An empty buffer counts as written, so fwrite is not called with its data pointer.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool synced = written && SyncToDisk(file);
    // The file is closed even after a failed write or sync.
    const bool closed = std::fclose(file) == 0;
    if (!written || !synced || !closed) {
        detail = "cannot write " + target.string() + " in place; it may be incomplete";
        return false;
    }
    return true;
}

} // namespace vm
