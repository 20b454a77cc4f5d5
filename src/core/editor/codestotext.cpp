/*
 * Decodes set 2 code sequences into key names. WalkKeyPresses is a small state machine: it
 * collects the extended and release prefixes, steps over pause items and the Pause key, and tracks
 * Shift, Caps Lock and Num Lock. It reports each press with its name, and the three text functions
 * only join, cut or filter those names.
 */
#include "core/editor/codestotext.h"

#include "core/editor/set2codes.h"
#include "core/model/tmacros.h"

namespace vm {

using namespace set2;

void WalkKeyPresses(std::string_view codes, NameVariant plainVariant,
                    const std::function<void(const KeyPress&)>& onPress)
{
    bool extended = false;
    bool release = false;
    // Bytes still to step over without reading them: the value byte of a pause item, or the tail
    // of the Pause key's sequence.
    int skip = 0;
    KeyState state;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(codes[i]);
        if (skip > 0) {
            --skip;
            continue;
        }
        switch (code) {
        case kExtendedPrefix:
            extended = true;
            continue;
        case kReleasePrefix:
            release = true;
            continue;
        case kPauseItem:
            skip = 1;
            continue;
        case 0x00: // no key: leaves pending prefixes alone
            continue;
        case kPauseKey:
            // The Pause key has no name; its fixed sequence would otherwise read as Ctrl and Num Lock.
            skip = kPauseKeyTail;
            extended = release = false;
            continue;
        default:
            break;
        }
        if (code == kLeftShift || code == kRightShift) {
            if (!extended) {
                (code == kLeftShift ? state.LeftShift : state.RightShift) = !release;
                if (!release)
                    onPress({i, code, false, KeyCodeName(code, plainVariant, state)});
            }
        } else if (!release) {
            // The press is named before a lock toggles, so its name uses the state as it stood
            // before this byte.
            onPress({i, code, extended, KeyCodeName(code, extended ? NameExtended : plainVariant, state)});
            if (code == kCapsLock)
                state.CapsLock = !state.CapsLock;
            else if (code == kNumLock)
                state.NumLock = !state.NumLock;
        }
        extended = release = false;
    }
}

Cp1251String CodesToText(std::string_view codes, int language)
{
    Cp1251String text;
    WalkKeyPresses(codes, LanguageVariant(language), [&](const KeyPress& press) { text += press.Name; });
    return text;
}

Cp1251String CodesToTextCut(std::string_view codes, std::size_t maxLength, int language)
{
    Cp1251String text = CodesToText(codes, language);
    // CP1251 has one byte per character, so this cuts by characters, and a long name may be cut
    // partway: the codes for a and Enter with maxLength 3 give "aEn".
    if (text.size() > maxLength)
        text.resize(maxLength);
    return text;
}

Cp1251String CodesToTextFiltered(std::string_view codes, std::size_t maxLength, int language, bool includeNames)
{
    Cp1251String text;
    WalkKeyPresses(codes, LanguageVariant(language), [&](const KeyPress& press) {
        if (includeNames || press.Name.size() == 1)
            text += press.Name;
    });
    if (text.size() > maxLength)
        text.resize(maxLength);
    return text;
}

} // namespace vm
