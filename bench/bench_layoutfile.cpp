// Saving and reading layouts of 1 000 to 64 000 distinct keys (four levels with codes and notes, notes
// repeating across cells): both should grow linearly with the used cells.
#include "core/model/tvm2document.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Fills cells column by column, 255 rows to a column, until `keys` keys are placed. For 1000 keys,
// columns 1 to 3 are full (765 keys) and column 4 gets rows 1 to 235. For 64000 keys, 250 full
// columns hold 63750 keys and column 251 gets 250 rows.
void FillLayout(vm::TVM2Document& doc, int keys)
{
    int made = 0;
    for (int c = 1; c <= 255 && made < keys; ++c) {
        for (int r = 1; r <= 255 && made < keys; ++r) {
            vm::KeyPtr key = vm::NewKey();
            key->Func = vm::kFuncMacro;
            for (int l = 0; l < vm::kLevelCount; ++l) {
                vm::TMacros& level = key->Levels[l];
                // The first code depends on the level, column and row, so no two keys are equal
                // and the writer finds no duplicate keys.
                level.Codes[0] = {char(0x10 + l), char(c), char(r), '\xF0', char(0x10 + l)};
                level.Codes[1] = "\xFF\x55\xF0\x12";
                level.Repeat = static_cast<std::uint8_t>(l & 1);
                level.Note = "Key " + std::to_string(c) + "/" + std::to_string(r) + " level " + std::to_string(l);
            }
            doc.PutKey(c, r, std::move(key));
            // The cell notes cycle through 97 texts (made % 97), so the notes repeat across cells
            // while the keys stay distinct.
            doc.PutNote(c, r, std::make_unique<vm::TCellNote>(vm::TCellNote{"note " + std::to_string(made % 97), ""}));
            ++made;
        }
    }
}

std::string BenchFile()
{
    // The process id in the name keeps two benchmark processes running at once from writing the
    // same file.
    return (std::filesystem::temp_directory_path() / ("vm_bench_layout_" + std::to_string(::getpid()) + ".vmd"))
        .string();
}

void BM_SaveLayout(benchmark::State& state)
{
    vm::TVM2Document doc;
    FillLayout(doc, static_cast<int>(state.range(0)));
    const std::string path = BenchFile();
    // Each iteration writes the whole layout over the same file.
    for (auto _ : state) {
        if (!doc.SaveToFile(path).IsOk())
            state.SkipWithError("save failed");
    }
    // The key count is the N against which the library fits the linear complexity.
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

void BM_ReadLayout(benchmark::State& state)
{
    vm::TVM2Document doc;
    FillLayout(doc, static_cast<int>(state.range(0)));
    const std::string path = BenchFile();
    // The file is written once before the loop, so only reading is timed.
    if (!doc.SaveToFile(path).IsOk())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        vm::TVM2Document back;
        if (!back.LoadFromFile(path).IsOk())
            state.SkipWithError("read failed");
        // The count is passed to DoNotOptimize so that the loaded document is used and the read is
        // not dropped.
        benchmark::DoNotOptimize(back.Cells().Count());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_SaveLayout)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadLayout)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
