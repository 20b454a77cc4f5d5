#pragma once

#include "core/device/emulatorlayout.h"
#include "core/device/keyboardfirmware.h"
#include "core/shell/keyboardmodel.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace vm {

class KbDesc;
class ModelCatalog;
class PcTypedText;
class Prompter;
class Settings;
class SimulatedKeyboard;
class SimulatedKeyMatrix;
class TEmulatorKeys;
class TfmGrid;

// "Эмулятор клавиатуры": a keyboard on the screen that runs the keyboard's own program, so that a layout
// can be tried before it reaches the till. Its program comes either from the memory of the connected
// simulated keyboard (whose codes then reach the keyboard hook, and so the test window, as a real
// keyboard's would) or from the active layout compiled for a chosen model, which no keyboard gets.
// Keys are pressed with the mouse or the PC keys, cards swiped through a box of track fields; every code
// sent is listed with its key names, beside what a PC would type from them. Its place is remembered.
class TfmEmulator : public QWidget
{
    Q_OBJECT

public:
    using ActiveLayout = std::function<TfmGrid*()>;
    // Microseconds on a steady clock.
    using Clock = std::function<std::int64_t()>;

    // `keyboard` is the simulated keyboard, or null when the maker's library drives a real one (which has
    // keys of its own). Everything given must outlive the window. exePath ends with a separator.
    TfmEmulator(SimulatedKeyboard* keyboard, KbDesc& models, std::string exePath, const Settings& settings,
                Prompter& prompter, ActiveLayout activeLayout, QWidget* parent = nullptr);
    ~TfmEmulator() override;

    // The models offered for a layout; the catalog may be null (then none is).
    void SetModels(const ModelCatalog* catalog);

    // Shows the window on top with its keyboard focused; with no program yet it takes the active layout
    // when there is one, otherwise the keyboard's memory.
    void ShowReady();

    // "Проверить раскладку": the active layout compiled for the chosen model. False, after a message,
    // when there is no layout or it cannot be compiled.
    bool LoadLayout();
    // "Память клавиатуры": the program the simulated keyboard holds. False after a message.
    bool LoadKeyboard();
    // The keyboard's memory was written or cleared: an emulator running it takes the new program (or
    // says why there is none).
    void KeyboardChanged();

    // The keyboard's clock (tests drive it by hand); Tick lets the time up to now pass.
    void SetClock(Clock clock);
    void Tick();

    // Presses and releases device key (x, y) as the mouse does.
    void PressKey(int x, int y);
    void ReleaseKey(int x, int y);
    // Swipes a card with the track fields' data.
    void SwipeCard();

    const KeyboardFirmware* Firmware() const;
    bool FromKeyboard() const { return mMatrix != nullptr; }

    QComboBox* cbModel = nullptr;
    QPushButton* btCheck = nullptr;
    QPushButton* btKeyboard = nullptr;
    QLabel* lbSource = nullptr;
    QLabel* lbLevel = nullptr;
    TEmulatorKeys* pbKeys = nullptr;
    QGroupBox* gbCard = nullptr;
    std::array<QLineEdit*, 4> edTracks{};
    QPushButton* btSwipe = nullptr;
    QPlainTextEdit* meOutput = nullptr;
    QPlainTextEdit* meTyped = nullptr;
    QPushButton* btClear = nullptr;
    QSplitter* spEmulator = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    KeyboardFirmware* firmware();
    // Takes a program: its keys, firmware, language and what the source line says.
    void start(EmulatorLayout layout, KeySizeTenths keySize, int language, const QString& source);
    void syncClock();
    // Lets the firmware send everything queued and lists it after `what`.
    void runAndShow(const QString& what);
    void showOutputs(const QString& what, const std::vector<FirmwareOutput>& outputs);
    void appendLine(const QString& line);
    void showLevel(int level);
    void updateCardBox();
    QString cellText(int x, int y) const;
    void restorePlacement();
    void savePlacement() const;
    void refuse(const std::string& message);
    // Without `quiet` a failure is a message; with it the window says it instead.
    bool loadKeyboard(bool quiet);

    SimulatedKeyboard* mKeyboard;
    KbDesc& mModels;
    std::string mExePath;
    const Settings& mSettings;
    Prompter& mPrompter;
    ActiveLayout mActiveLayout;
    const ModelCatalog* mCatalog = nullptr;

    std::unique_ptr<SimulatedKeyMatrix> mMatrix;       // the keyboard's memory as source
    std::unique_ptr<KeyboardFirmware> mOwnFirmware;    // a compiled layout as source
    std::unique_ptr<PcTypedText> mTyped;
    int mLanguage = 1;
    Clock mClock;
    QElapsedTimer mElapsed;
    std::int64_t mClockBase = 0;
    QTimer mTicker;
    bool mEverShown = false;
    bool mPlaced = false;
};

} // namespace vm
