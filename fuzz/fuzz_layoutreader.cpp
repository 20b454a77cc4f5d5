// Layout files come from anywhere: reading one must stay inside the data, and whatever document it
// builds must be one that the writer stores again, giving the same bytes the next time round.
#include "core/model/byteinput.h"
#include "core/model/layoutreader.h"
#include "core/model/layoutwriter.h"
#include "core/model/tvm2document.h"
#include "core/shell/passwordasker.h"
#include "core/shell/prompter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Gives fixed answers so reading never waits for a user. The same password is used for asking and
// repeating, and every prompt gets Yes. One object serves both reads, so a protected layout from
// the first round opens again.
class Answers : public vm::PasswordAsker, public vm::Prompter {
public:
    vm::Cp1251String AskPassword(const std::string&, const std::string&, int) override { return "ab"; }
    vm::Cp1251String RepeatPassword(int) override { return "ab"; }
    vm::PromptAnswer Ask(const std::string&, const std::string&, vm::PromptIcon, vm::PromptButtons) override
    {
        return vm::PromptAnswer::Yes;
    }
};

// The bytes are moved into the input, and the asker and prompter are attached before the reader is
// made.
bool Read(vm::TVM2Document& doc, std::vector<std::uint8_t> bytes, Answers& answers)
{
    doc.SetPasswordAsker(&answers);
    doc.SetPrompter(&answers);
    vm::ByteInput input = vm::ByteInput::FromMemory(std::move(bytes));
    vm::LayoutReader reader(doc, input, "fuzz.vmd", nullptr);
    return reader.Read().IsOk();
}

// Only cells whose group has nonzero Flags are checked; both the visited cell and the group's
// master must lie inside the group's rectangle.
void CheckGroups(const vm::TVM2Document& doc)
{
    doc.Groups().ForEach([](int c, int r, const vm::TCellGroup& g) {
        if (g.Flags == 0)
            return;
        if (c < g.Left || c > g.Right || r < g.Top || r > g.Bottom || g.MasterColumn < g.Left
            || g.MasterColumn > g.Right || g.MasterRow < g.Top || g.MasterRow > g.Bottom)
            __builtin_trap();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Answers answers;
    vm::TVM2Document doc;
    if (!Read(doc, std::vector<std::uint8_t>(data, data + size), answers))
        return 0;
    // A layout that reads successfully must hold no key at the card position.
    if (doc.GetKey(vm::kCardColumn, vm::kCardRow) != nullptr)
        __builtin_trap();
    CheckGroups(doc);

    std::vector<std::uint8_t> first;
    std::string detail;
    // Anything the reader accepted must encode; both rounds pass the same 0x20 argument, so their
    // bytes can be compared.
    if (!vm::LayoutWriter(doc, nullptr).Encode(0x20, first, detail))
        __builtin_trap();
    vm::TVM2Document again;
    if (!Read(again, first, answers))
        __builtin_trap();
    std::vector<std::uint8_t> second;
    // The second write must match the first byte for byte, so one write-and-read round changes
    // nothing.
    if (!vm::LayoutWriter(again, nullptr).Encode(0x20, second, detail) || second != first)
        __builtin_trap();
    return 0;
}
