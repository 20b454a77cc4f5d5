#include "ui/keys/tportedit.h"

#include "core/device/devicelibrary.h"
#include "core/editor/codestotext.h"
#include "core/editor/keynametable.h"
#include "core/shell/prompter.h"
#include "core/shell/settings.h"
#include "core/text/cp1251.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace vm {

const char* const TPortEdit::kClipboardFormat = "application/x-vormatic-codes";

namespace {

constexpr std::uint8_t kE0 = 0xE0;
constexpr std::uint8_t kE1 = 0xE1;
constexpr std::uint8_t kF0 = 0xF0;
constexpr std::uint8_t kLeftShift = 0x12;
constexpr std::uint8_t kRightShift = 0x59;
constexpr std::uint8_t kAlt = 0x11;
constexpr std::uint8_t kCtrl = 0x14;
constexpr std::uint8_t kCapsLock = 0x58;
constexpr std::uint8_t kNumLock = 0x77;
constexpr int kPauseTail = 7;   // bytes of the Pause key's sequence after its E1
constexpr int kBorder = 2;      // the sunken frame around the cells
constexpr int kTextLeft = 3;    // where a column's name starts inside its cell
constexpr int kFocusShift = 2;  // the focused column shows its name pressed in by this much
constexpr int kMarkSize = 5;    // the modifier marks at a column's right edge

// Codes of the "tab key" setting's choices: "Esc", "Tab", "F11", "Пробел", "Левый Control", "Нет".
constexpr std::array<std::uint8_t, 6> kTabKeyCodes = {0x76, 0x0D, 0x78, 0x29, 0x14, 0x00};

// Keys that exist both on the numeric pad and as grey navigation keys.
bool IsNavKey(std::uint8_t code)
{
    switch (code) {
    case 0x69: case 0x6B: case 0x6C: case 0x70: case 0x71:
    case 0x72: case 0x74: case 0x75: case 0x7A: case 0x7D:
        return true;
    default:
        return false;
    }
}

const CodeString kCapsCorrection("\x58\xF0\x58", 3);
const CodeString kNumCorrection("\x77\xF0\x77", 3);

// Removes `pair` from both ends of `codes` when it stands at both (and the two do not overlap).
bool StripCorrection(CodeString& codes, const CodeString& pair)
{
    if (codes.size() < 2 * pair.size() || codes.compare(0, pair.size(), pair) != 0 ||
        codes.compare(codes.size() - pair.size(), pair.size(), pair) != 0)
        return false;
    codes = codes.substr(pair.size(), codes.size() - 2 * pair.size());
    return true;
}

// The characters that travel as text: space " ' ( ) + , - . 0-9 = A-Z [ ] a-z А-Я а-я.
bool IsPrintableChar(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0)
        return true;
    switch (c) {
    case ' ': case '"': case '\'': case '(': case ')': case '+': case ',': case '-': case '.':
    case '=': case '[': case ']':
        return true;
    default:
        return false;
    }
}

QString FromCp1251(const Cp1251String& text)
{
    return QString::fromStdString(cp1251ToUtf8(text));
}

} // namespace

TPortEdit::TPortEdit(QWidget* parent)
    : QWidget(parent)
    , mTranslator([this](std::uint8_t b) { record(b, true); })
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    mColumns.push_back({});
}

TPortEdit::~TPortEdit()
{
    // A hook left on would deliver to a receiver that no longer exists.
    if (mEntered && mDevice) {
        mDevice->RAZE_SetControlHandle(nullptr);
        mDevice->RAZE_UnHookKeyboard();
        if (mOpened)
            mDevice->RAZE_Close();
    }
}

void TPortEdit::SetLayout(int language, bool lockCorrection)
{
    mLanguage = language;
    mLayoutLockCorrection = lockCorrection;
}

QSize TPortEdit::sizeHint() const
{
    return {200, kRowHeight + 2 * kBorder};
}

// ---------------------------------------------------------------- sequence

void TPortEdit::SetSequence(const CodeString& codes)
{
    mCodes = codes;
    mCapturing = true;
    mLimitReached = false;
    mKeyState.LeftShift = mKeyState.RightShift = false;
    resetModifiers();
    // While recording, the sequence starts in the lock state it was recorded in; outside it is
    // stored with its corrections, which start from Num Lock on and Caps Lock off.
    mSequenceNum = mEntered ? mNumAtStart : true;
    mSequenceCaps = mEntered ? mCapsAtStart : false;
}

void TPortEdit::UpdateMacros()
{
    if (mAppending)
        return;
    mPressed.reset();
    mColumns.resize(1);
    mFocused = std::min(mFocused, 0);
    mLeftColumn = 1;
    mTranslator.ForgetLastKey();
    mUnmatchedRelease = false;
    mKeyState = KeyState{false, false, mSequenceNum, mSequenceCaps};
    resetModifiers();
    bool e0 = false;
    bool release = false;
    int skip = 0;
    const bool capturing = mCapturing;
    mCapturing = true; // columns of a stored sequence are shown even past the limit
    for (const char ch : mCodes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (skip > 0) {
            --skip;
            continue;
        }
        switch (b) {
        case kPauseItem: skip = 1; continue;
        case kE0: e0 = true; continue;
        case kF0: release = true; continue;
        case 0x00: continue;
        case kE1: skip = kPauseTail; e0 = release = false; continue;
        default: break;
        }
        if ((b == kLeftShift || b == kRightShift) && e0) {
            e0 = release = false; // fake shift
            continue;
        }
        if (b == kLeftShift || b == kRightShift)
            (b == kLeftShift ? mKeyState.LeftShift : mKeyState.RightShift) = !release;
        if (release) {
            if (mPressed.test(b)) {
                mPressed.reset(b);
            } else {
                addColumn(QStringLiteral("Отжатие ") + keyName(b, e0));
                mUnmatchedRelease = true;
            }
            if (b == kAlt)
                (e0 ? mModifiers.RightAlt : mModifiers.LeftAlt) = false;
            else if (b == kCtrl)
                (e0 ? mModifiers.RightCtrl : mModifiers.LeftCtrl) = false;
        } else {
            mPressed.set(b);
            if (!e0 && b == kCapsLock)
                mKeyState.CapsLock = !mKeyState.CapsLock;
            else if (!e0 && b == kNumLock)
                mKeyState.NumLock = !mKeyState.NumLock;
            else if (b == kAlt)
                (e0 ? mModifiers.RightAlt : mModifiers.LeftAlt) = true;
            else if (b == kCtrl)
                (e0 ? mModifiers.RightCtrl : mModifiers.LeftCtrl) = true;
            addColumn(keyName(b, e0));
        }
        e0 = release = false;
    }
    mCapturing = capturing;
    update();
}

// ---------------------------------------------------------------- recording

void TPortEdit::scanCodeReceived(std::uint8_t code)
{
    mTranslator.Feed(code);
    if (!mModified) {
        mModified = true;
        emit modifiedChanged();
    }
}

void TPortEdit::record(std::uint8_t b, bool typed)
{
    if (mSkip > 0) {
        --mSkip;
        return;
    }
    switch (b) {
    case kE0: mE0 = true; return;
    case 0x00: return;
    case kE1: mSkip = kPauseTail; return;
    case kF0: mRelease = true; return;
    default: break;
    }
    if (typed) {
        // Only key strokes that begin while recording are recorded: the release of a key that was
        // already down (the keys of the command that opened the window, the key that moved the focus
        // here) is dropped.
        const std::size_t key = b + (mE0 ? 256u : 0u);
        if (mRelease && !mDown.test(key)) {
            resetPrefixes();
            return;
        }
        mDown.set(key, !mRelease);
        // The exit key is never recorded: its press arms it, its release leaves. "Нет" (0) names no key.
        const std::uint8_t tab = tabCode();
        if (tab != 0 && b == tab && !mE0) {
            const bool leave = mRelease;
            resetPrefixes();
            if (leave)
                leaveToNextControl();
            return;
        }
    }
    recordKey(b);
    resetPrefixes();
}

void TPortEdit::recordKey(std::uint8_t b)
{
    const bool release = mRelease;
    const bool e0 = mE0;
    if (b == kLeftShift || b == kRightShift) {
        if (e0)
            return; // fake shift sent around grey keys
        (b == kLeftShift ? mKeyState.LeftShift : mKeyState.RightShift) = !release;
        if (release) {
            append(kF0);
            if (mPressed.test(b)) {
                mPressed.reset(b);
            } else {
                addColumn(QStringLiteral("Отжатие ") + keyName(b, false));
                mUnmatchedRelease = true;
            }
        } else {
            addColumn(keyName(b, false));
        }
        append(b);
        if (!release)
            mPressed.set(b);
        return;
    }
    // Grey navigation keys under Num Lock come wrapped in a shift, as the keyboard sends them.
    const bool numWrap = IsNavKey(b) && mKeyState.NumLock && e0;
    if (numWrap && !release) {
        append(kE0);
        append(kLeftShift);
    }
    if (e0)
        append(kE0);
    if (release) {
        append(kF0);
        if (mPressed.test(b)) {
            mPressed.reset(b);
        } else {
            addColumn(QStringLiteral("Отжатие ") + keyName(b, e0));
            mUnmatchedRelease = true;
        }
    }
    append(b);
    if (!release) {
        mPressed.set(b);
        if (b == kCapsLock && !e0) {
            mKeyState.CapsLock = !mKeyState.CapsLock;
            sendLights();
        } else if (b == kNumLock && !e0) {
            mKeyState.NumLock = !mKeyState.NumLock;
            sendLights();
        } else if (b == kAlt) {
            (e0 ? mModifiers.RightAlt : mModifiers.LeftAlt) = true;
        } else if (b == kCtrl) {
            (e0 ? mModifiers.RightCtrl : mModifiers.LeftCtrl) = true;
        }
        addColumn(keyName(b, e0));
    } else if (b == kAlt) {
        (e0 ? mModifiers.RightAlt : mModifiers.LeftAlt) = false;
    } else if (b == kCtrl) {
        (e0 ? mModifiers.RightCtrl : mModifiers.LeftCtrl) = false;
    }
    if (numWrap && release) {
        append(kE0);
        append(kF0);
        append(kLeftShift);
    }
}

void TPortEdit::append(std::uint8_t b)
{
    if (!mCapturing)
        return;
    mCodes.push_back(static_cast<char>(b));
    if (mCodes.size() > mLimit) {
        mCapturing = false;
        mLimitReached = true;
        warn("Достигнут предел заполнения строки ввода.", false);
    }
}

void TPortEdit::addColumn(const QString& name)
{
    if (!mCapturing)
        return;
    mAppending = true;
    Column column;
    column.Text = name;
    if (mKeyState.LeftShift || mKeyState.RightShift)
        column.Attributes |= AttrShift;
    if (mModifiers.LeftAlt || mModifiers.RightAlt)
        column.Attributes |= AttrAlt;
    if (mModifiers.LeftCtrl || mModifiers.RightCtrl)
        column.Attributes |= AttrCtrl;
    // Room for the name also when the column is focused and its name moves right, and for the
    // modifier marks beside it rather than over its last letters.
    column.Width = std::max(fontMetrics().horizontalAdvance(name), 15) + 2 * kTextLeft + 1 + kFocusShift;
    if (column.Attributes != 0)
        column.Width += kMarkSize + 1;
    mColumns.push_back(column);
    mFocused = static_cast<int>(mColumns.size()) - 1;
    ensureFocusedVisible();
    mAppending = false;
    update();
}

QString TPortEdit::keyName(std::uint8_t code, bool extended) const
{
    const NameVariant variant = extended ? NameExtended : LanguageVariant(mLanguage);
    return FromCp1251(KeyCodeName(code, variant, mKeyState));
}

std::uint8_t TPortEdit::tabCode() const
{
    const int index = mSettings ? mSettings->tabKey() : 0;
    return index >= 0 && index < static_cast<int>(kTabKeyCodes.size()) ? kTabKeyCodes[static_cast<std::size_t>(index)]
                                                                        : 0;
}

void TPortEdit::resetPrefixes()
{
    mE0 = false;
    mRelease = false;
}

void TPortEdit::resetModifiers()
{
    mModifiers = Modifiers{};
}

void TPortEdit::sendLights()
{
    if (!mDevice)
        return;
    std::uint8_t lights = 0;
    if (mKeyState.NumLock)
        lights |= kLightNumLock;
    if (mKeyState.CapsLock)
        lights |= kLightCapsLock;
    mDevice->RAZE_OutByte(kSetLights);
    mDevice->RAZE_OutByte(lights);
}

void TPortEdit::leaveToNextControl()
{
    // Every control that can take the focus counts, tab stop or not.
    for (QWidget* next = nextInFocusChain(); next != nullptr && next != this; next = next->nextInFocusChain()) {
        if (next->window() == window() && next->isVisible() && next->isEnabled() &&
            next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TPortEdit::warn(const char* text, bool error)
{
    // The message box needs the keyboard and takes the focus for a while: recording only pauses.
    const bool pause = mEntered && !mSuspended;
    if (pause)
        Suspend();
    AskOrRefuse(mPrompter, text, error ? kCaptionError : kCaptionWarning,
                error ? PromptIcon::Error : PromptIcon::Warning, PromptButtons::Ok);
    if (pause)
        Resume();
}

// ---------------------------------------------------------------- focus

void TPortEdit::Enter()
{
    if (mEntered)
        return;
    mEntered = true;
    mSuspended = false;
    if (mDevice) {
        mOpened = mDevice->RAZE_Init(0);
        mDevice->RAZE_SetControlHandle(this);
        mDevice->RAZE_HookKeyboard(kHookScanCodeSet1);
    }
    mLimit = kCapacity;
    mLockCorrection = mLayoutLockCorrection;
    if (mLockCorrection) {
        if (mCodes.empty()) {
            const std::uint8_t state = mDevice ? mDevice->RAZE_GetKeyboardState() : kStateNumLock;
            mNumAtStart = (state & kStateNumLock) != 0;
            mCapsAtStart = (state & kStateCapsLock) != 0;
        } else {
            bool num = true;
            bool caps = false;
            if (StripCorrection(mCodes, kCapsCorrection))
                caps = !caps;
            if (StripCorrection(mCodes, kNumCorrection))
                num = !num;
            mNumAtStart = num;
            mCapsAtStart = caps;
        }
        // Leave room for the corrections that leaving will add, so the stored sequence always fits.
        if (!mNumAtStart)
            mLimit -= kCorrectionLength;
        if (mCapsAtStart)
            mLimit -= kCorrectionLength;
    } else {
        mNumAtStart = true;
        mCapsAtStart = false;
    }
    mKeyState.NumLock = mNumAtStart;
    mKeyState.CapsLock = mCapsAtStart;
    // Coming back to a sequence that reached the limit does not start recording (and warning) again.
    const bool full = mLimitReached;
    SetSequence(mCodes);
    mLimitReached = full;
    mCapturing = !full;
    UpdateMacros();
    mTranslator.Reset();
    mDown.reset();
    mSkip = 0;
    resetPrefixes();
    // The lights show the state the next key is recorded in.
    sendLights();
    update();
}

void TPortEdit::Exit()
{
    mResumeOnFocus = false;
    if (!mEntered)
        return;
    mEntered = false;
    mSuspended = false;
    if (mDevice) {
        const std::uint8_t state = mDevice->RAZE_GetKeyboardState();
        std::uint8_t lights = 0;
        if (state & kStateNumLock)
            lights |= kLightNumLock;
        if (state & kStateCapsLock)
            lights |= kLightCapsLock;
        mDevice->RAZE_OutByte(kSetLights);
        mDevice->RAZE_OutByte(lights);
        mDevice->RAZE_UnHookKeyboard();
        mDevice->RAZE_SetControlHandle(nullptr);
        // A connection some other window holds stays open.
        if (mOpened)
            mDevice->RAZE_Close();
        mOpened = false;
    }
    if (!mCodes.empty() && mLockCorrection) {
        if (!mNumAtStart)
            mCodes = kNumCorrection + mCodes + kNumCorrection;
        if (mCapsAtStart)
            mCodes = kCapsCorrection + mCodes + kCapsCorrection;
    }
    mKeyState.NumLock = true;
    mKeyState.CapsLock = false;
    const bool full = mLimitReached;
    SetSequence(mCodes);
    mLimitReached = full;
    // The columns show what is stored, corrections included.
    UpdateMacros();
    mFocused = 0;
    mLeftColumn = 1;
    mKeyState.LeftShift = mKeyState.RightShift = false;
    resetModifiers();
    update();
}

void TPortEdit::Suspend()
{
    if (!mEntered || mSuspended)
        return;
    mSuspended = true;
    if (mDevice)
        mDevice->RAZE_UnHookKeyboard();
}

void TPortEdit::Resume()
{
    if (!mSuspended)
        return;
    mSuspended = false;
    if (!mEntered)
        return;
    // The focus may have gone elsewhere meanwhile: then recording ends now, and starts again
    // when the focus comes back.
    if (!hasFocus()) {
        Exit();
        mResumeOnFocus = true;
        return;
    }
    // A key released while the dialog had the keyboard may be pressed again now.
    mTranslator.ForgetLastKey();
    if (mDevice)
        mDevice->RAZE_HookKeyboard(kHookScanCodeSet1);
}

void TPortEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (mSuspended && event->reason() == Qt::PopupFocusReason) {
        Resume();
        return;
    }
    if (mSuspended)
        return;
    // Recording starts when the user puts the focus here, not when the window comes forward and
    // gives the focus back to the editor that had it last (the keys of the command that brought the
    // window are still down then), unless a dialog of the recording is giving it back.
    if (event->reason() == Qt::ActiveWindowFocusReason && !mResumeOnFocus)
        return;
    mResumeOnFocus = false;
    Enter();
}

void TPortEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (mSuspended)
        return;
    // A popup menu (the editor's own) only borrows the keyboard.
    if (event->reason() == Qt::PopupFocusReason) {
        Suspend();
        return;
    }
    Exit();
}

// ---------------------------------------------------------------- clipboard

void TPortEdit::CopyToClipboard() const
{
    if (mCodes.empty())
        return;
    // The walk starts from a fresh state; a leading Caps Lock press (dropped from the text, its name
    // is not one letter) stands for a sequence that starts with Caps Lock on.
    const CodeString walked = (mSequenceCaps ? kCapsCorrection : CodeString()) + mCodes;
    Cp1251String text;
    WalkKeyPresses(walked, LanguageVariant(mLanguage), [&](const KeyPress& press) {
        if (press.Name.size() == 1 && IsPrintableChar(static_cast<unsigned char>(press.Name[0])))
            text += press.Name;
    });
    QByteArray block;
    block.append(static_cast<char>(mCodes.size()));
    block.append(mCodes.data(), static_cast<qsizetype>(mCodes.size()));
    block.append('\0');
    auto* data = new QMimeData;
    data->setText(FromCp1251(text));
    data->setData(QString::fromLatin1(kClipboardFormat), block);
    QGuiApplication::clipboard()->setMimeData(data);
}

void TPortEdit::PasteFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return;
    const QString format = QString::fromLatin1(kClipboardFormat);
    const QByteArray block = data->hasFormat(format) ? data->data(format) : QByteArray();
    const auto length = block.isEmpty() ? std::size_t{0} : static_cast<unsigned char>(block[0]);
    if (!block.isEmpty() && static_cast<std::size_t>(block.size()) >= length + 1) {
        if (mCodes.size() + length <= mLimit) {
            mCodes.append(block.constData() + 1, length);
        } else {
            warn("Вставка данных приведет к переполнению строки ввода.", true);
        }
        mModified = true;
    } else if (data->hasText()) {
        const NameVariant variant = LanguageVariant(mLanguage);
        for (const char32_t ch : data->text().toStdU32String()) {
            if (!mCapturing)
                break;
            const int byte = unicodeToCp1251(ch);
            if (byte < 0 || !IsPrintableChar(static_cast<unsigned char>(byte)))
                continue;
            const unsigned char wanted = UpcaseKeyChar(static_cast<unsigned char>(byte));
            for (const KeyNameRow& row : KeyNameTable) {
                if (std::char_traits<char>::length(row.Names[NameLatin]) != 1)
                    continue;
                if (UpcaseKeyChar(static_cast<unsigned char>(row.Names[static_cast<std::size_t>(variant)][0])) !=
                    wanted)
                    continue;
                resetPrefixes();
                record(row.Set2, false);
                record(kF0, false);
                record(row.Set2, false);
                break;
            }
        }
        mModified = true;
    } else {
        return;
    }
    emit modifiedChanged();
    UpdateMacros();
}

// ---------------------------------------------------------------- view

void TPortEdit::SetFocusedColumn(int column)
{
    mFocused = std::clamp(column, 0, static_cast<int>(mColumns.size()) - 1);
    ensureFocusedVisible();
    update();
}

void TPortEdit::ensureFocusedVisible()
{
    if (mFocused < 1)
        return;
    if (mFocused < mLeftColumn) {
        mLeftColumn = mFocused;
        return;
    }
    const int room = width() - 2 * kBorder;
    auto span = [&] {
        int total = 0;
        for (int c = mLeftColumn; c <= mFocused; ++c)
            total += mColumns[static_cast<std::size_t>(c)].Width;
        return total;
    };
    while (mLeftColumn < mFocused && span() > room)
        ++mLeftColumn;
}

int TPortEdit::columnAt(int x) const
{
    int left = kBorder;
    for (int c = mLeftColumn; c < static_cast<int>(mColumns.size()); ++c) {
        const int w = mColumns[static_cast<std::size_t>(c)].Width;
        if (x >= left && x < left + w)
            return c;
        left += w;
    }
    return -1;
}

void TPortEdit::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A click into the editor that kept the focus while its window was away starts recording.
    if (hasFocus() && !mEntered && !mSuspended)
        Enter();
    const int column = columnAt(event->position().toPoint().x());
    if (column >= 1)
        SetFocusedColumn(column);
}

void TPortEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The capture colour lime is shown as light grey. A disabled editor (a card track that is not
    // read) looks like any disabled control: the window's colour with greyed names.
    const bool enabled = isEnabled();
    const QColor background = !enabled ? palette().color(QPalette::Disabled, QPalette::Window)
                              : mEntered ? QColor(Qt::lightGray)
                                         : QColor(Qt::white);
    const QColor light = enabled ? QColor(Qt::white) : palette().color(QPalette::Disabled, QPalette::Light);
    const QColor dark = enabled ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Mid);
    const QColor ink = enabled ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.fillRect(rect(), background);
    // Sunken frame of the control.
    painter.setPen(QColor(Qt::darkGray));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QColor(Qt::white));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.setClipRect(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
    painter.setFont(font());
    int left = kBorder;
    for (int c = mLeftColumn; c < static_cast<int>(mColumns.size()) && left < width(); ++c) {
        const Column& column = mColumns[static_cast<std::size_t>(c)];
        const QRect cell(left, kBorder, column.Width, kRowHeight);
        left += column.Width;
        const bool focused = c == mFocused;
        // A raised frame one pixel inside the cell.
        const QRect frame = cell.adjusted(1, 1, -1, -1);
        painter.setPen(focused ? dark : light);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(focused ? light : dark);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        const int shift = focused ? kFocusShift : 0;
        const QPoint at = cell.topLeft() + QPoint(kTextLeft + shift, 2 + shift);
        painter.setPen(ink);
        painter.drawText(QRect(at, frame.bottomRight() - QPoint(1, 1)), Qt::AlignLeft | Qt::AlignTop, column.Text);
        const int markX = frame.right() - kMarkSize;
        if (column.Attributes & AttrShift)
            painter.fillRect(QRect(markX, cell.top() + 2, 5, 5), Qt::red);
        if (column.Attributes & AttrAlt)
            painter.fillRect(QRect(markX, cell.top() + 7, 5, 5), Qt::green);
        if (column.Attributes & AttrCtrl)
            painter.fillRect(QRect(markX, cell.top() + 12, 5, 5), Qt::yellow);
    }
}

} // namespace vm
