/*
 * Opens each template named in the shipped list from the built program folder. It checks that each
 * loads without a question or password, passes TVM2Check, and keeps every cell and note within the
 * keyboard model its name refers to. ModelOfName finds that model in DEVICES.TYP by title. A last
 * test pins the level count, key count and grouping of the working templates and the cash
 * register's card reader setup.
 */
#include "core/device/tvm2check.h"
#include "core/model/tvm2document.h"
#include "core/shell/modelcatalog.h"
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"
#include "core/shell/templatelist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vm;

namespace {

// Every question a template asks while it is read is a fault.
struct Questions : Prompter, PasswordAsker {
    // Each question text is kept so a failing check can print the first one.
    std::vector<std::string> Asked;

    PromptAnswer Ask(const std::string& text, const std::string&, PromptIcon, PromptButtons buttons) override
    {
        Asked.push_back(text);
        // Answers with RefusingAnswer for the offered buttons, so no question is accepted by
        // accident.
        return RefusingAnswer(buttons);
    }
    Cp1251String AskPassword(const std::string& first, const std::string&, int) override
    {
        Asked.push_back(first);
        return {};
    }
    Cp1251String RepeatPassword(int) override
    {
        Asked.push_back("repeat password");
        return {};
    }
};

// VM_BIN_DIR is the build output, where the list, the templates and DEVICES.TYP are read from.
const std::string kProgramFolder = std::string(VM_BIN_DIR) + "/";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The model a template's name is for: the longest model title in the name (КП-128 before КП-12).
const KeyboardModel* ModelOfName(const ModelCatalog& models, const std::string& name)
{
    const KeyboardModel* found = nullptr;
    for (const KeyboardModel& model : models.models()) {
        // Keeps the longest title found as a substring; the result is nullptr when no title
        // appears in the name.
        if (name.find(model.title) != std::string::npos && (!found || model.title.size() > found->title.size()))
            found = &model;
    }
    return found;
}

TEST(ShippedTemplates, TheListNamesTheCashRegisterRestaurantPharmacyAndBlankModels)
{
    const std::vector<TemplateEntry> entries = LoadTemplateList(kProgramFolder);
    std::vector<std::string> values;
    for (const TemplateEntry& entry : entries)
        values.push_back(entry.Value);
    EXPECT_EQ(values, (std::vector<std::string>{"CASH64", "REST128", "PHARM105", "BLANK12", "BLANK32", "BLANK60",
                                                "BLANK80", "BLANK176"}));
}

TEST(ShippedTemplates, EachOpensWithoutAQuestionPassesTheCheckAndStaysInsideItsModel)
{
    const ModelCatalog models = ModelCatalog::parse(ReadAll(kProgramFolder + "DEVICES.TYP"));
    const std::vector<TemplateEntry> entries = LoadTemplateList(kProgramFolder);
    ASSERT_FALSE(entries.empty());
    for (const TemplateEntry& entry : entries) {
        SCOPED_TRACE(entry.Name);
        Questions questions;
        TVM2Document document;
        document.SetPrompter(&questions);
        document.SetPasswordAsker(&questions);
        const FileResult result = document.LoadFromFile(TemplateFilePath(kProgramFolder, entry.Value));
        ASSERT_TRUE(result.IsOk()) << OpenFailureMessage(result.Outcome, entry.Value);
        // The message is streamed only on failure, so front() is read only when Asked is
        // non-empty.
        EXPECT_TRUE(questions.Asked.empty()) << questions.Asked.front();
        EXPECT_FALSE(document.Modified());
        EXPECT_TRUE(document.Password().empty());

        TVM2Check check(document);
        // Run returning 0 means no findings; otherwise the first report line is printed.
        EXPECT_EQ(check.Run(), 0) << check.Lines().front();

        const KeyboardModel* model = ModelOfName(models, entry.Name);
        ASSERT_NE(model, nullptr) << "the name says which keyboard the template is for";
        // Bounds are inclusive: a cell at column == model->columns or row == model->rows still
        // passes.
        const auto inside = [model](int column, int row) { return column <= model->columns && row <= model->rows; };
        // Notes count too, so a template with only notes still passes the non-empty check.
        int cells = 0;
        document.Cells().ForEach([&](int column, int row, const TMacroButton&) {
            ++cells;
            EXPECT_TRUE(inside(column, row)) << column << ":" << row;
        });
        document.Notes().ForEach([&](int column, int row, const TCellNote&) {
            ++cells;
            EXPECT_TRUE(inside(column, row)) << column << ":" << row;
        });
        EXPECT_GT(cells, 0) << "a template is worth starting from";
    }
}

TEST(ShippedTemplates, TheWorkingTemplatesUseTheirLevelsAndTheCashRegisterItsCardReader)
{
    struct Expected {
        const char* value;
        int maxLevel;
        int minimumKeys;
    };
    for (const Expected& e : {Expected {"CASH64", 1, 50}, Expected {"REST128", 1, 70}, Expected {"PHARM105", 0, 70}}) {
        SCOPED_TRACE(e.value);
        TVM2Document document;
        ASSERT_TRUE(document.LoadFromFile(TemplateFilePath(kProgramFolder, e.value)).IsOk());
        EXPECT_EQ(document.MaxLevel(), e.maxLevel);
        EXPECT_GE(static_cast<int>(document.Cells().Count()), e.minimumKeys);
        EXPECT_FALSE(document.Groups().IsEmpty()) << "double keys are grouped";
    }
    TVM2Document cash;
    ASSERT_TRUE(cash.LoadFromFile(TemplateFilePath(kProgramFolder, "CASH64")).IsOk());
    // Levels[1] is the second track, and Codes[1] is its second code list.
    EXPECT_EQ(cash.CardTracks(), 0x02);
    EXPECT_EQ(cash.Card().Levels[1].Codes[1], std::string("\x5A\xF0\x5A")) << "track 2 ends with Enter";
}

} // namespace
