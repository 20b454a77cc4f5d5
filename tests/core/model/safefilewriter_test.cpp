/*
 * Tests SafeFileWriter, which writes a byte vector to a path and on failure returns false with a
 * reason in the detail text. A free-space query can be injected, and the tests use it to check the
 * space needed before each block and for in-place growth. The tests also cover writing through a
 * symlink, new and empty files, and keeping permissions while replacing the file with a new inode.
 * They check that a read-only file is refused, and that a writable file is written in place in a
 * folder where no new file can be made. An injected access query makes runs as root follow the
 * permission bits set by each test.
 */
#include "core/model/safefilewriter.h"
#include "core/model/tvm2document.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vm;

namespace {

namespace fs = std::filesystem;

std::size_t FilesIn(const fs::path& folder)
{
    // Counts every kind of entry, folders included.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

// Root may write whatever the permission bits say. There the writer asks a query that reads the
// owner's write bit instead: the same decision, taken on the bits each test sets.
SafeFileWriter::WriteAccessQuery AccessAsTheBitsSay()
{
    // For other users an empty function is passed, as Writer also does for the free-space query.
    if (!RunsAsRoot())
        return {};
    return [](const fs::path& path) {
        std::error_code error;
        return (fs::status(path, error).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
}

SafeFileWriter Writer()
{
    // The first argument, the free-space query, is left empty.
    return SafeFileWriter({}, AccessAsTheBitsSay());
}

ino_t Inode(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The inode number tells whether the target was replaced by a new file or written over.
    return info.st_ino;
}

fs::perms Permissions(const std::string& path)
{
    // mask keeps the setuid, setgid and sticky bits as well, unlike perms::all.
    return fs::status(path).permissions() & fs::perms::mask;
}

// Gives a folder back its write permission when the test ends, so it can be removed.
struct LockedFolder {
    explicit LockedFolder(fs::path where) : path(std::move(where))
    {
        // Read and search stay allowed but write does not, so nothing can be created or renamed in
        // the folder; the destructor gives the owner full rights back.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                  | fs::perms::group_exec);
    }
    ~LockedFolder() { fs::permissions(path, fs::perms::owner_all); }
    fs::path path;
};

} // namespace

TEST(SafeFileWriter, FreeSpaceIsCheckedBeforeEveryBlockOnTheTargetsFileSystem)
{
    // Two full blocks plus 5 bytes, so the write takes three blocks.
    const std::size_t total = SafeFileWriter::kBlockSize * 2 + 5;
    struct Case {
        const char* name;
        std::uintmax_t free;   // before the first block; every block written uses its size
        bool written;
    };
    const Case cases[] = {
        {"exactly 100 left after the last block", total + 100, true},
        {"99 left after the last block", total + 99, false},
        {"99 left after the first block", SafeFileWriter::kBlockSize + 99, false},
        {"less than the block", 10, false},
    };
    const std::vector<std::uint8_t> old(777, 0x11);
    const std::vector<std::uint8_t> bytes(total, 0x22);
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string target = folder.File("target.vmd");
        TempFolder::Write(target, old);
        std::uintmax_t free = c.free;
        std::vector<std::filesystem::path> asked;
        // Each call returns the current value and then takes one block off it, as if every block
        // written used up its size. In the "99 left" case the third query returns 5 + 99, while
        // the last 5-byte block needs 100 to spare.
        SafeFileWriter writer([&](const std::filesystem::path& where) -> std::optional<std::uintmax_t> {
            asked.push_back(where);
            const std::uintmax_t now = free;
            // min keeps the unsigned counter from wrapping below zero.
            free -= std::min<std::uintmax_t>(free, SafeFileWriter::kBlockSize);
            return now;
        });
        std::string detail;
        EXPECT_EQ(writer.Write(target, bytes, detail), c.written) << c.name;
        EXPECT_EQ(TempFolder::Read(target), c.written ? bytes : old) << c.name;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << c.name;
        ASSERT_FALSE(asked.empty());
        // The first query names the target's folder, not the file itself.
        EXPECT_EQ(asked.front(), folder.Path()) << c.name;
        if (!c.written) {
            EXPECT_NE(detail.find("free space"), std::string::npos) << c.name;
        }
    }
}

TEST(SafeFileWriter, WritesThroughALinkIntoTheFileItPointsTo)
{
    TempFolder folder;
    const std::string real = folder.File("real.vmd");
    const std::string link = folder.File("link.vmd");
    TempFolder::Write(real, {1, 2, 3});
    // The link must stay a link while the file it points to gets the new bytes.
    std::filesystem::create_symlink(real, link);
    std::string detail;
    ASSERT_TRUE(SafeFileWriter().Write(link, {4, 5}, detail)) << detail;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::Read(real), (std::vector<std::uint8_t>{4, 5}));
}

TEST(SafeFileWriter, ANewFileAndAnEmptyOne)
{
    TempFolder folder;
    std::string detail;
    ASSERT_TRUE(SafeFileWriter().Write(folder.File("new.vmd"), {9}, detail)) << detail;
    EXPECT_EQ(TempFolder::Read(folder.File("new.vmd")), std::vector<std::uint8_t>{9});
    // An empty vector is a valid write and leaves an empty file.
    ASSERT_TRUE(SafeFileWriter().Write(folder.File("new.vmd"), {}, detail)) << detail;
    EXPECT_TRUE(TempFolder::Read(folder.File("new.vmd")).empty());
}

TEST(SafeFileWriter, TheReplacedFileKeepsItsPermissions)
{
    using P = fs::perms;
    const P modes[] = {P::owner_read | P::owner_write,
                       P::owner_read | P::owner_write | P::group_read,
                       P::owner_all | P::group_read | P::others_read};
    for (const P mode : modes) {
        TempFolder folder;
        const std::string target = folder.File("kept.vmd");
        TempFolder::Write(target, {1});
        fs::permissions(target, mode);
        const ino_t before = Inode(target);
        std::string detail;
        ASSERT_TRUE(Writer().Write(target, {2, 3}, detail)) << detail;
        EXPECT_EQ(TempFolder::Read(target), (std::vector<std::uint8_t>{2, 3}));
        EXPECT_EQ(Permissions(target), mode) << int(mode);
        // A different inode with the same mode means the replacement file had its permissions
        // copied from the old one.
        EXPECT_NE(Inode(target), before) << "replaced by a new file, not written over";
    }
}

TEST(SafeFileWriter, AReadOnlyFileIsNotReplaced)
{
    TempFolder folder;
    const std::string target = folder.File("readonly.vmd");
    const std::vector<std::uint8_t> old{7, 7, 7};
    TempFolder::Write(target, old);
    // With no owner write bit the write is refused, and "read-only" in the detail names the cause.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    std::string detail;
    EXPECT_FALSE(Writer().Write(target, {1, 2}, detail));
    EXPECT_NE(detail.find("read-only"), std::string::npos) << detail;
    EXPECT_EQ(TempFolder::Read(target), old);
    EXPECT_EQ(Permissions(target), fs::perms::owner_read | fs::perms::group_read);
    // No temporary file may be left behind after a refusal.
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(SafeFileWriter, AWritableFileInAFolderClosedToNewFilesIsWrittenInPlace)
{
    TempFolder folder;
    const std::string target = folder.File("inplace.vmd");
    TempFolder::Write(target, std::vector<std::uint8_t>(50, 0x11));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const ino_t before = Inode(target);
    // The folder is locked only after the target exists, so the writer cannot make a replacement
    // file and must write over the target.
    LockedFolder locked(folder.Path());

    std::string detail;
    ASSERT_TRUE(Writer().Write(target, {4, 5, 6}, detail)) << detail;
    EXPECT_EQ(TempFolder::Read(target), (std::vector<std::uint8_t>{4, 5, 6}));
    // Writing in place keeps the inode, and with it the permissions.
    EXPECT_EQ(Inode(target), before) << "the same file, written over";
    EXPECT_EQ(Permissions(target), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);

    // A new file cannot be made there at all.
    EXPECT_FALSE(Writer().Write(folder.File("new.vmd"), {1}, detail));
    EXPECT_FALSE(fs::exists(folder.File("new.vmd")));
}

TEST(SafeFileWriter, InPlaceTheSpaceForAllBytesIsCheckedBeforeTheFileIsTouched)
{
    TempFolder folder;
    const std::string target = folder.File("full.vmd");
    const std::vector<std::uint8_t> old(1000, 0x11);
    TempFolder::Write(target, old);
    LockedFolder locked(folder.Path());
    struct Case { std::size_t size; std::uintmax_t free; bool written; };
    // Only the growth over the old 1000 bytes needs room, with 100 bytes to spare.
    const Case cases[] = {{1500, 599, false}, {1500, 600, true}, {900, 100, true}, {900, 99, false}};
    for (const Case& c : cases) {
        // Restoring the old bytes works even in the locked folder, since the file itself stays
        // writable.
        TempFolder::Write(target, old);
        SafeFileWriter writer([&](const fs::path&) { return std::optional<std::uintmax_t>(c.free); },
                              AccessAsTheBitsSay());
        const std::vector<std::uint8_t> bytes(c.size, 0x22);
        std::string detail;
        EXPECT_EQ(writer.Write(target, bytes, detail), c.written) << c.size << " " << c.free;
        EXPECT_EQ(TempFolder::Read(target), c.written ? bytes : old) << c.size << " " << c.free;
    }
}

TEST(SafeFileWriter, SavingALayoutOverAReadOnlyFileIsAWriteError)
{
    // Root can write a read-only file, so the refusal cannot be seen through SaveToFile there.
    if (RunsAsRoot())
        GTEST_SKIP() << "root may write a read-only file, so saving over one succeeds; the refusal itself "
                        "is tested above through the access query";
    TempFolder folder;
    const std::string target = folder.File("readonly.vmd");
    const std::vector<std::uint8_t> old{0xFF, 0x52};
    TempFolder::Write(target, old);
    fs::permissions(target, fs::perms::owner_read);
    TVM2Document doc;
    doc.SetLanguage(1);
    EXPECT_EQ(doc.SaveToFile(target).Outcome, FileOutcome::WriteError);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(TempFolder::Read(target), old);
}
