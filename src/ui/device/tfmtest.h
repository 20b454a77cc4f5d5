#pragma once

#include "core/device/scancodereceiver.h"
#include "core/editor/keyporttext.h"
#include "core/editor/newkeyfilter.h"

#include <QWidget>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace vm {

class DeviceLibrary;

// "Тестирование": shows what the programmed keyboard sends while its codes field has the focus, as
// numbers or key names, and offers a notebook page to type into. It stays on top of the other windows;
// its place, size, display mode and page are remembered.
class TfmTest : public QWidget, public ScanCodeReceiver
{
    Q_OBJECT

public:
    enum Page { CodesPage = 0, NotebookPage = 1 };

    // The library must outlive the window.
    explicit TfmTest(DeviceLibrary& device, QWidget* parent = nullptr);
    ~TfmTest() override;

    // Shows the window on top, its codes field focused (so capturing) when the codes page is shown.
    void ShowReady();

    // The device information command opens its own connection: the test window then keeps its
    // hook when it loses the activation (until it is activated again).
    void DisableReleaseOnDeactivation() { mReleaseOnDeactivation = false; }
    bool Capturing() const { return mCapturing; }

    // ScanCodeReceiver: may be called on any thread; the byte is shown on the window's own.
    void scanCodeReceived(std::uint8_t code) override;

    QTabWidget* pcPages = nullptr;
    QPlainTextEdit* meCodes = nullptr;
    QComboBox* cbSystem = nullptr;
    QPlainTextEdit* meNotebook = nullptr;
    QAction* acSelectAll = nullptr;
    QAction* acCopy = nullptr;
    QAction* acClear = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void appendCode(std::uint8_t code);
    void captureOn();
    void captureOff();
    QPlainTextEdit* shownText() const;
    void restorePlacement();
    void savePlacement() const;

    DeviceLibrary& mDevice;
    KeyPortText mText;
    // Keys still down when the capture began (the Enter that chose a menu item) show no release.
    NewKeyFilter mNewKeys;
    bool mCapturing = false;
    bool mReleaseOnDeactivation = true;
    bool mEverShown = false;
    bool mPlaced = false;
};

} // namespace vm
