/*
 * Checks the "codes" and "set1" commands, which read hexadecimal bytes from one or more arguments
 * and print one line of result. "codes" prints the text of a sequence, with key names unless
 * --filtered is given; --names brings the names back and is accepted only with --filtered.
 * --language picks the text for language 0, 1 or 2. "set1" prints the set 2 bytes the translator
 * gives for set 1 input. Bad input exits with 2 and leaves standard output empty.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QStringList args;
    std::string out;
};

} // namespace

TEST(CliCodes, PrintsTheTextOfASequence)
{
    // Bytes may be split across arguments, run together or written in either letter case; an empty
    // sequence still prints an empty line.
    const Case cases[] = {
        {{"codes", "12 1C F0 1C F0 12"}, "LShiftA\n"},
        {{"codes", "12", "1c", "F01C", "F012"}, "LShiftA\n"},
        {{"codes", "121CF01CF012", "--filtered"}, "A\n"},
        {{"codes", "--filtered", "--names", "121CF01CF012"}, "LShiftA\n"},
        {{"codes", "12 5A F0 5A F0 12", "--filtered"}, "\n"},
        {{"codes", "58 F0 58 5B", "--language", "1"}, "CapsЪ\n"},
        {{"codes", "58 F0 58 5B", "--language", "2"}, "CapsЇ\n"},
        {{"codes", "5B", "--language", "0"}, "]\n"},
        {{"codes", "E0 6B E0 F0 6B", "--language", "1"}, "LeftArrow\n"},
        {{"codes", "1C FF 5A F0 1C"}, "a\n"},
        {{"codes", ""}, "\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
}

TEST(CliCodes, FilteredTextIsCutAt255Characters)
{
    QString many;
    // 300 repeats of the same sequence; the expectations count one character per repeat.
    for (int i = 0; i < 300; ++i)
        many += "1C F0 1C ";
    const CliResult r = runCli({"codes", many, "--filtered"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string(255, 'a') + "\n");
    // Only filtered text is cut: the same input unfiltered keeps all 300 characters.
    EXPECT_EQ(runCli({"codes", many}).out, std::string(300, 'a') + "\n");
}

TEST(CliSet1, PrintsTheSet2BytesOfTheTranslator)
{
    // Input may be lower case or spread over arguments; input that gives no set 2 bytes prints an
    // empty line.
    const Case cases[] = {
        {{"set1", "1E 1E 1E 9E"}, "1C F0 1C\n"},
        {{"set1", "e04be0cb"}, "E0 6B E0 F0 6B\n"},
        {{"set1", "E1 1D 45 E1 9D C5"}, "E1 14 77 E1 F0 14 F0 77\n"},
        {{"set1", "E0", "2A", "E0 37"}, "E0 12 E0 7C\n"},
        {{"set1", "55"}, "00\n"},
        {{"set1", "FA"}, "\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
}

TEST(CliCodes, BadInputIsAUsageError)
{
    struct Bad {
        QStringList args;
        std::string inMessage;
    };
    // The error quotes the offending value or names the option: a hex token must hold whole bytes
    // without a 0x prefix, and --language accepts only 0 to 2.
    const Bad cases[] = {
        {{"codes"}, "Не заданы коды"},
        {{"codes", "1C", "--language"}, "--language"},
        {{"codes", "1C", "--language", "3"}, "\"3\""},
        {{"codes", "1C", "--language", "x"}, "\"x\""},
        {{"codes", "1C", "--names"}, "--filtered"},
        {{"codes", "1C", "--verbose"}, "--verbose"},
        {{"codes", "1C2"}, "\"1C2\""},
        {{"codes", "0x1C"}, "\"0x1C\""},
        {{"set1"}, "Не заданы коды"},
        {{"set1", "1E 9G"}, "\"9G\""},
        {{"set1", "1E", "--raw"}, "--raw"},
    };
    for (const Bad& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.empty()) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << c.args.join(' ').toStdString() << ": " << r.err;
    }
}
