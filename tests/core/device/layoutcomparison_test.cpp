/*
 * Builds a reference image from one document and compares it with images of changed copies through
 * CompareImages, checking the lines DifferenceText makes for each difference. Each case refills a
 * new document with fill and applies one change, so any line comes from that change. Changes the
 * image does not hold, such as notes or levels above the maximum, must give no line.
 */
#include "core/device/layoutcomparison.h"

#include "core/model/tvm2document.h"
#include "fakekbdesc.h"

#include <gtest/gtest.h>

using namespace vm;
using vm::test::FakeKbDesc;

namespace {

void putMacro(TVM2Document& doc, int column, int row, int level, std::string press, std::string release)
{
    // The key is taken out so its other levels survive, or made new when the cell is empty.
    KeyPtr key = doc.TakeKey(column, row);
    if (!key)
        key = NewKey();
    key->Func = kFuncMacro;
    key->Levels[level].Codes = {std::move(press), std::move(release)};
    doc.PutKey(column, row, std::move(key));
}

void fill(TVM2Document& doc)
{
    // Two levels, card tracks 0x03, macros at (1,1) on level 0 and (2,1) on level 1, and a key
    // with function 1 at (1,2).
    doc.SetMaxLevel(1);
    doc.SetCardTracks(0x03);
    putMacro(doc, 1, 1, 0, "\x1C", "\xF0\x1C");
    putMacro(doc, 2, 1, 1, "\x32", "\xF0\x32");
    KeyPtr up = NewKey();
    up->Func = 1;
    doc.PutKey(1, 2, std::move(up));
}

} // namespace

TEST(LayoutComparison, FindsEveryChangedKeyLevelAndTheCard)
{
    FakeKbDesc models(2, 1, 4096, 0);
    // The rectangle covers the whole 3 x 2 model, from cell (1,1) to (3,2).
    const GridRect rect{1, 1, 3, 2};
    TVM2Document original;
    fill(original);
    const DeviceImage stored = BuildDeviceImage(&original, models, "1", 1, false, rect, GroupIgnore);

    struct Case {
        const char* Name;
        std::function<void(TVM2Document&)> Change;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"the same", [](TVM2Document&) {}, {}},
        {"a note changes nothing the keyboard holds",
         [](TVM2Document& d) { d.GetKey(1, 1)->Levels[0].Note = "новая"; }, {}},
        {"press and click", [](TVM2Document& d) {
             // Two fields changed on one level give a single line naming both.
             d.GetKey(1, 1)->Levels[0].Codes[0] = "\x1B";
             d.GetKey(1, 1)->Levels[0].Click = 2;
         }, {"Клавиша (1:1), уровень 0: нажатие, клик"}},
        {"release and autorepeat on level 1", [](TVM2Document& d) {
             d.GetKey(2, 1)->Levels[1].Codes[1].clear();
             d.GetKey(2, 1)->Levels[1].Repeat = 1;
         }, {"Клавиша (2:1), уровень 1: отжатие, автоповтор"}},
        {"function", [](TVM2Document& d) { d.GetKey(1, 2)->Func = 2; }, {"Клавиша (1:2): функция"}},
        {"a new key", [](TVM2Document& d) { putMacro(d, 3, 2, 0, "\x15", ""); }, {"Клавиша (3:2), уровень 0: нажатие"}},
        {"levels above the keyboard's are not compared",
         [](TVM2Document& d) { putMacro(d, 1, 1, 3, "\x15", ""); }, {}},
        {"card header and flags", [](TVM2Document& d) {
             TMacroButton card = d.Card();
             card.Levels[1].Codes[0] = "\x05";
             card.Levels[1].Click = 1;
             d.SetCard(card);
         }, {"Считыватель, дорожка 2: заголовок, старт-стоп символы и LRC"}},
        {"tracks and levels", [](TVM2Document& d) {
             // Two layout-wide changes give two lines, levels before tracks.
             d.SetCardTracks(0x01);
             d.SetMaxLevel(2);
         }, {"Раскладка: число уровней", "Раскладка: дорожки считывателя"}},
    };
    for (const Case& c : cases) {
        TVM2Document changed;
        fill(changed);
        c.Change(changed);
        const DeviceImage image = BuildDeviceImage(&changed, models, "1", 1, false, rect, GroupIgnore);
        std::vector<std::string> lines;
        // The changed image comes first and the stored one second.
        for (const LayoutDifference& d : CompareImages(image, stored, models, "1", rect))
            lines.push_back(DifferenceText(d));
        EXPECT_EQ(lines, c.Lines) << c.Name;
    }
}
