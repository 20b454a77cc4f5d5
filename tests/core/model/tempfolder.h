/*
 * Gives each test its own folder under the system temp path, named from the suite, the test and
 * the process id, and removes it with the object. The constructor reads current_test_info, so an
 * object can only be made while a test is running. The static Write and Read helpers move raw
 * bytes to and from files.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A private folder for one test, removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        mPath = std::filesystem::temp_directory_path()
            / ("vm_model_" + std::string(info->test_suite_name()) + "_" + info->name() + "_"
               + std::to_string(::getpid()));
        // Clears anything left under the same name by an earlier run before the folder is created.
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() { std::filesystem::remove_all(mPath); }

    std::string File(const std::string& name) const { return (mPath / name).string(); }
    const std::filesystem::path& Path() const { return mPath; }

    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path mPath;
};
