#include "core/model/safefilewriter.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

std::size_t FilesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(SafeFileWriter, FreeSpaceIsCheckedBeforeEveryBlockOnTheTargetsFileSystem)
{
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
        SafeFileWriter writer([&](const std::filesystem::path& where) -> std::optional<std::uintmax_t> {
            asked.push_back(where);
            const std::uintmax_t now = free;
            free -= std::min<std::uintmax_t>(free, SafeFileWriter::kBlockSize);
            return now;
        });
        std::string detail;
        EXPECT_EQ(writer.Write(target, bytes, detail), c.written) << c.name;
        EXPECT_EQ(TempFolder::Read(target), c.written ? bytes : old) << c.name;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << c.name;
        ASSERT_FALSE(asked.empty());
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
    ASSERT_TRUE(SafeFileWriter().Write(folder.File("new.vmd"), {}, detail)) << detail;
    EXPECT_TRUE(TempFolder::Read(folder.File("new.vmd")).empty());
}
