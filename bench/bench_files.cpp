// Saving and reading layout files of 1 000, 10 000 and 64 000 distinct keys: both must grow in
// proportion to the used cells (the duplicate search of the writer is hashed, not a scan per record).
// Reading a layout from JSON, as the import does, for 6 400 and 64 000 keys: 64 000 may take at most
// twelve times as long as 6 400.
#include "core/model/layoutjson.h"
#include "core/model/tvm2document.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Keys with four programmed levels each, all different, in column-major cells; every key has a note.
std::unique_ptr<vm::TVM2Document> MakeLayout(int keys)
{
    // Cell i goes to column i / kGridSize + 1 and row i % kGridSize + 1, so i = 0 lands in column
    // 1, row 1, and i = kGridSize starts column 2.
    auto doc = std::make_unique<vm::TVM2Document>();
    for (int i = 0; i < keys; ++i) {
        const int column = i / vm::kGridSize + 1;
        const int row = i % vm::kGridSize + 1;
        vm::KeyPtr key = vm::NewKey();
        key->Func = vm::kFuncMacro;
        for (int level = 0; level < vm::kLevelCount; ++level) {
            vm::TMacros& m = key->Levels[level];
            // The low byte of i, the next byte and the level make each first code unique. For i =
            // 300 these bytes are 44, 1 and the level. For up to 64 000 keys, i >> 8 is at most
            // 249.
            const char id[] = {static_cast<char>(i & 0xFF), static_cast<char>(i >> 8), static_cast<char>(level)};
            m.Codes[0] = std::string("\x12\x1C\xF0\x1C\xF0\x12", 6) + std::string(id, 3);
            m.Codes[1] = std::string("\xFF\x5A\xE0\xF0\x6B", 5);
            // Repeat alternates 0, 1, 0, 1 over the levels, so both values occur in every key.
            m.Repeat = level & 1;
            m.Click = static_cast<std::uint8_t>(level);
            m.Note = "key " + std::to_string(i) + " level " + std::to_string(level);
        }
        doc->PutKey(column, row, std::move(key));
        // Each note text carries i, so the notes differ from cell to cell as well.
        doc->PutNote(column, row, std::make_unique<vm::TCellNote>(vm::TCellNote{"note " + std::to_string(i), ""}));
    }
    return doc;
}

std::string TempPath(const char* name)
{
    // The process id in the name keeps two benchmark processes running at once from sharing a
    // file.
    return (std::filesystem::temp_directory_path() / (std::string("vm_bench_") + std::to_string(::getpid()) + name))
        .string();
}

void BM_SaveLayout(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const auto doc = MakeLayout(keys);
    const std::string path = TempPath("_save.vmd");
    for (auto _ : state) {
        // The same file is written over in every iteration.
        if (!doc->SaveToFile(path).IsOk())
            state.SkipWithError("save failed");
    }
    // The key count is the N for the linear complexity fit.
    state.SetComplexityN(keys);
    // The size comes from the file left by the last iteration's save.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    // An iteration-invariant rate counts keys per second; kInvert turns it into seconds per key.
    state.counters["per_key"] = benchmark::Counter(keys, benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

void BM_ReadLayout(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string path = TempPath("_read.vmd");
    // The file is saved once before the loop, so only loading is timed.
    if (!MakeLayout(keys)->SaveToFile(path).IsOk()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        vm::TVM2Document doc;
        // The cell count must match `keys`, which confirms that every key read back as a used
        // cell.
        if (!doc.LoadFromFile(path).IsOk() || doc.Cells().Count() != static_cast<std::size_t>(keys))
            state.SkipWithError("read failed");
    }
    state.SetComplexityN(keys);
    state.counters["per_key"] = benchmark::Counter(keys, benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

void BM_LayoutFromJson(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    // The JSON text is produced once outside the loop, so only LayoutFromJson is timed.
    const std::string json = vm::LayoutToJson(*MakeLayout(keys));
    for (auto _ : state) {
        vm::TVM2Document doc;
        std::string error;
        if (!vm::LayoutFromJson(json, doc, error) || doc.Cells().Count() != static_cast<std::size_t>(keys))
            state.SkipWithError("import failed");
    }
    state.SetComplexityN(keys);
    state.counters["json_bytes"] = static_cast<double>(json.size());
    state.counters["per_key"] = benchmark::Counter(keys, benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}

// Three sizes, each ten times or more the last, give the oN fit enough spread to show whether
// saving stays linear.
BENCHMARK(BM_SaveLayout)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadLayout)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LayoutFromJson)->Arg(6400)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

// Provides main, which initialises the library and runs the registered benchmarks.
BENCHMARK_MAIN();
