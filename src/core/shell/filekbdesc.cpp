/*
 * Implements the model library over files in the program folder. Initialization reads the model
 * list into a ModelCatalog and turns either its parse problems or the read failure into user
 * messages. The Get* queries look the model up in that catalog and fall back to empty or zero
 * values. ReadTranslateFile loads one decoding table, which stays until the next load or
 * Finalization, and GetRealKey answers from it. ModelProblem explains a failure from whichever set
 * of faults applies.
 */
#include "core/shell/filekbdesc.h"

#include <filesystem>
#include <fstream>

namespace vm {

namespace {

// The 1 << 20 byte cap passed as maxBytes for both the model list and the decoding tables.
constexpr std::size_t kMaxDataFile = 1 << 20;

} // namespace

std::optional<std::string> readSmallTextFile(const std::string& path, std::size_t maxBytes, std::string& error)
{
    std::error_code ec;
    std::ifstream in;
    // Opening only regular files means a directory or missing path leaves the stream closed and
    // gets the same cannot-open message; a failed status check only sets ec.
    if (std::filesystem::is_regular_file(path, ec))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        error = "не удается открыть файл " + path;
        return std::nullopt;
    }
    std::string data;
    char buffer[4096];
    // A short final read sets failbit but still has gcount > 0, so the last partial block is
    // appended before the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
        // The limit is checked after each block, so reading stops at most one 4096-byte block past
        // maxBytes.
        if (data.size() > maxBytes) {
            error = "файл " + path + " слишком велик";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = "ошибка чтения файла " + path;
        return std::nullopt;
    }
    return data;
}

FileKbDesc::FileKbDesc(std::string exePath)
    : mExePath(std::move(exePath))
{
}

void FileKbDesc::Initialization(std::string_view)
{
    mProblems.clear();
    // Reset first so a repeated call keeps nothing from the previous list; the product name is
    // ignored.
    mListRead = false;
    std::string error;
    std::optional<std::string> text = readSmallTextFile(mExePath + kModelListFile, kMaxDataFile, error);
    if (!text) {
        // An unreadable list leaves an empty catalog, so every model is unknown and ModelProblem
        // reports this error.
        mCatalog = ModelCatalog();
        mProblems.push_back(error);
        return;
    }
    mCatalog = ModelCatalog::parse(*text);
    mListRead = true;
    for (const ModelCatalog::Problem& p : mCatalog.problems())
        mProblems.push_back(std::string(kModelListFile) + (p.line > 0 ? ", строка " + std::to_string(p.line) : "") +
                            ": " + p.message);
}

void FileKbDesc::Finalization()
{
    mTable.reset();
}

std::string FileKbDesc::GetTitle(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->title : std::string();
}

std::string FileKbDesc::GetAbout(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->about : std::string();
}

std::string FileKbDesc::GetText(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->text : std::string();
}

int FileKbDesc::GetNumeration(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->numeration : -1;
}

std::uint8_t FileKbDesc::GetKeyCount(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? static_cast<std::uint8_t>(m->keyCount) : 0;
}

KbDesc::WidthHeight FileKbDesc::GetWidthHeight(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    // The catalog holds counts while the interface wants highest indices, so 8 columns and 16 rows
    // give W 7, H 15.
    return m ? WidthHeight {m->columns - 1, m->rows - 1} : WidthHeight {};
}

std::uint16_t FileKbDesc::GetSize(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->size : 0;
}

int FileKbDesc::GetCheckType(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->checkType : 0;
}

std::string FileKbDesc::GetTranslateFile(std::string_view model) const
{
    const KeyboardModel* m = find(model);
    return m ? m->translateFile : std::string();
}

bool FileKbDesc::ReadTranslateFile(const std::string& path, int column, int row)
{
    // Dropped first, so any failure below leaves no table loaded and GetRealKey returns nothing.
    mTable.reset();
    std::string error;
    std::optional<std::string> text = readSmallTextFile(path, kMaxDataFile, error);
    if (!text) {
        mTableError = error;
        return false;
    }
    DecodingTable::Result result = DecodingTable::parse(*text, column, row);
    if (!result.table) {
        // The parse error already carries its line number; the path is put in front for the user.
        mTableError = path + ", " + result.error;
        return false;
    }
    mTable = std::move(result.table);
    mTableError.clear();
    return true;
}

std::optional<KbDesc::RealKey> FileKbDesc::GetRealKey(int x, int y) const
{
    return mTable ? mTable->realKey(x, y) : std::nullopt;
}

std::string FileKbDesc::ModelProblem(std::string_view model) const
{
    // For a known model only the decoding-table error applies; it is empty after a successful load
    // or when no load was tried.
    if (find(model) != nullptr)
        return mTableError;
    // The model may be one of the sections the list lost to its faults. A message box holds a few lines:
    // the rest are counted.
    constexpr std::size_t kShown = 10;
    std::string text;
    for (std::size_t i = 0; i < mProblems.size() && i < kShown; ++i)
        text += (text.empty() ? "" : "\n") + mProblems[i];
    // With 14 problems, the first 10 are listed and the text ends with a count of the other 4.
    if (mProblems.size() > kShown)
        text += "\n(и еще " + std::to_string(mProblems.size() - kShown) + ")";
    return text;
}

} // namespace vm
