// SaveUndo and Undo on layouts from 10 programmed keys to a full 254 x 254 grid: the time grows
// with the keys in use, and an almost empty layout costs almost nothing.
#include "core/model/tvm2document.h"
#include "core/model/undo.h"

#include <benchmark/benchmark.h>

namespace {

// `count` macro keys spread over the grid, each with press and release codes on two levels.
void Fill(vm::TVM2Document& doc, int count)
{
    constexpr int kSide = 254;
    const long total = static_cast<long>(kSide) * kSide;
    for (int i = 0; i < count; ++i) {
        const long cell = static_cast<long>(i) * total / count;
        vm::KeyPtr key = vm::NewKey();
        key->Func = vm::kFuncMacro;
        key->Levels[0].Codes[0] = "\x1c";
        key->Levels[0].Codes[1] = "\xf0\x1c";
        key->Levels[2].Codes[0] = "\x12\x1c\xf0\x1c\xf0\x12";
        doc.PutKey(static_cast<int>(cell / kSide) + 1, static_cast<int>(cell % kSide) + 1, std::move(key));
    }
}

void BM_SaveUndo(benchmark::State& state)
{
    vm::TVM2Document doc;
    Fill(doc, static_cast<int>(state.range(0)));
    vm::SaveUndo(doc, "вставку");
    for (auto _ : state)
        vm::SaveUndo(doc, "вставку");
    state.SetComplexityN(state.range(0));
}

void BM_Undo(benchmark::State& state)
{
    vm::TVM2Document doc;
    Fill(doc, static_cast<int>(state.range(0)));
    vm::SaveUndo(doc, "вставку");
    for (auto _ : state)
        vm::Undo(doc);
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SaveUndo)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(254 * 254)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(254 * 254)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
