#pragma once

// What both layout readers promise whatever the file: a document they accept can be stored again,
// and reading that file back gives a document that stores to the very same bytes.
#include "core/model/byteinput.h"
#include "core/model/layoutreader.h"
#include "core/model/layoutwriter.h"
#include "core/model/tvm2document.h"
#include "core/shell/passwordasker.h"

#include <string>
#include <vector>

namespace vm::fuzz {

// Gives the password the reader has just taken from the file, so the fuzzer reaches the body.
class KnowingPasswordAsker : public PasswordAsker {
public:
    explicit KnowingPasswordAsker(const TVM2Document& document)
        : mDocument(document)
    {
    }
    Cp1251String AskPassword(const std::string&, const std::string&, int) override { return mDocument.Password(); }
    Cp1251String RepeatPassword(int) override { return mDocument.Password(); }

private:
    const TVM2Document& mDocument;
};

inline std::vector<std::uint8_t> EncodeOrTrap(const TVM2Document& document)
{
    std::vector<std::uint8_t> bytes;
    std::string detail;
    if (!LayoutWriter(document, nullptr).Encode(100, bytes, detail))
        __builtin_trap();
    return bytes;
}

inline void CheckStoresAgain(const TVM2Document& document)
{
    const std::vector<std::uint8_t> first = EncodeOrTrap(document);
    TVM2Document back;
    KnowingPasswordAsker asker(back);
    back.SetPasswordAsker(&asker);
    ByteInput input = ByteInput::FromMemory(first);
    if (!LayoutReader(back, input, "again.vmd", nullptr).Read().IsOk())
        __builtin_trap();
    if (EncodeOrTrap(back) != first)
        __builtin_trap();
}

} // namespace vm::fuzz
