/*
 * Tests takeDeviceOptions, which pulls the options shared by device commands out of an argument
 * vector and returns them as a DeviceOptions. On failure it returns nothing and puts a message in
 * error. A mask such as AllDeviceOptions or OptionProgramDir chooses which options are taken. Any
 * option outside the mask stays in the vector, with the remaining arguments in their original
 * order, for the command to reject. The tests also cover defaults and how transferMode combines
 * --protected with the settings' read/write mode.
 */
#include "deviceoptions.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using vm::cli::DeviceOptions;
using Args = std::vector<std::string>;

TEST(DeviceOptions, SharedOptionsAreTakenOutAndTheRestKeptInOrder)
{
    // Shared options are mixed among command arguments, in both the --name value and the
    // --name=value form.
    Args args = {"upload", "--state", "/tmp/kb.state", "out.vmd", "--protected", "--program-dir=/srv/vm", "--no",
                 "--rect", "1,1,4,3"};
    std::string error;
    std::optional<DeviceOptions> o = vm::cli::takeDeviceOptions(args, vm::cli::AllDeviceOptions, error);
    ASSERT_TRUE(o) << error;
    // Only shared options are removed. --rect is not one, so it and its value stay after out.vmd.
    EXPECT_EQ(args, (Args {"upload", "out.vmd", "--rect", "1,1,4,3"}));
    EXPECT_EQ(o->stateFile, "/tmp/kb.state");
    EXPECT_TRUE(o->protectedMode);
    EXPECT_TRUE(o->answerNo);
    // A slash is appended to the program directory.
    EXPECT_EQ(o->programDir, "/srv/vm/");

    vm::Settings settings("/opt/vm");
    settings.setLoadReadWriteMode(0);
    // --protected was given, so transferMode is 1 even though the setting is 0.
    EXPECT_EQ(o->transferMode(settings), 1);
}

TEST(DeviceOptions, DefaultsComeFromTheProgramItself)
{
    Args args = {"info"};
    std::string error;
    std::optional<DeviceOptions> o = vm::cli::takeDeviceOptions(args, vm::cli::AllDeviceOptions, error);
    ASSERT_TRUE(o) << error;
    // Without --program-dir, the running executable's directory is used, again with a slash
    // appended.
    EXPECT_EQ(o->programDir, QCoreApplication::applicationDirPath().toStdString() + "/");
    EXPECT_FALSE(o->stateFile);
    EXPECT_FALSE(o->protectedMode);
    EXPECT_FALSE(o->answerNo);
    vm::Settings settings("/opt/vm");
    // Without --protected, the mode follows the setting: 1 gives 1 and 0 gives 0.
    settings.setLoadReadWriteMode(1);
    EXPECT_EQ(o->transferMode(settings), 1);
    settings.setLoadReadWriteMode(0);
    EXPECT_EQ(o->transferMode(settings), 0);
}

TEST(DeviceOptions, UsageFaultsAreReported)
{
    // A value option fails when its value is missing or is empty after =. A flag fails when it is
    // given a value with =.
    const std::pair<Args, std::string> cases[] = {
        {{"--program-dir"}, "Не указано значение параметра --program-dir"},
        {{"--program-dir="}, "Не указано значение параметра --program-dir"},
        {{"--state"}, "Не указано значение параметра --state"},
        {{"--protected=1"}, "Параметр --protected не принимает значения"},
        {{"--no=yes"}, "Параметр --no не принимает значения"},
    };
    for (const auto& [given, message] : cases) {
        Args args = given;
        std::string error;
        // given.front() labels the failing case in the test output.
        EXPECT_FALSE(vm::cli::takeDeviceOptions(args, vm::cli::AllDeviceOptions, error)) << given.front();
        EXPECT_EQ(error, message);
    }
}

TEST(DeviceOptions, OptionsACommandDoesNotAcceptStayForItToRefuse)
{
    Args args = {"--state", "x", "--no", "--program-dir", "/srv"};
    std::string error;
    // Only --program-dir is in the mask, so --state and --no are left for the command to refuse.
    std::optional<DeviceOptions> o = vm::cli::takeDeviceOptions(args, vm::cli::OptionProgramDir, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(args, (Args {"--state", "x", "--no"}));
    // A separate value works as well as =, and /srv still gains its slash.
    EXPECT_EQ(o->programDir, "/srv/");
}
