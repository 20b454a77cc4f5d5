/*
 * Serves a single test model through KbDesc, ignoring every model name passed in. Width and height
 * are the highest column and row index, so (2,1) gives a 3 x 2 matrix of 6 keys. GetRealKey
 * returns a cell's own contact, or the one `map` gives, and nothing outside the matrix.
 * ReadTranslateFile remembers its path and succeeds only while tableLoads is set and the requested
 * column and row equal those highest indices.
 */
#pragma once

// A model library with one model whose matrix, memory and check type a test chooses; device keys map to
// cells one to one unless a test gives its own map.
#include "core/shell/kbdesc.h"

#include <functional>
#include <map>

namespace vm::test {

class FakeKbDesc : public KbDesc {
public:
    FakeKbDesc(int w, int h, std::uint16_t size, int checkType) : mW(w), mH(h), mSize(size), mCheckType(checkType) {}

    void Initialization(std::string_view) override {}
    void Finalization() override {}
    std::string GetTitle(std::string_view) const override { return "Тест"; }
    std::string GetAbout(std::string_view) const override { return "тестовая модель"; }
    std::string GetText(std::string_view) const override { return "исполнение"; }
    int GetNumeration(std::string_view) const override { return numeration; }
    // The key count is (w + 1) * (h + 1), cut to one byte.
    std::uint8_t GetKeyCount(std::string_view) const override { return static_cast<std::uint8_t>((mW + 1) * (mH + 1)); }
    WidthHeight GetWidthHeight(std::string_view) const override { return {mW, mH}; }
    std::uint16_t GetSize(std::string_view) const override { return mSize; }
    int GetCheckType(std::string_view) const override { return mCheckType; }
    std::string GetTranslateFile(std::string_view) const override { return translateFile; }
    bool ReadTranslateFile(const std::string& path, int column, int row) override
    {
        lastTablePath = path;
        return tableLoads && column == mW && row == mH;
    }
    std::optional<RealKey> GetRealKey(int x, int y) const override
    {
        // Bounds are inclusive: x runs from 0 to w and y from 0 to h.
        if (x < 0 || x > mW || y < 0 || y > mH)
            return std::nullopt;
        const auto it = map.find({x, y});
        if (it != map.end())
            return it->second;
        return RealKey{x, y};
    }

    // Keyed by cell offset (x, y); an entry overrides the one-to-one contact of that cell.
    std::map<std::pair<int, int>, RealKey> map;
    int numeration = 0;
    std::string translateFile = "TEST.TAB";
    bool tableLoads = true;
    std::string lastTablePath;

private:
    int mW, mH;
    std::uint16_t mSize;
    int mCheckType;
};

} // namespace vm::test
