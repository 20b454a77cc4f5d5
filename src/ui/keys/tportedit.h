#pragma once

// The macro editor: one code sequence (the press or the release codes of one level) recorded from
// the keyboard while the control has the focus. Every key event becomes a column with the key's name.
#include "core/device/scancodereceiver.h"
#include "core/editor/keystate.h"
#include "core/editor/scancodetranslator.h"
#include "core/model/tmacros.h"

#include <QString>
#include <QWidget>

#include <bitset>
#include <cstdint>
#include <vector>

namespace vm {

class DeviceLibrary;
class Prompter;
class Settings;

class TPortEdit : public QWidget, public ScanCodeReceiver
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 19;
    static constexpr std::size_t kCapacity = 240;
    // Bytes one lock correction adds when the editor is left.
    static constexpr std::size_t kCorrectionLength = 6;
    // Stand-in for the clipboard format number 113: a length byte followed by the codes.
    static const char* const kClipboardFormat;

    // Modifier marks of a column.
    enum Attribute : std::uint8_t { AttrShift = 1, AttrCtrl = 4, AttrAlt = 8 };

    struct Column {
        QString Text;
        std::uint8_t Attributes = 0;
        int Width = 0;
    };

    explicit TPortEdit(QWidget* parent = nullptr);
    ~TPortEdit() override;

    // Services; any may be null (then nothing is hooked, asked or read).
    void SetDevice(DeviceLibrary* device) { mDevice = device; }
    void SetPrompter(Prompter* prompter) { mPrompter = prompter; }
    void SetSettings(const Settings* settings) { mSettings = settings; }
    // The layout's language (0 English, 1 Russian, 2 Ukrainian) and lock correction flag.
    void SetLayout(int language, bool lockCorrection);

    const CodeString& Codes() const { return mCodes; }
    void SetSequence(const CodeString& codes);
    void UpdateMacros();
    void CopyToClipboard() const;
    void PasteFromClipboard();

    bool Modified() const { return mModified; }
    void SetModified(bool modified) { mModified = modified; }
    bool Capturing() const { return mCapturing; }
    bool UnmatchedRelease() const { return mUnmatchedRelease; }
    std::size_t Limit() const { return mLimit; }
    bool NumAtStart() const { return mNumAtStart; }
    bool CapsAtStart() const { return mCapsAtStart; }
    bool NumLock() const { return mKeyState.NumLock; }
    bool CapsLock() const { return mKeyState.CapsLock; }
    // Recording runs between Enter and Exit; both do nothing when repeated.
    bool Entered() const { return mEntered; }
    void Enter();
    void Exit();
    // Around a modal dialog of the owner: the hook is removed and focus changes do not end recording.
    void Suspend();
    void Resume();

    const std::vector<Column>& Columns() const { return mColumns; }
    int FocusedColumn() const { return mFocused; }
    void SetFocusedColumn(int column);

    // The hooked keyboard's bytes (scan code set 1).
    void scanCodeReceived(std::uint8_t code) override;

    QSize sizeHint() const override;

signals:
    void modifiedChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Modifiers {
        bool LeftAlt = false;
        bool RightAlt = false;
        bool LeftCtrl = false;
        bool RightCtrl = false;
    };

    void record(std::uint8_t b, bool typed);
    void recordKey(std::uint8_t b);
    void append(std::uint8_t b);
    void addColumn(const QString& name);
    QString keyName(std::uint8_t code, bool extended) const;
    std::uint8_t tabCode() const;
    void resetPrefixes();
    void resetModifiers();
    void sendLights();
    void leaveToNextControl();
    void warn(const char* text, bool error);
    void ensureFocusedVisible();
    int columnAt(int x) const;

    DeviceLibrary* mDevice = nullptr;
    Prompter* mPrompter = nullptr;
    const Settings* mSettings = nullptr;
    int mLanguage = 0;
    bool mLayoutLockCorrection = false;

    CodeString mCodes;
    std::size_t mLimit = kCapacity;
    bool mCapturing = true;
    bool mModified = false;
    bool mAppending = false;
    bool mUnmatchedRelease = false;
    bool mLockCorrection = false;
    bool mNumAtStart = true;
    bool mCapsAtStart = false;
    KeyState mKeyState;
    Modifiers mModifiers;
    // The lock state the sequence starts from; the columns are rebuilt from it.
    bool mSequenceNum = true;
    bool mSequenceCaps = false;
    std::bitset<256> mPressed;
    // Keys (set 2 code, + 256 when extended) pressed since recording began: only their releases are
    // recorded, so a key that was already down, or the exit key that brought the focus, leaves no trace.
    std::bitset<512> mDown;
    // The fill limit was reported for this sequence: nothing more is recorded until it is set anew.
    bool mLimitReached = false;
    ScanCodeTranslator mTranslator;
    bool mE0 = false;
    bool mRelease = false;
    int mSkip = 0;

    std::vector<Column> mColumns;
    int mFocused = 0;
    int mLeftColumn = 1;
    bool mEntered = false;
    bool mSuspended = false;
    // A dialog ended while the focus was still on its way back: recording goes on when it arrives.
    bool mResumeOnFocus = false;
    // Whether this editor opened the library connection (and so closes it again).
    bool mOpened = false;
};

} // namespace vm
