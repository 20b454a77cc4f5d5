// The largest keyboard (22 x 8 keys, 32 KiB) filled to a third of its memory: compiling the image, reading
// it back, and a whole download and upload through the simulated keyboard on a clean and on a lossy line.
#include "core/device/deviceimage.h"
#include "core/device/deviceimageparser.h"
#include "core/device/deviceoperation.h"
#include "core/device/treadthread.h"
#include "core/device/twritethread.h"
#include "core/model/tvm2document.h"
#include "core/shell/prompter.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/simulatedkeyboard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const char* const kModel = "176";

// The model list and decoding tables are copied next to the executables.
std::string programDir()
{
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

class YesPrompter : public vm::Prompter {
public:
    vm::PromptAnswer Ask(const std::string&, const std::string&, vm::PromptIcon, vm::PromptButtons) override
    {
        return vm::PromptAnswer::Yes;
    }
};

void FillLayout(vm::TVM2Document& doc)
{
    doc.SetMaxLevel(3);
    for (int c = 1; c <= 22; ++c) {
        for (int r = 1; r <= 8; ++r) {
            vm::KeyPtr key = vm::NewKey();
            key->Func = vm::kFuncMacro;
            for (int l = 0; l < vm::kLevelCount; ++l) {
                key->Levels[l].Codes[0] = std::string(6, static_cast<char>(0x10 + c + l));
                key->Levels[l].Codes[1] = std::string(6, static_cast<char>(0x30 + r));
                key->Levels[l].Click = static_cast<std::uint8_t>(l);
            }
            doc.PutKey(c, r, std::move(key));
        }
    }
}

struct Setup {
    Setup() : models(programDir())
    {
        models.Initialization("Vormatic");
        const auto wh = models.GetWidthHeight(kModel);
        models.ReadTranslateFile(programDir() + models.GetTranslateFile(kModel), wh.column, wh.row);
        FillLayout(document);
    }
    vm::FileKbDesc models;
    vm::TVM2Document document;
};

void BM_BuildImage(benchmark::State& state)
{
    Setup s;
    std::size_t size = 0;
    for (auto _ : state) {
        const vm::DeviceImage image = vm::BuildDeviceImage(&s.document, s.models, kModel, 1, false, {}, 0);
        size = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BuildImage)->Unit(benchmark::kMicrosecond);

void BM_ParseImage(benchmark::State& state)
{
    Setup s;
    const vm::DeviceImage image = vm::BuildDeviceImage(&s.document, s.models, kModel, 1, false, {}, 0);
    for (auto _ : state) {
        vm::TVM2Document target;
        benchmark::DoNotOptimize(vm::ParseDeviceImage(std::span(image).first(image.size() - 1), target, s.models,
                                                      kModel, {}));
    }
}
BENCHMARK(BM_ParseImage)->Unit(benchmark::kMicrosecond);

// arg 0: clean line; arg 1: a tenth of the frames lost and a twentieth damaged, either way.
void BM_DownloadUpload(benchmark::State& state)
{
    Setup s;
    QTemporaryDir dir;
    vm::SimulatedKeyboard keyboard(dir.filePath("kbd.state"));
    keyboard.setState(vm::SimulatedKeyboardState::fresh(176, 1, 32768, 1, 1, 0));
    std::string error;
    keyboard.setFaults(*vm::SimulatedFaults::parse(state.range(0) ? "loss=0.1,corrupt=0.05,seed=3" : "", error));
    YesPrompter yes;
    int restarts = 0;
    for (auto _ : state) {
        for (vm::DeviceMode mode : {vm::DeviceMode::Download, vm::DeviceMode::Upload}) {
            // On the lossy line an operation now and then gives up, as it would with a real keyboard:
            // the user starts it again.
            bool done = false;
            for (int attempt = 0; attempt < 20 && !done; ++attempt) {
                vm::TVM2Document target;
                vm::DeviceOperation operation(keyboard, s.models, programDir(), {}, &yes, nullptr);
                vm::GridRect selection{1, 1, 1, 1};
                auto worker
                    = operation.Prepare(mode, mode == vm::DeviceMode::Download ? &s.document : &target, selection);
                if (worker) {
                    worker->Execute();
                    done = worker->Outcome() == vm::DeviceOutcome::Done;
                }
                restarts += done ? 0 : 1;
            }
            if (!done) {
                state.SkipWithError("the transfer failed twenty times");
                return;
            }
        }
    }
    state.counters["restarts"] = benchmark::Counter(static_cast<double>(restarts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DownloadUpload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
