#include "ui/device/tfmtest.h"

#include "core/device/devicelibrary.h"
#include "core/text/cp1251.h"
#include "platform/device/keyboardhook.h"
#include "ui/common/twindowplace.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

const char* const kPlacementGroup = "Windows/Test";
// The hook's code set: the keyboard sends scan code set 1 to this window.
constexpr std::uint8_t kHookCodeSet = 8;
// Where a change of display mode puts the caret: past the end of any text the field holds.
constexpr int kCaretAfterModeChange = 16383;

// The keyboard emulator is the keyboard itself: the codes its keys send are what this window shows, so
// it keeps listening while the emulator has the focus. Under X11 the focus passes through no window at
// all on its way there; the window that takes it decides.
bool focusElsewhere()
{
    const QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr)
        return false;
    return !window->property(kKeyMatrixWindowProperty).toBool() && !IsKeyMatrixTarget(QApplication::activeWindow());
}

} // namespace

TfmTest::TfmTest(DeviceLibrary& device, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , mDevice(device)
{
    setObjectName(QStringLiteral("fmTest"));
    setWindowTitle(QStringLiteral("Тестирование"));
    setMinimumSize(285, 200);

    meCodes = new QPlainTextEdit;
    meCodes->setObjectName(QStringLiteral("meCodes"));
    meCodes->setReadOnly(true);
    // Read-only, but with its caret: the codes are inserted where it stands.
    meCodes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    meCodes->installEventFilter(this);
    cbSystem = new QComboBox;
    cbSystem->setObjectName(QStringLiteral("cbSystem"));
    cbSystem->addItems({QStringLiteral("коды клавиш в десятичная системе имчисления"),
                        QStringLiteral("коды клавиш в шестнадцатиричная системе"),
                        QStringLiteral("наименования клавиш")});
    connect(cbSystem, &QComboBox::activated, this, [this] {
        QTextCursor cursor = meCodes->textCursor();
        cursor.setPosition(std::min(kCaretAfterModeChange, meCodes->document()->characterCount() - 1));
        meCodes->setTextCursor(cursor);
        meCodes->setFocus();
    });
    auto* codesPage = new QWidget;
    auto* codesLayout = new QVBoxLayout(codesPage);
    codesLayout->addWidget(meCodes, 1);
    codesLayout->addWidget(cbSystem);

    meNotebook = new QPlainTextEdit;
    meNotebook->setObjectName(QStringLiteral("meNotebook"));
    auto* notebookPage = new QWidget;
    auto* notebookLayout = new QVBoxLayout(notebookPage);
    notebookLayout->addWidget(meNotebook);

    pcPages = new QTabWidget;
    pcPages->addTab(codesPage, QStringLiteral("Порт клавиатуры"));
    pcPages->addTab(notebookPage, QStringLiteral("Блокнот"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages);

    acSelectAll = new QAction(QStringLiteral("&Выделить все"), this);
    acCopy = new QAction(QStringLiteral("&Копировать"), this);
    acCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    acCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    acClear = new QAction(QStringLiteral("&Очистить"), this);
    addActions({acSelectAll, acCopy, acClear});
    connect(acSelectAll, &QAction::triggered, this, [this] { shownText()->selectAll(); });
    connect(acCopy, &QAction::triggered, this, [this] { shownText()->copy(); });
    connect(acClear, &QAction::triggered, this, [this] { shownText()->clear(); });
    for (QPlainTextEdit* edit : {meCodes, meNotebook}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& pos) {
            QMenu menu;
            menu.addActions({acSelectAll, acCopy, acClear});
            // The keys that work the menu are no codes of the keyboard: the capture rests meanwhile.
            const bool capturing = mCapturing;
            captureOff();
            menu.exec(edit->mapToGlobal(pos));
            if (capturing && meCodes->hasFocus() && isActiveWindow())
                captureOn();
        });
    }

    // Once the emulator has kept the capture, any other window that takes the focus ends it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (mCapturing && mReleaseOnDeactivation && window != nullptr && !isActiveWindow() && focusElsewhere())
            captureOff();
    });

    restorePlacement();
}

TfmTest::~TfmTest()
{
    captureOff();
    // A window never shown in this run keeps the place remembered from the last one.
    if (mEverShown)
        savePlacement();
}

void TfmTest::ShowReady()
{
    show();
    raise();
    activateWindow();
    if (pcPages->currentIndex() == CodesPage)
        meCodes->setFocus();
}

QPlainTextEdit* TfmTest::shownText() const
{
    return pcPages->currentIndex() == NotebookPage ? meNotebook : meCodes;
}

void TfmTest::scanCodeReceived(std::uint8_t code)
{
    QMetaObject::invokeMethod(this, [this, code] { appendCode(code); }, Qt::QueuedConnection);
}

void TfmTest::appendCode(std::uint8_t code)
{
    Cp1251String text;
    for (std::uint8_t passed : mNewKeys.Feed(code))
        text += mText.Feed(passed, cbSystem->currentIndex());
    if (text.empty())
        return;
    // The log only grows: new codes go after the last ones whatever the user has selected or where the
    // caret stands, so a selection made for copying is neither replaced nor moved.
    // Plain numbers: a cursor kept across the insertion would grow with it.
    const QTextCursor user = meCodes->textCursor();
    const bool selected = user.hasSelection();
    const int anchor = user.anchor();
    const int position = user.position();
    QTextCursor end(meCodes->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(cp1251ToUtf8(text)));
    if (selected) {
        QTextCursor kept(meCodes->document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        meCodes->setTextCursor(kept);
    } else {
        meCodes->moveCursor(QTextCursor::End);
    }
}

void TfmTest::captureOn()
{
    // A hidden window never holds the keyboard: its connection would shut out every device command.
    if (mCapturing || !isVisible())
        return;
    mCapturing = true;
    mNewKeys.Reset();
    mDevice.RAZE_Init(0);
    mDevice.RAZE_SetControlHandle(this);
    mDevice.RAZE_HookKeyboard(kHookCodeSet);
}

void TfmTest::captureOff()
{
    if (!mCapturing)
        return;
    mCapturing = false;
    mDevice.RAZE_UnHookKeyboard();
    mDevice.RAZE_Close();
}

bool TfmTest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == meCodes) {
        if (event->type() == QEvent::FocusIn)
            captureOn();
        else if (event->type() == QEvent::FocusOut
                 && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            captureOff();  // the window losing the activation decides for itself
    }
    return QWidget::eventFilter(watched, event);
}

void TfmTest::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            mReleaseOnDeactivation = true;
            if (focusWidget() == meCodes)
                captureOn();
        } else if (mReleaseOnDeactivation && focusElsewhere()) {
            captureOff();
        }
    }
    QWidget::changeEvent(event);
}

void TfmTest::showEvent(QShowEvent* event)
{
    mEverShown = true;
    QWidget::showEvent(event);
    // With no place of its own yet it opens over the main window's work area, not in a screen corner.
    if (!mPlaced && !event->spontaneous()) {
        move(TWindowPlace::Centred(*this));
        mPlaced = true;
    }
}

void TfmTest::hideEvent(QHideEvent* event)
{
    captureOff();
    savePlacement();
    QWidget::hideEvent(event);
}

void TfmTest::restorePlacement()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    cbSystem->setCurrentIndex(std::clamp(settings.value(QStringLiteral("system"), 0).toInt(), 0, 2));
    pcPages->setCurrentIndex(settings.value(QStringLiteral("active page"), 0).toInt() == NotebookPage ? NotebookPage
                                                                                                       : CodesPage);
    mPlaced = TWindowPlace::Restore(*this, settings, QSize(420, 320));
}

void TfmTest::savePlacement() const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    TWindowPlace::Store(*this, settings);
    settings.setValue(QStringLiteral("system"), cbSystem->currentIndex());
    settings.setValue(QStringLiteral("active page"), pcPages->currentIndex());
}

} // namespace vm
