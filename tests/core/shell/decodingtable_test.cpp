/*
 * Tests DecodingTable::parse, which reads one "x y dCol dRow" line per key of a matrix given by
 * its last column and row index. It returns either a table or an error text with a line number.
 * Comments after ';', blank lines, CRLF and tabs are accepted. Each way of failing to list every
 * key exactly once is checked, and offsets may reach 254.
 */
#include "core/shell/decodingtable.h"

#include <gtest/gtest.h>

using vm::DecodingTable;

TEST(DecodingTable, ReadsEveryKeyIgnoringCommentsAndBlankLines)
{
    const std::string text =
        "; a 3 x 2 matrix wired from the right\n"
        "\n"
        "0 0 2 0\r\n"
        "  0 1\t2 1\n"
        "   ; half way\n"
        "1 0 1 0\n1 1 1 1\n2 0 0 0\n2 1 0 1";
    // The arguments are last indices: 2 and 1 mean a 3 x 2 matrix, matching the six key lines.
    DecodingTable::Result r = DecodingTable::parse(text, 2, 1);
    ASSERT_TRUE(r.table) << r.error;
    EXPECT_EQ(r.table->realKey(0, 0)->dCol, 2);
    EXPECT_EQ(r.table->realKey(0, 1)->dRow, 1);
    EXPECT_EQ(r.table->realKey(2, 1)->dCol, 0);
    // isIdentity holds only when every key maps to its own position, as in the second table.
    EXPECT_FALSE(r.table->isIdentity());
    // Lookups outside the matrix, negative ones included, return an empty result.
    EXPECT_FALSE(r.table->realKey(3, 0));
    EXPECT_FALSE(r.table->realKey(0, 2));
    EXPECT_FALSE(r.table->realKey(-1, 0));

    DecodingTable::Result identity = DecodingTable::parse("0 0 0 0\n0 1 0 1\n", 0, 1);
    ASSERT_TRUE(identity.table);
    EXPECT_TRUE(identity.table->isIdentity());
}

TEST(DecodingTable, TableThatDoesNotListEveryKeyOnceFails)
{
    const std::string head = "0 0 0 0\n0 1 0 1\n";   // keys of column 0 of a 2 x 2 matrix
    struct Case {
        std::string tail;
        int line;
        std::string error;
    } cases[] = {
        {"1 0 1 0\n", 0, "нет клавиши (1, 1)"},
        {"1 0 1 0\n1 1 1 1\n0 1 0 1\n", 5, "строка 5: клавиша (0, 1) указана повторно"},
        {"1 0 1 0\n2 1 1 1\n", 4, "строка 4: клавиша (2, 1) вне матрицы 2x2"},
        {"1 0 1 0\n1 2 1 1\n", 4, "вне матрицы 2x2"},
        {"1 0 1 0\n1 1 1\n", 4, "строка 4: ожидаются четыре числа: x y dCol dRow"},
        {"1 0 1 0\n1 1 1 1 1\n", 4, "ожидаются четыре числа"},
        {"1 0 1 0\n1 1 -1 1\n", 4, "ожидаются четыре числа"},
        {"1 0 1 0\n1 1 a 1\n", 4, "ожидаются четыре числа"},
        {"1 0 1 0\n1 1 1 1 ; note\n", 4, "ожидаются четыре числа"},
        {"1 0 1 0\n1 1 255 1\n", 4, "смещение клавиши (1, 1) выходит за поле раскладки"},
        {"1 0 1 0\n1 1 1 9999999\n", 4, "ожидаются четыре числа"},
    };
    // A missing key has no line of its own, so its expected line is 0. Other errors carry the
    // 1-based line of the bad text, the first line of head being 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        DecodingTable::Result r = DecodingTable::parse(head + c.tail, 1, 1);
        EXPECT_FALSE(r.table);
        EXPECT_EQ(r.line, c.line);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    // An empty text and a negative size both give no table.
    EXPECT_FALSE(DecodingTable::parse("", 0, 0).table);
    EXPECT_FALSE(DecodingTable::parse("0 0 0 0\n", -1, 0).table);
}

TEST(DecodingTable, OffsetsMayRepeatAndReachTheGridEdge)
{
    // Both keys share one offset; repeated offsets are allowed, unlike repeated keys.
    DecodingTable::Result r = DecodingTable::parse("0 0 254 254\n1 0 254 254\n", 1, 0);
    ASSERT_TRUE(r.table) << r.error;
    EXPECT_EQ(r.table->realKey(1, 0)->dCol, 254);
}
