// Painting the visible part of a layout whose every cell is programmed on all four levels, in both
// detail levels, into an image the size of a large layout window.
#include "core/model/tvm2document.h"
#include "ui/editor/tvm2grid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<vm::TVM2Document> fullLayout()
{
    auto document = std::make_unique<vm::TVM2Document>();
    for (int column = 1; column <= vm::kGridSize; ++column) {
        for (int row = 1; row <= vm::kGridSize; ++row) {
            vm::KeyPtr key = vm::NewKey();
            key->Func = 0;
            for (auto& level : key->Levels) {
                // Shift + "A", then "B", with a pause: text on every line of a high-detail cell.
                level.Codes[0] = std::string("\x12\x1C\xF0\x1C\xF0\x12\xFF\x52\x32\xF0\x32", 11);
                level.Codes[1] = std::string("\xF0\x1C", 2);
            }
            document->PutKey(column, row, std::move(key));
        }
    }
    return document;
}

void paintVisibleGrid(benchmark::State& state)
{
    const auto document = fullLayout();
    vm::TVM2Grid grid;
    grid.SetDocument(document.get());
    grid.resize(1280, 800);
    grid.SetDetail(static_cast<int>(state.range(0)));
    grid.SetViewLevel(1);
    grid.SelectRange(3, 3, 8, 6);
    grid.show();
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const int cells = (grid.LastVisibleColumn() - grid.LeftColumn() + 1) * (grid.LastVisibleRow() - grid.TopRow() + 1);
    state.counters["cells"] = cells;
    grid.SetDocument(nullptr);
}

} // namespace

BENCHMARK(paintVisibleGrid)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
