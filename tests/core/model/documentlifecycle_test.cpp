/*
 * Checks when a document needs saving, what autosave decides, how choosing a password drives the
 * asker and the prompter, and the notice shown when a read password is cleared. SaveNeeded's
 * second argument forces a save even on a saved, unedited document. DecideAutosave returns
 * Postpone while a DocumentBusyScope is alive or a move is flagged, and Save once an edit is
 * pending.
 */
#include "core/model/documentlifecycle.h"
#include "core/model/tvm2document.h"
#include "layoutfixtures.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

using namespace vm;
using testing::ElementsAre;

TEST(DocumentLifecycle, StatesThroughEditSaveAndLoad)
{
    TempFolder folder;
    TVM2Document doc;
    // New: a save is needed although nothing was edited (there is no file yet).
    EXPECT_TRUE(SaveNeeded(doc, false));
    // A new, unedited document needs a save, yet autosave does nothing with it until something is
    // edited.
    EXPECT_EQ(DecideAutosave(doc), AutosaveAction::Nothing);
    doc.SetCodeInterval(4);
    // One edit is enough to turn the autosave decision into Save.
    EXPECT_EQ(DecideAutosave(doc), AutosaveAction::Save);
    const std::string path = folder.File("a.vmd");
    ASSERT_TRUE(doc.SaveToFile(path).IsOk());
    // Saved: saving again has nothing to do unless under another name.
    EXPECT_FALSE(SaveNeeded(doc, false));
    EXPECT_TRUE(SaveNeeded(doc, true));
    doc.SetLanguage(1);
    // An edit after saving brings back the need to save without the second argument.
    EXPECT_TRUE(SaveNeeded(doc, false));

    TVM2Document opened;
    ASSERT_TRUE(opened.LoadFromFile(path).IsOk());
    // A document that has just been loaded counts as saved, so nothing needs saving right after
    // opening.
    EXPECT_FALSE(SaveNeeded(opened, false));
    EXPECT_EQ(opened.CodeInterval(), 4);
}

TEST(DocumentLifecycle, AutosaveWaitsWhileTheDocumentIsBusyOrMoving)
{
    TVM2Document doc;
    doc.SetLanguage(1);
    {
        // The scope sets Busy only for its own lifetime, and the check after the block shows that
        // leaving it clears the flag.
        DocumentBusyScope busy(doc);
        EXPECT_TRUE(doc.Busy());
        EXPECT_EQ(DecideAutosave(doc), AutosaveAction::Postpone);
    }
    EXPECT_FALSE(doc.Busy());
    doc.SetMoveInProgress(true);
    EXPECT_EQ(DecideAutosave(doc), AutosaveAction::Postpone);
    doc.SetMoveInProgress(false);
    // With neither the busy flag nor the move flag set, the edit from SetLanguage makes autosave
    // save.
    EXPECT_EQ(DecideAutosave(doc), AutosaveAction::Save);
}

TEST(DocumentLifecycle, ChoosingAPassword)
{
    struct Case {
        const char* name;
        std::vector<Cp1251String> answers;
        std::optional<Cp1251String> chosen;
        bool askedTwice;
        bool complained;
    };
    // Answers are handed out in list order, and an empty answer acts as cancel. The other-case row
    // shows the comparison is case-sensitive and that a mismatch brings exactly one error prompt.
    // Cancelling at either step gives no password and no prompt.
    const Case cases[] = {
        {"same twice", {"Abc", "Abc"}, "Abc", true, false},
        {"other case", {"Abc", "abc"}, std::nullopt, true, true},
        {"cancel first", {""}, std::nullopt, false, false},
        {"cancel confirmation", {"Abc", ""}, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        ScriptedPasswords asker(c.answers);
        ScriptedPrompter prompter(PromptAnswer::Ok);
        // The layout name passed here comes back as the bracketed second part of the first
        // request, and 20 is the maximum length given to the asker.
        EXPECT_EQ(ChoosePassword(asker, &prompter, "Раскладка1"), c.chosen) << c.name;
        if (c.askedTwice)
            EXPECT_THAT(asker.Asked, ElementsAre("Введите пароль для открытия раскладки|(Раскладка1)|20", "repeat|20"))
                << c.name;
        else
            EXPECT_THAT(asker.Asked, ElementsAre("Введите пароль для открытия раскладки|(Раскладка1)|20")) << c.name;
        if (c.complained) {
            ASSERT_EQ(prompter.Asked.size(), 1u) << c.name;
            EXPECT_EQ(prompter.Asked[0].Text, "При подтверждении введен неверный пароль.");
            EXPECT_EQ(prompter.Asked[0].Caption, "Ошибка");
            EXPECT_EQ(prompter.Asked[0].Icon, PromptIcon::Error);
        } else {
            EXPECT_TRUE(prompter.Asked.empty()) << c.name;
        }
    }
}

TEST(DocumentLifecycle, ClearingThePasswordIsAnnounced)
{
    ScriptedPrompter prompter(PromptAnswer::Ok);
    AnnouncePasswordCleared(&prompter);
    ASSERT_EQ(prompter.Asked.size(), 1u);
    EXPECT_EQ(prompter.Asked[0].Text, "Пароль для чтения снят.");
    EXPECT_EQ(prompter.Asked[0].Caption, "Информация");
    EXPECT_EQ(prompter.Asked[0].Icon, PromptIcon::Information);
    EXPECT_EQ(prompter.Asked[0].Buttons, PromptButtons::Ok);
}
