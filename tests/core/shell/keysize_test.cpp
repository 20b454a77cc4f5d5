/*
 * Tests how ModelCatalog reads a model's optional KeySize value and how KeySizeOf turns it into
 * tenths of a millimetre. A value is two numbers joined by x or X, each with a comma or a dot and
 * at most one decimal. 5x100 is accepted, but 4.9 and 100.1 are not. Any other form rejects the
 * whole model and records one problem at the KeySize line.
 */
#include "core/shell/modelcatalog.h"

#include <gtest/gtest.h>

namespace {

std::string model(const std::string& keySizeLine)
{
    // KeySize, when given, lands on the tenth line, after the nine fixed ones.
    return "[7]\nTitle=Семь\nNumeration=0\nKeyCount=12\nColumns=4\nRows=3\nSize=2048\nCheckType=0\n"
           "TranslateFile=T7.TAB\n" + keySizeLine;
}

TEST(KeySize, ReadInTenthsOfAMillimetreWithADefaultForModelsWithoutOne)
{
    struct Case {
        const char* line;
        vm::KeySizeTenths size;
    } cases[] = {
        {"KeySize=15x15\n", {150, 150}},
        {"keysize = 14,5X13.5\n", {145, 135}},
        {"KeySize=5x100\n", {50, 1000}},
        {"", vm::kDefaultKeySize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const vm::ModelCatalog catalog = vm::ModelCatalog::parse(model(c.line));
        ASSERT_TRUE(catalog.problems().empty()) << catalog.problems().front().message;
        EXPECT_EQ(vm::KeySizeOf(catalog.find("7")), c.size);
    }
    // With no model at all, KeySizeOf still answers 140 by 140 tenths.
    EXPECT_EQ(vm::KeySizeOf(nullptr), (vm::KeySizeTenths{140, 140}));
}

TEST(KeySize, MalformedOrOutOfRangeLeavesTheModelOutWithItsLine)
{
    for (const char* value : {"15", "15x", "x15", "4.9x15", "15x100.1", "15.25x15", "15;15", "15x15x15", "-15x15"}) {
        SCOPED_TRACE(value);
        const vm::ModelCatalog catalog = vm::ModelCatalog::parse(model(std::string("KeySize=") + value + "\n"));
        ASSERT_EQ(catalog.problems().size(), 1u);
        EXPECT_EQ(catalog.problems()[0].line, 10);
        EXPECT_NE(catalog.problems()[0].message.find("\"KeySize\""), std::string::npos);
        EXPECT_TRUE(catalog.models().empty());
    }
}

} // namespace
