#pragma once

#include "core/shell/decodingtable.h"
#include "core/shell/kbdesc.h"
#include "core/shell/modelcatalog.h"

#include <optional>
#include <string>
#include <vector>

namespace vm {

// The model library over the data files shipped in the program folder: the
// model list "DEVICES.TYP" and the decoding tables it names.
class FileKbDesc : public KbDesc {
public:
    static constexpr const char* kModelListFile = "DEVICES.TYP";

    // exePath: the program folder with its trailing separator.
    explicit FileKbDesc(std::string exePath);

    void Initialization(std::string_view product) override;
    void Finalization() override;

    std::string GetTitle(std::string_view model) const override;
    std::string GetAbout(std::string_view model) const override;
    std::string GetText(std::string_view model) const override;
    int GetNumeration(std::string_view model) const override;
    std::uint8_t GetKeyCount(std::string_view model) const override;
    WidthHeight GetWidthHeight(std::string_view model) const override;
    std::uint16_t GetSize(std::string_view model) const override;
    int GetCheckType(std::string_view model) const override;
    std::string GetTranslateFile(std::string_view model) const override;

    bool ReadTranslateFile(const std::string& path, int column, int row) override;
    std::optional<RealKey> GetRealKey(int x, int y) const override;
    std::string ModelProblem(std::string_view model) const override;

    // What Initialization found: the models, and the faults of the model list
    // (each "DEVICES.TYP, строка N: ..." or a file error), for the user.
    const ModelCatalog& catalog() const { return mCatalog; }
    // False when the model list could not be read at all.
    bool modelListRead() const { return mListRead; }
    const std::vector<std::string>& problems() const { return mProblems; }
    // Why the last ReadTranslateFile failed; empty after a success.
    const std::string& translateFileError() const { return mTableError; }

private:
    const KeyboardModel* find(std::string_view model) const { return mCatalog.find(model); }

    std::string mExePath;
    ModelCatalog mCatalog;
    bool mListRead = false;
    std::vector<std::string> mProblems;
    std::optional<DecodingTable> mTable;
    std::string mTableError;
};

// The whole file, or nothing with the reason (Russian) in `error`. Files larger
// than maxBytes are refused: the program's data files are small.
std::optional<std::string> readSmallTextFile(const std::string& path, std::size_t maxBytes, std::string& error);

} // namespace vm
