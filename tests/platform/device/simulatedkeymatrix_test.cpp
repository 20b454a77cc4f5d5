// Key presses on the simulated keyboard run its program over its memory and reach the hook in set 1.
#include "platform/device/simulatedkeymatrix.h"

#include "core/device/devicemessages.h"
#include "core/device/scancodereceiver.h"
#include "core/model/tvm2document.h"
#include "core/shell/filekbdesc.h"
#include "platform/device/simulatedkeyboard.h"
#include "testkeys.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vm;

namespace {

// Folder that holds the models' description files, handed to FileKbDesc and joined with each
// model's translate file name.
const std::string kProgramDir = VM_SOURCE_DIR "/data/";

class Receiver : public ScanCodeReceiver {
public:
    // Records every byte the hook delivers in order, so one vector can be compared with the whole
    // expected stream.
    void scanCodeReceived(std::uint8_t code) override { codes.push_back(code); }
    std::vector<std::uint8_t> codes;
};

class KeyMatrixTest : public ::testing::Test {
protected:
    KeyMatrixTest() : models(kProgramDir) { models.Initialization("Vormatic"); }

    // Model 12 (4 x 3) holding A / Shift-A on key 0,0 and a switch one level up on key 1,0.
    void program(bool withImage = true)
    {
        // forModel returns an optional, dereferenced here, so model "12" must exist in the program
        // data or the test fails.
        SimulatedKeyboardState state = *SimulatedKeyboardState::forModel(models, "12", 5, 2, 7);
        if (withImage) {
            TVM2Document doc;
            doc.SetMaxLevel(1);
            // Document cells count from 1 while presses name matrix positions from 0, so cell 1,1
            // answers the press "0,0" and cell 2,1 answers "1,0".
            doc.PutKey(1, 1, test::MacroKey({{"\x1C", "\xF0\x1C"}, {"\x12\x1C", "\xF0\x1C\xF0\x12"}}));
            doc.PutKey(2, 1, test::FunctionKey(1));
            const KbDesc::WidthHeight wh = models.GetWidthHeight("12");
            // The model's translate file is read for its column and row counts before the device
            // image is built from the document.
            models.ReadTranslateFile(kProgramDir + models.GetTranslateFile("12"), wh.column, wh.row);
            const DeviceImage image = BuildDeviceImage(&doc, models, "12", 5, false, GridRect{}, GroupIgnore);
            // The image goes to the start of the keyboard's memory and DataSize records its
            // length; without an image the memory stays as forModel left it.
            std::copy(image.begin(), image.end(), state.Memory.begin());
            state.Info.DataSize = static_cast<std::uint16_t>(image.size());
            state.Info.CodeInterval = 3;
        }
        // setState answers with an empty string on success, which the assertion relies on.
        ASSERT_EQ(keyboard.setState(state), "");
    }

    void hook()
    {
        // Init must succeed before the receiver is attached and the hook chooses set 1; press
        // results below reach the receiver only after these three calls.
        ASSERT_TRUE(keyboard.RAZE_Init(0));
        keyboard.RAZE_SetControlHandle(&receiver);
        keyboard.RAZE_HookKeyboard(kHookScanCodeSet1);
    }

    std::string press(SimulatedKeyMatrix& matrix, const char* text)
    {
        std::string error;
        // The event text is parsed and run in one step; the returned line is what the test
        // compares, and the parse error buffer is reused for the run's error.
        const std::string line = matrix.run(*ParseFirmwareEvent(text, error), error);
        EXPECT_EQ(error, "") << text;
        return line;
    }

    FileKbDesc models;
    QTemporaryDir dir;
    // Declared after dir, so the temporary folder exists when its path is used here; swapping the
    // two members would hand the keyboard an invalid folder.
    SimulatedKeyboard keyboard{dir.filePath("kbd.state")};
    Receiver receiver;
};

} // namespace

TEST_F(KeyMatrixTest, PressesReachTheHookInSetOne)
{
    program();
    hook();
    SimulatedKeyMatrix matrix(keyboard, models);
    ASSERT_EQ(matrix.load(), "");
    EXPECT_EQ(press(matrix, "0,0"), "1C F0 1C");
    // The level switch sends no bytes, so the next press of 0,0 plays the key's level 1 (Shift-A)
    // macro.
    EXPECT_EQ(press(matrix, "1,0"), "level 1");
    EXPECT_EQ(press(matrix, "0,0"), "12 1C F0 1C F0 12");
    // The hook receives set 1 bytes, 2 for the first press and 4 for the second, fewer than the 3
    // and 6 bytes in the reported lines.
    EXPECT_EQ(receiver.codes, (std::vector<std::uint8_t>{0x1E, 0x9E, 0x2A, 0x1E, 0x9E, 0xAA}));
    // The interval of the information record spaces the bytes: 3 steps of 1.6 ms.
    EXPECT_EQ(matrix.firmware()->Now(), 9 * 4'800);
}

// Each case must fail at load with a given reason and leave no firmware, so a later press yields
// an empty line and no error.
TEST_F(KeyMatrixTest, AKeyboardThatCannotRunSendsNothing)
{
    struct Case {
        const char* Name;
        bool Connected;
        bool Image;
        const char* Faults;
        std::string Why;
    };
    const Case cases[] = {
        {"no keyboard", false, false, "", devicetext::kNotConnected},
        {"absent", true, true, "absent", devicetext::kNotConnected},
        {"empty memory", true, false, "", devicetext::kMemoryEmpty},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's state file from leaking into the next.
        QTemporaryDir here;
        SimulatedKeyboard other(here.filePath("kbd.state"));
        if (c.Connected) {
            SimulatedKeyboardState state = *SimulatedKeyboardState::forModel(models, "12", 5, 2, 7);
            if (c.Image) {
                // A one-byte image, so in the "absent" case only the fault can keep the program
                // from running.
                state.Memory[0] = 1;
                state.Info.DataSize = 1;
            }
            ASSERT_EQ(other.setState(state), "");
        }
        std::string error;
        // An empty fault text parses to no faults, which leaves the first and third cases'
        // failures to a missing state and empty memory.
        other.setFaults(*SimulatedFaults::parse(c.Faults, error));
        SimulatedKeyMatrix matrix(other, models);
        EXPECT_EQ(matrix.load(), c.Why) << c.Name;
        EXPECT_EQ(matrix.firmware(), nullptr) << c.Name;
        EXPECT_EQ(press(matrix, "0,0"), "") << c.Name;
    }

    // Pulled out after loading: the program still runs, but nothing reaches the computer.
    program();
    hook();
    SimulatedKeyMatrix matrix(keyboard, models);
    ASSERT_EQ(matrix.load(), "");
    std::string error;
    // The fault is set only after a successful load, so the firmware exists and runs but its bytes
    // never reach the receiver.
    keyboard.setFaults(*SimulatedFaults::parse("absent", error));
    press(matrix, "0,0");
    EXPECT_TRUE(receiver.codes.empty());
}
