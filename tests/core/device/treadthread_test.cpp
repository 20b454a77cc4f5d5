/*
 * Tests turning a device memory image back into a layout, and the TReadThread worker that fetches
 * that image from the device. fillLayout builds a small source layout, and imageOf packs it with
 * BuildDeviceImage. Either ParseDeviceImage or TReadThread must then rebuild it in a second
 * document. ReadFixture copies the image into the fake library's memory and describes it through a
 * DeviceDataInfo. Each worker test then changes only the info, the fake's failure counters or the
 * worker's stop flag before run(). The checks cover round trips at both check types, the options
 * that decide what survives, each failure with its prompts, undo, and stopping during a retry.
 */
#include "core/device/treadthread.h"

#include "core/device/deviceimageparser.h"
#include "core/device/deviceoperation.h"
#include "core/device/devicemessages.h"
#include "core/model/tvm2document.h"
#include "core/model/undo.h"
#include "fakedevicelibrary.h"
#include "fakekbdesc.h"
#include "recordingview.h"

#include <gtest/gtest.h>

using namespace vm;
using namespace vm::test;

namespace {

// Builds a macro key in which each listed level gets a press code in the first slot and the same
// code prefixed with byte 0xF0 in the second. repeat and click are narrowed to uint8_t, so values
// above 255 would wrap.
KeyPtr macroKey(std::initializer_list<std::pair<int, std::string>> levels, int repeat = 0, int click = 0)
{
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    for (const auto& [level, press] : levels) {
        key->Levels[level].Codes = {press, "\xF0" + press};
        key->Levels[level].Repeat = static_cast<std::uint8_t>(repeat);
        key->Levels[level].Click = static_cast<std::uint8_t>(click);
    }
    return key;
}

// A layout for a 2 x 2 keyboard with a macro, a level switch and a card record.
void fillLayout(TVM2Document& doc)
{
    // MaxLevel 1 makes levels 0 and 1 the loaded ones. Level 3 of the macro at (1,1) is therefore
    // there to show what the image leaves out.
    doc.SetMaxLevel(1);
    doc.SetCardTracks(0x03);
    doc.PutKey(1, 1, macroKey({{0, "\x1C"}, {1, "\x32"}, {3, "\x21"}}, 1, 2));
    // The note shows that notes are not carried by the image; the round-trip test clears it from
    // the expected level before comparing.
    doc.GetKey(1, 1)->Levels[0].Note = "примечание";
    KeyPtr shift = NewKey();
    // Func 8 is the level switch of the comment above. Its Repeat of 1 is set so the round trip
    // can show that a switch's autorepeat is not restored, while its click is.
    shift->Func = 8;
    shift->Levels[0].Repeat = 1;
    shift->Levels[0].Click = 1;
    doc.PutKey(2, 2, std::move(shift));
    TMacroButton card;
    card.Levels[0].Codes = {"\x3B", "\x5A"};
    card.Levels[0].Click = 3;
    doc.PutCard(card);
}

DeviceImage imageOf(const TVM2Document& doc, const KbDesc& models)
{
    // Model "7" and id 5 match the configuration ReadFixture gives the worker. The last byte of
    // the result is the CRC over everything before it: the parse tests cut it off, and the
    // parse-error case recomputes it with ImageCrc.
    return BuildDeviceImage(&doc, models, "7", 5, false, GridRect{}, GroupIgnore);
}

// Wires a TReadThread to the fakes and loads the device memory with the image of fillLayout, so a
// successful read reproduces source in target. The worker is given references and addresses of
// library, models, prompter and view. It is declared last, so all of them are constructed before
// it.
struct ReadFixture {
    explicit ReadFixture(int checkType = 0) : models(1, 1, 2048, checkType), library(2048, checkType),
                                              worker(library, models, &prompter, &view)
    {
        fillLayout(source);
        const DeviceImage image = imageOf(source, models);
        // DataSize tells the worker how many bytes to fetch. The size case shows that 2049, one
        // past the models' 2048, is refused before anything is read.
        std::copy(image.begin(), image.end(), library.memory.begin());
        info.DataSize = static_cast<std::uint16_t>(image.size());
        info.ProgrammerMajor = 2;
        info.ProgrammerMinor = 5;
        // These four record settings are what the upload test expects to find copied into target
        // once the read succeeds.
        info.Language = 1;
        info.CodeInterval = 9;
        info.LockCorrection = 1;
        info.Buffered = 0;
        TKeyboardConfiguration c;
        c.DeviceModel = "7";
        c.DeviceId = 5;
        worker.SetConfiguration(c);
        worker.SetDocument(&target);
        DeviceOptions options;
        // UploadInCard lets the card record and the card tracks come back along with the keys.
        options.UploadInCard = true;
        worker.SetOptions(options);
    }
    void run()
    {
        // SetInfo is called here rather than in the constructor, so a failure case can edit info
        // after construction and still have its change reach the worker.
        worker.SetInfo(info);
        worker.Execute();
    }

    FakeKbDesc models;
    FakeDeviceLibrary library;
    RecordingView view;
    ScriptedPrompter prompter;
    TVM2Document source, target;
    DeviceDataInfo info;
    TReadThread worker;
};

} // namespace

TEST(ParseDeviceImage, RoundTripGivesBackKeysFunctionsRepeatAndClick)
{
    // The models and the image are built with the same check type, so each parse reads an image
    // written for that type.
    for (int checkType : {0, 1}) {
        FakeKbDesc models(1, 1, 2048, checkType);
        TVM2Document source;
        fillLayout(source);
        const DeviceImage image = imageOf(source, models);
        TVM2Document target;
        DeviceImageParseOptions options;
        options.UploadInCard = true;
        // The image is handed over without its last byte, the CRC, so the parser sees only the
        // layout data.
        ASSERT_TRUE(ParseDeviceImage(std::span(image).first(image.size() - 1), target, models, "7", options));
        EXPECT_EQ(target.MaxLevel(), 1);
        EXPECT_EQ(target.CardTracks(), 0x03);
        const TMacroButton* macro = target.GetKey(1, 1);
        ASSERT_NE(macro, nullptr);
        EXPECT_EQ(macro->Func, kFuncMacro);
        for (int l : {0, 1}) {
            TMacros expected = source.GetKey(1, 1)->Levels[l];
            expected.Note.clear();                         // notes stay in the layout file
            EXPECT_EQ(macro->Levels[l], expected) << checkType << " level " << l;
        }
        EXPECT_EQ(macro->Levels[3], TMacros()) << "levels above MaxLevel do not come back";
        const TMacroButton* shift = target.GetKey(2, 2);
        ASSERT_NE(shift, nullptr);
        EXPECT_EQ(shift->Func, 8);
        EXPECT_EQ(shift->Levels[0].Click, 1);
        EXPECT_EQ(shift->Levels[0].Repeat, 0) << "a switch's autorepeat does not come back";
        // The switch had no codes, so its level 0 comes back with an empty press string.
        EXPECT_TRUE(shift->Levels[0].Codes[0].empty());
        // (1,2) held nothing in the source, so no key is created there.
        EXPECT_EQ(target.GetKey(1, 2), nullptr);
        EXPECT_EQ(target.Card().Levels[0], source.Card().Levels[0]);
    }
}

TEST(ParseDeviceImage, EmptyKeysCardSettingAndOldClickValues)
{
    FakeKbDesc models(1, 1, 2048, 1);
    TVM2Document source;
    fillLayout(source);
    source.GetKey(1, 1)->Levels[1].Click = 7;
    source.GetKey(1, 1)->Levels[1].Repeat = 0;   // 7 with autorepeat would be 0x0F, the EmptyRecord's flags
    const DeviceImage image = imageOf(source, models);
    const auto data = std::span(image).first(image.size() - 1);

    // The two option sets differ in every field. With version 14, a click of 7 comes back as 6,
    // while version 25 keeps 7. Only with IgnoreEmptyKeys does the key at (2,1) survive an empty
    // device key.
    struct Case { bool ignoreEmpty; bool inCard; int version; bool keptCell; int click; };
    for (const Case c : {Case{true, false, 25, true, 7}, Case{false, true, 14, false, 6}}) {
        TVM2Document target;
        target.PutKey(2, 1, macroKey({{0, "\x15"}}));          // device key (1,0) is empty
        TMacroButton card;
        card.Levels[3].Codes[0] = "\x45";
        target.PutCard(card);
        // Tracks 0x08 and the level-3 card code are replaced only when UploadInCard is set;
        // otherwise they must stay exactly as put here.
        target.SetCardTracks(0x08);
        DeviceImageParseOptions options;
        options.IgnoreEmptyKeys = c.ignoreEmpty;
        options.UploadInCard = c.inCard;
        options.ProgrammerVersion = c.version;
        ASSERT_TRUE(ParseDeviceImage(data, target, models, "7", options));
        EXPECT_EQ(target.GetKey(2, 1) != nullptr, c.keptCell);
        EXPECT_EQ(target.GetKey(1, 1)->Levels[1].Click, c.click);
        EXPECT_EQ(target.CardTracks(), c.inCard ? 0x03 : 0x08);
        EXPECT_EQ(target.Card().Levels[3].Codes[0], c.inCard ? "" : "\x45");
    }
}

TEST(ParseDeviceImage, APressOfASinglePauseComesBackAsAMacro)
{
    FakeKbDesc models(0, 0, 2048, 0);
    TVM2Document source;
    source.SetMaxLevel(0);
    KeyPtr key = NewKey();
    key->Func = kFuncMacro;
    // The press is a two-byte sequence starting with 0xFF, and the release a three-byte one. Both
    // strings must come back unchanged under kFuncMacro.
    key->Levels[0].Codes = {"\xFF\x53", "\x1C\xF0\x1C"};
    source.PutKey(1, 1, std::move(key));
    const DeviceImage image = imageOf(source, models);
    TVM2Document target;
    ASSERT_TRUE(ParseDeviceImage(std::span(image).first(image.size() - 1), target, models, "7", {}));
    ASSERT_NE(target.GetKey(1, 1), nullptr);
    EXPECT_EQ(target.GetKey(1, 1)->Func, kFuncMacro);
    EXPECT_EQ(target.GetKey(1, 1)->Levels[0].Codes, source.GetKey(1, 1)->Levels[0].Codes);
}

TEST(ParseDeviceImage, OffsetsPastTheDataFailButKeepWhatWasPlaced)
{
    FakeKbDesc models(1, 1, 2048, 0);
    TVM2Document source;
    fillLayout(source);
    DeviceImage image = imageOf(source, models);
    image.pop_back();
    // Point level 0 of device key (1,1), parsed last, past the end.
    const std::size_t entry = 4 + 2 * 3;
    image[entry] = 0xF0;
    image[entry + 1] = 0x00;
    TVM2Document target;
    // Parsing fails, yet target already holds (1,1) with its level-0 press. What was placed before
    // the failure is therefore not rolled back.
    EXPECT_FALSE(ParseDeviceImage(image, target, models, "7", {}));
    ASSERT_NE(target.GetKey(1, 1), nullptr);
    EXPECT_EQ(target.GetKey(1, 1)->Levels[0].Codes[0], "\x1C");
}

TEST(TReadThread, UploadFillsTheLayoutAndTakesTheRecordsSettings)
{
    for (int checkType : {0, 1}) {
        ReadFixture f(checkType);
        f.run();
        EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Done);
        ASSERT_NE(f.target.GetKey(1, 1), nullptr);
        EXPECT_EQ(f.target.GetKey(1, 1)->Levels[1].Codes[0], "\x32");
        EXPECT_EQ(f.target.GetKey(2, 2)->Func, 8);
        EXPECT_TRUE(f.target.Modified());
        EXPECT_EQ(f.target.Language(), 1);
        EXPECT_EQ(f.target.CodeInterval(), 9);
        EXPECT_TRUE(f.target.LockCorrection());
        EXPECT_FALSE(f.target.Buffered());
        // The fake must have logged OutByte 245, and Close must be its last call.
        EXPECT_TRUE(f.library.logged("OutByte 245"));
        EXPECT_EQ(f.library.log.back(), "Close");
        EXPECT_FALSE(f.library.cleared());
        EXPECT_TRUE(f.prompter.prompts.empty());
        EXPECT_EQ(f.view.steps.back(), devicetext::kStepParsing);
        EXPECT_EQ(f.view.closed, 1);
        // Reads go in blocks of 8 bytes, so the count is DataSize rounded up: a 61-byte image, for
        // example, needs (61 + 7) / 8 = 8 reads.
        EXPECT_EQ(f.library.reads.size(), (f.info.DataSize + 7u) / 8u) << "whole blocks of 8";
    }
}

TEST(TReadThread, EveryFailureRow)
{
    struct Case {
        const char* name;
        std::function<void(ReadFixture&)> arrange;
        DeviceOutcome outcome;
        std::string message;
        const char* caption;
    };
    // readFailures[8] makes the block at address 8 fail that many times. Nine failures still end
    // in Done, ten give ReadError, so the tenth attempt is the last. memory[10] ^= 0x04 flips one
    // image bit so the CRC no longer matches. Terminate before run() gives Cancelled.
    const Case cases[] = {
        {"empty", [](ReadFixture& f) { f.info.DataSize = 0; }, DeviceOutcome::MemoryEmpty, devicetext::kMemoryEmpty,
         kCaptionWarning},
        {"size", [](ReadFixture& f) { f.info.DataSize = 2049; }, DeviceOutcome::DataSizeError,
         devicetext::kDataSizeError, kCaptionWarning},
        {"unreadable", [](ReadFixture& f) { f.library.readFailures[8] = 10; }, DeviceOutcome::ReadError,
         devicetext::kReadError, kCaptionWarning},
        {"read on the tenth", [](ReadFixture& f) { f.library.readFailures[8] = 9; }, DeviceOutcome::Done, "", ""},
        {"crc", [](ReadFixture& f) { f.library.memory[10] ^= 0x04; }, DeviceOutcome::CrcError, devicetext::kCrcError,
         kCaptionWarning},
        {"parse",
         [](ReadFixture& f) {
             // Point a table entry past the data and mend the CRC: only the parser can find it.
             f.library.memory[4] = 0xFF;
             f.library.memory[f.info.DataSize - 1] = ImageCrc(std::span(f.library.memory).first(f.info.DataSize - 1u));
         },
         DeviceOutcome::ParseError, devicetext::kParseError, kCaptionError},
        {"cancelled", [](ReadFixture& f) { f.worker.Terminate(); }, DeviceOutcome::Cancelled, "", ""},
    };
    for (const Case& c : cases) {
        ReadFixture f;
        c.arrange(f);
        f.run();
        EXPECT_EQ(f.worker.Outcome(), c.outcome) << c.name;
        EXPECT_FALSE(f.library.cleared()) << c.name;
        EXPECT_EQ(f.view.closed, 1) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(f.prompter.prompts.empty()) << c.name;
        } else {
            ASSERT_FALSE(f.prompter.prompts.empty()) << c.name;
            // Errors found before parsing show their message twice, a parse error once. The first
            // prompt must carry the expected text and caption.
            EXPECT_EQ(f.prompter.prompts.size(), c.outcome == DeviceOutcome::ParseError ? 1u : 2u) << c.name;
            EXPECT_EQ(f.prompter.prompts[0].text, c.message) << c.name;
            EXPECT_EQ(f.prompter.prompts[0].caption, c.caption) << c.name;
        }
        // Every outcome other than Done and ParseError must leave target untouched and not marked
        // modified.
        if (c.outcome != DeviceOutcome::Done && c.outcome != DeviceOutcome::ParseError) {
            EXPECT_EQ(f.target.GetKey(1, 1), nullptr) << c.name << ": nothing changed";
            EXPECT_FALSE(f.target.Modified()) << c.name;
        }
        if (c.outcome == DeviceOutcome::ParseError) {
            EXPECT_NE(f.target.GetKey(2, 2), nullptr) << "keys parsed so far stay";
        }
        // After ten failed reads of block 8, the last step shown is the reset, and the steps
        // include the tenth-retry line.
        if (c.outcome == DeviceOutcome::ReadError) {
            EXPECT_EQ(f.library.reads[8], 10);
            EXPECT_EQ(f.view.steps.back(), devicetext::kStepReset);
            EXPECT_NE(std::find(f.view.steps.begin(), f.view.steps.end(), "10-й повтор чтения данных"),
                      f.view.steps.end());
        }
    }
}

TEST(TReadThread, AnUploadCanBeTakenBack)
{
    ReadFixture f;
    f.target.PutKey(1, 1, macroKey({{0, "\x45"}}));
    f.target.PutKey(9, 9, macroKey({{2, "\x46"}}));
    // The undo point is stored before the read. Undo therefore gives (1,1) back its old press,
    // removes (2,2), which only the upload placed, and leaves (9,9) in place.
    DeviceOperation::StoreUploadUndo(f.target);
    EXPECT_TRUE(f.target.UndoAvailable());
    EXPECT_EQ(f.target.UndoName(), "чтение данных из устройства");
    f.run();
    ASSERT_EQ(f.worker.Outcome(), DeviceOutcome::Done);
    EXPECT_EQ(f.target.GetKey(1, 1)->Levels[0].Codes[0], "\x1C");
    Undo(f.target);
    EXPECT_EQ(f.target.GetKey(1, 1)->Levels[0].Codes[0], "\x45");
    EXPECT_EQ(f.target.GetKey(2, 2), nullptr);
    EXPECT_NE(f.target.GetKey(9, 9), nullptr);
}

// "Отмена" of an upload takes effect at once: the retries of the block being read stop too.
TEST(TReadThread, AStopEndsTheRetriesOfTheCurrentBlock)
{
    ReadFixture f;
    f.library.readFailures[8] = 10;
    // The hook runs on each read. On the second attempt at address 8 it stops the worker, and the
    // test requires that no third attempt follows.
    f.library.onRead = [&f](std::uint16_t address) {
        if (address == 8 && f.library.reads[8] == 2)
            f.worker.Terminate();
    };
    f.run();
    EXPECT_EQ(f.worker.Outcome(), DeviceOutcome::Cancelled);
    EXPECT_EQ(f.library.reads[8], 2);
    EXPECT_TRUE(f.prompter.prompts.empty()) << "a stop the user asked for is no read error";
    EXPECT_EQ(f.target.GetKey(1, 1), nullptr);
    EXPECT_EQ(f.view.closed, 1);
}
