/*
 * Checks that vormatic-cli with no command, or with an unknown one, exits with usage code 2, and
 * that help goes to standard output.
 */
#include "clirunner.h"

#include <gtest/gtest.h>

TEST(CliUsage, NoCommandOrUnknownCommandIsUsageError)
{
    CliResult none = runCli({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("Использование"), std::string::npos);

    // The message names the unknown command it was given.
    CliResult unknown = runCli({"no-such-command"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no-such-command"), std::string::npos);
}

TEST(CliUsage, HelpListsCommandsOnStandardOutput)
{
    CliResult help = runCli({"help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Команды"), std::string::npos);
}
