#pragma once

// What a PC would type from the scan code set 2 bytes a keyboard sends: a text editor with the layout
// of the given language active, fed one byte at a time. Shift, Caps Lock, Num Lock, Ctrl and Alt are
// followed as the bytes press and release them; docs/keyboard-firmware.md says what is left out.
#include <bitset>
#include <cstdint>
#include <string>

namespace vm {

class PcTypedText
{
public:
    // 0 English (US layout), 1 Russian, 2 Ukrainian; any other value types as English.
    explicit PcTypedText(int language);

    // One byte as the keyboard sends it (E0 and F0 prefixes, the Pause key's E1 sequence). Bytes
    // that form no key event type nothing.
    void Feed(std::uint8_t set2);

    // UTF-8 of everything typed so far.
    const std::string& Text() const { return mText; }

    // Forgets the text; keys still held stay held and the locks stay as they are.
    void Clear();
    // As new: no text, no key held, Num Lock on, Caps Lock off.
    void Reset();

private:
    void key(std::uint8_t code, bool extended, bool release);
    void type(std::uint8_t code, bool extended);
    std::string character(std::uint8_t code) const;
    void backspace();
    bool held(std::uint8_t code, bool extended = false) const;

    int mLanguage = 0;
    std::string mText;
    bool mExtended = false;
    bool mRelease = false;
    int mSkip = 0;
    // Keys down, by make code; 256.. for the E0 keys.
    std::bitset<512> mHeld;
    bool mNumLock = true;
    bool mCapsLock = false;
};

} // namespace vm
