/*
 * Drives NewFromTemplate and NewFromWizard against a scripted chooser and FakeLayoutHost. Template
 * tests write a list file into a temporary program folder. They then check what the chooser was
 * shown, which path the host was asked to open, and how captions, file names and the return value
 * come out for a missing list or a chosen, cancelled or failed template. Wizard tests check that
 * the answers land in a fresh unmodified layout and in the stored transfer mode.
 */
#include "core/shell/newlayoutflows.h"

#include "../model/tempfolder.h"
#include "fakelayouthost.h"

#include "core/shell/settings.h"
#include "core/shell/templatechooser.h"
#include "core/shell/templatelist.h"
#include "core/shell/wizardanswers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace vm;

namespace {

// Answers with a fixed choice (nothing = cancelled) and remembers what it was shown.
struct ScriptedChooser : TemplateChooser {
    // Defaults to the first entry; std::nullopt plays a dialog closed without OK.
    std::optional<std::size_t> Answer = 0;
    std::vector<std::vector<std::string>> Shown;

    // Every call records the names offered, so a test can prove the chooser was or was not shown.
    std::optional<std::size_t> Choose(const std::vector<std::string>& names) override
    {
        Shown.push_back(names);
        return Answer;
    }
};

class NewFromTemplateTest : public testing::Test {
protected:
    void WriteList(const std::string& text)
    {
        std::ofstream(mFolder.File(kTemplateListFile), std::ios::binary) << text;
    }
    std::string ProgramFolder() const { return mFolder.Path().string() + "/"; }
    // Builds the expected open path through TemplateFilePath, for comparison with OpenedPaths.
    std::string Template(const std::string& value) const { return TemplateFilePath(ProgramFolder(), value); }

    TempFolder mFolder;
    ScriptedChooser mChooser;
    FakeLayoutHost mHost;
};

TEST_F(NewFromTemplateTest, WithoutATemplateListMakesAPlainNewLayoutAndAsksNothing)
{
    // Three ways of having nothing to offer: no file, an empty Templates section, and only another
    // section.
    for (const std::optional<std::string>& list : {std::optional<std::string>(), std::optional<std::string>("[Templates]\n"),
                                                    std::optional<std::string>("[Other]\nA=B\n")}) {
        SCOPED_TRACE(list.value_or("(no file)"));
        // Removing first makes the no-file case real even after an earlier iteration wrote the
        // list.
        std::filesystem::remove(mFolder.File(kTemplateListFile));
        if (list)
            WriteList(*list);
        FakeLayoutHost host;
        EXPECT_FALSE(NewFromTemplate(ProgramFolder(), mChooser, host)) << "a plain layout is no template's";
        EXPECT_EQ(host.Captions(), std::vector<std::string>{"Раскладка1"});
        EXPECT_TRUE(host.OpenedPaths.empty());
    }
    // mChooser is shared by all three cases, so this proves it was never shown.
    EXPECT_TRUE(mChooser.Shown.empty());
}

TEST_F(NewFromTemplateTest, ChosenTemplateBecomesAnUntitledLayoutNumberedByTheOpenWindows)
{
    // 'A=B=C' gives name A and value B=C, so choice 1 opens the B=C template.
    WriteList("[Templates]\nКасса=CASH\nA=B=C\n");
    mHost.NewLayout();
    mHost.NewLayout();
    mChooser.Answer = 1;

    EXPECT_TRUE(NewFromTemplate(ProgramFolder(), mChooser, mHost));

    ASSERT_EQ(mChooser.Shown.size(), 1u);
    EXPECT_EQ(mChooser.Shown[0], (std::vector<std::string>{"Касса", "A"}));
    EXPECT_EQ(mHost.OpenedPaths, std::vector<std::string>{Template("B=C")});
    // Two windows already open plus the template's make three, so the new caption carries number 3
    // while Counter stays at 2.
    EXPECT_EQ(mHost.Captions(), (std::vector<std::string>{"Раскладка1", "Раскладка2", "Раскладка3"}));
    const TVM2Document* opened = mHost.ActiveDocument();
    // Although it was opened from a file, the layout ends with no file name and HasFile false.
    EXPECT_TRUE(opened->FileName().empty());
    EXPECT_FALSE(opened->HasFile());
    EXPECT_EQ(mHost.Counter, 2) << "the untitled counter is not used";
    EXPECT_EQ(mHost.Repaints, 1);
}

TEST_F(NewFromTemplateTest, TemplateNotOpenedLeavesEveryWindowAsItWas)
{
    WriteList("[Templates]\nКасса=CASH\n");
    // Failure makes the host return false; WrongPassword makes it return true but open nothing.
    // Either way the named window already open must keep its caption, file name and file flag.
    for (const auto behaviour : {FakeLayoutHost::Open::Failure, FakeLayoutHost::Open::WrongPassword}) {
        FakeLayoutHost host;
        host.OpenBehaviour = behaviour;
        auto named = std::make_unique<TVM2Document>();
        named->SetFileName("/home/u/shop.vmd");
        named->SetHasFile(true);
        host.AddWindow("shop", std::move(named));

        EXPECT_FALSE(NewFromTemplate(ProgramFolder(), mChooser, host));

        EXPECT_EQ(host.OpenedPaths, std::vector<std::string>{Template("CASH")});
        EXPECT_EQ(host.Captions(), std::vector<std::string>{"shop"});
        EXPECT_EQ(host.ActiveDocument()->FileName(), "/home/u/shop.vmd");
        EXPECT_TRUE(host.ActiveDocument()->HasFile());
    }
}

TEST_F(NewFromTemplateTest, ChooserClosedWithoutOkChangesNothing)
{
    WriteList("[Templates]\nКасса=CASH\n");
    mChooser.Answer = std::nullopt;
    EXPECT_FALSE(NewFromTemplate(ProgramFolder(), mChooser, mHost));
    EXPECT_EQ(mChooser.Shown.size(), 1u);
    EXPECT_TRUE(mHost.Windows.empty());
    EXPECT_TRUE(mHost.OpenedPaths.empty());
}

// Expected MaxLevel, card click flags and transfer mode for one set of answers.
struct WizardCase {
    const char* what;
    WizardAnswers answers;
    int language;
    bool lockCorrection;
    int maxLevel;
    int cardFlags;
    int transferMode;
};

class NewFromWizardTest : public testing::TestWithParam<WizardCase> {};

TEST_P(NewFromWizardTest, MakesAnUnmodifiedLayoutWithTheAnswersAndSetsTheTransferMode)
{
    const WizardCase& c = GetParam();
    Settings settings("/opt/vm");
    FakeLayoutHost host;
    // One window is already open, so the wizard's layout must be the second, captioned with number
    // 2.
    host.NewLayout();

    NewFromWizard(c.answers, settings, host);

    ASSERT_EQ(host.Captions(), (std::vector<std::string>{"Раскладка1", "Раскладка2"})) << c.what;
    const TVM2Document& document = *host.ActiveDocument();
    EXPECT_EQ(document.Language(), c.language) << c.what;
    EXPECT_EQ(document.LockCorrection(), c.lockCorrection) << c.what;
    EXPECT_EQ(document.MaxLevel(), c.maxLevel) << c.what;
    for (int track = 0; track < kLevelCount; ++track)
        EXPECT_EQ(document.Card().Levels[track].Click, c.cardFlags) << c.what << ", track " << track;
    EXPECT_FALSE(document.Modified()) << c.what;
    EXPECT_TRUE(document.Cells().IsEmpty()) << c.what;
    EXPECT_EQ(settings.loadReadWriteMode(), c.transferMode) << c.what;
}

WizardAnswers Answers(int type, int language, bool correction, int levels, bool startStop, bool lrc)
{
    return {type, language, correction, levels, startStop, lrc};
}

// Levels answers of 4, 3, 2 and 1 expect MaxLevel 3, 2, 1 and 0, and 9 expects 3. Start/stop alone
// expects card click flags 1, and with LRC 3. The transfer mode expected always equals the
// answers' type.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewFromWizardTest,
    testing::Values(WizardCase {"first answers", WizardAnswers::Initial(0), 0, false, 3, 0, 0},
                    WizardCase {"portable, Russian", Answers(1, 1, false, 4, false, false), 1, false, 3, 0, 1},
                    WizardCase {"Ukrainian, two levels, autocorrection", Answers(0, 2, true, 2, false, false), 2, true, 1, 0, 0},
                    WizardCase {"one level, start/stop", Answers(0, 0, false, 1, true, false), 0, false, 0, 1, 0},
                    WizardCase {"start/stop and LRC", Answers(1, 0, false, 3, true, true), 0, false, 2, 3, 1},
                    WizardCase {"levels beyond the list", Answers(0, 0, false, 9, false, false), 0, false, 3, 0, 0}));

// Initial(t) carries t as the type, with four levels and every other answer off.
TEST(WizardAnswersTest, InitialAnswersFollowTheTransferMode)
{
    EXPECT_EQ(WizardAnswers::Initial(0), Answers(0, 0, false, 4, false, false));
    EXPECT_EQ(WizardAnswers::Initial(1), Answers(1, 0, false, 4, false, false));
}

} // namespace
