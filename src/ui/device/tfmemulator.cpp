/*
 * Runs a KeyboardFirmware behind a drawn keyboard. The firmware either belongs to the window,
 * built from the active layout for the chosen model (LoadLayout), or belongs to a
 * SimulatedKeyMatrix loaded from the simulated keyboard's memory (loadKeyboard). Each load clears
 * the other source, and firmware() tries the matrix first. Presses, releases and card swipes are
 * passed to the firmware, which runs until idle. What it sends is logged as hex bytes, pauses,
 * clicks, code names and the text a PC would type, and level changes relabel the keys. While a key
 * is held, a 20 ms ticker moves the firmware clock up to the wall clock, so its repeats appear.
 * The window's place, its splitter and the last model tried are kept in QSettings.
 */
#include "ui/device/tfmemulator.h"

#include "core/device/deviceimage.h"
#include "core/device/deviceoperation.h"
#include "core/device/deviceoptions.h"
#include "core/device/layoutcomparison.h"
#include "core/device/tvm2check.h"
#include "core/editor/codestotext.h"
#include "core/editor/pctypedtext.h"
#include "core/model/tvm2document.h"
#include "core/shell/kbdesc.h"
#include "core/shell/modelcatalog.h"
#include "core/shell/prompter.h"
#include "core/text/cp1251.h"
#include "platform/device/keyboardhook.h"
#include "platform/device/simulatedkeyboard.h"
#include "platform/device/simulatedkeymatrix.h"
#include "ui/common/twindowplace.h"
#include "ui/device/temulatorkeys.h"
#include "ui/editor/tfmgrid.h"
#include "ui/editor/tvm2grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vm {

namespace {

// Settings group for the window's place, its splitter and the model last tried.
const char* const kPlacementGroup = "Windows/Emulator";
// While a key is held the keyboard may repeat it: time is let pass this often.
constexpr int kTickMs = 20;

QString hexByte(std::uint8_t byte)
{
    // Two upper-case hex digits with a leading zero: 10 gives "0A".
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString plainTitle(const QWidget& window)
{
    // The title without Qt's "[*]" modified-marker placeholder, for the source line.
    QString title = window.windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title.trimmed();
}

} // namespace

TfmEmulator::TfmEmulator(SimulatedKeyboard* keyboard, KbDesc& models, std::string exePath, const Settings& settings,
                         Prompter& prompter, ActiveLayout activeLayout, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , mKeyboard(keyboard)
    , mModels(models)
    , mExePath(std::move(exePath))
    , mSettings(settings)
    , mPrompter(prompter)
    , mActiveLayout(std::move(activeLayout))
{
    setObjectName(QStringLiteral("fmEmulator"));
    setWindowTitle(QStringLiteral("Эмулятор клавиатуры"));
    setMinimumSize(420, 360);
    // Its keys are the programmable keyboard's own, not the PC's: the keyboard hook leaves them alone.
    setProperty(kKeyMatrixWindowProperty, true);

    cbModel = new QComboBox;
    cbModel->setObjectName(QStringLiteral("cbModel"));
    cbModel->setToolTip(QStringLiteral("Модель клавиатуры, для которой проверяется раскладка"));
    btCheck = new QPushButton(QStringLiteral("Проверить &раскладку"));
    btCheck->setObjectName(QStringLiteral("btCheck"));
    btCheck->setToolTip(QStringLiteral("Собрать активную раскладку для выбранной модели и нажимать ее клавиши. "
                                       "В клавиатуру ничего не записывается."));
    btKeyboard = new QPushButton(QStringLiteral("&Память клавиатуры"));
    btKeyboard->setObjectName(QStringLiteral("btKeyboard"));
    btKeyboard->setToolTip(mKeyboard != nullptr
                               ? QStringLiteral("Нажимать клавиши подключенной клавиатуры: ее коды получит и окно "
                                                "тестирования")
                               : QStringLiteral("Настоящую клавиатуру проверяют ее собственными клавишами"));
    // Keyboard memory can only be read from a simulated keyboard; without one the button stays
    // disabled.
    btKeyboard->setEnabled(mKeyboard != nullptr);
    auto* sourceRow = new QHBoxLayout;
    auto* modelLabel = new QLabel(QStringLiteral("&Модель:"));
    modelLabel->setBuddy(cbModel);
    sourceRow->addWidget(modelLabel);
    sourceRow->addWidget(cbModel, 1);
    sourceRow->addWidget(btCheck);
    sourceRow->addWidget(btKeyboard);

    lbSource = new QLabel;
    lbSource->setObjectName(QStringLiteral("lbSource"));
    lbSource->setWordWrap(true);
    lbLevel = new QLabel;
    lbLevel->setObjectName(QStringLiteral("lbLevel"));
    QFont levelFont = lbLevel->font();
    levelFont.setBold(true);
    lbLevel->setFont(levelFont);
    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(lbSource, 1);
    stateRow->addWidget(lbLevel);

    pbKeys = new TEmulatorKeys;
    pbKeys->setToolTip(QStringLiteral("Клавиши нажимаются мышью или клавишами ПК: ряды 1…=, Q…], A…', Z…/ — ряды "
                                      "1–4 клавиатуры, с Shift — ряды 5–8, с Ctrl — столбцы 13–24"));
    connect(pbKeys, &TEmulatorKeys::KeyPressed, this, &TfmEmulator::PressKey);
    connect(pbKeys, &TEmulatorKeys::KeyReleased, this, &TfmEmulator::ReleaseKey);

    gbCard = new QGroupBox(QStringLiteral("Магнитная карта"));
    gbCard->setObjectName(QStringLiteral("gbCard"));
    auto* cardLayout = new QFormLayout(gbCard);
    // Four track fields; Enter in any of them swipes the card.
    for (int t = 0; t < 4; ++t) {
        edTracks[static_cast<std::size_t>(t)] = new QLineEdit;
        edTracks[static_cast<std::size_t>(t)]->setObjectName(QStringLiteral("edTrack%1").arg(t + 1));
        cardLayout->addRow(QStringLiteral("Дорожка %1:").arg(t + 1), edTracks[static_cast<std::size_t>(t)]);
        connect(edTracks[static_cast<std::size_t>(t)], &QLineEdit::returnPressed, this, &TfmEmulator::SwipeCard);
    }
    btSwipe = new QPushButton(QStringLiteral("Провести &карту"));
    btSwipe->setObjectName(QStringLiteral("btSwipe"));
    cardLayout->addRow(btSwipe);
    connect(btSwipe, &QPushButton::clicked, this, &TfmEmulator::SwipeCard);

    meOutput = new QPlainTextEdit;
    meOutput->setObjectName(QStringLiteral("meOutput"));
    meOutput->setReadOnly(true);
    meTyped = new QPlainTextEdit;
    meTyped->setObjectName(QStringLiteral("meTyped"));
    meTyped->setReadOnly(true);
    // About four lines tall.
    meTyped->setMaximumHeight(meTyped->fontMetrics().lineSpacing() * 4);
    btClear = new QPushButton(QStringLiteral("&Очистить"));
    btClear->setObjectName(QStringLiteral("btClear"));
    // The typed-text accumulator is reset too; otherwise later output would continue the cleared
    // text.
    connect(btClear, &QPushButton::clicked, this, [this] {
        meOutput->clear();
        meTyped->clear();
        if (mTyped)
            mTyped->Clear();
    });
    auto* outputBox = new QWidget;
    auto* outputLayout = new QVBoxLayout(outputBox);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    outputLayout->addWidget(new QLabel(QStringLiteral("Коды, посланные клавиатурой:")));
    outputLayout->addWidget(meOutput, 1);
    outputLayout->addWidget(new QLabel(QStringLiteral("ПК напечатает:")));
    outputLayout->addWidget(meTyped);
    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    clearRow->addWidget(btClear);
    outputLayout->addLayout(clearRow);

    auto* lower = new QHBoxLayout;
    lower->addWidget(gbCard);
    lower->addWidget(outputBox, 1);
    auto* lowerBox = new QWidget;
    lowerBox->setLayout(lower);
    lower->setContentsMargins(0, 0, 0, 0);
    spEmulator = new QSplitter(Qt::Vertical);
    spEmulator->setObjectName(QStringLiteral("spEmulator"));
    spEmulator->setChildrenCollapsible(false);
    spEmulator->addWidget(pbKeys);
    spEmulator->addWidget(lowerBox);
    spEmulator->setStretchFactor(0, 3);
    spEmulator->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sourceRow);
    layout->addLayout(stateRow);
    layout->addWidget(spEmulator, 1);

    // A click on a button leaves the focus on the keyboard, where the PC keys press its keys.
    for (QPushButton* button : {btCheck, btKeyboard, btSwipe, btClear})
        button->setFocusPolicy(Qt::TabFocus);
    connect(btCheck, &QPushButton::clicked, this, &TfmEmulator::LoadLayout);
    // A layout being tried is tried again on the model chosen.
    connect(cbModel, &QComboBox::activated, this, [this] {
        // Only a layout being tried is rebuilt. When keyboard memory is shown, the model comes
        // from the memory itself.
        if (mOwnFirmware)
            LoadLayout();
    });
    connect(btKeyboard, &QPushButton::clicked, this, &TfmEmulator::LoadKeyboard);
    mElapsed.start();
    // The default clock counts microseconds since construction. mClockBase, taken at each start,
    // makes firmware time start at zero.
    mClock = [this] { return mElapsed.nsecsElapsed() / 1000; };
    mTicker.setInterval(kTickMs);
    connect(&mTicker, &QTimer::timeout, this, &TfmEmulator::Tick);

    lbSource->setText(QStringLiteral("Программа клавиатуры не выбрана."));
    showLevel(0);
    updateCardBox();
    restorePlacement();
}

TfmEmulator::~TfmEmulator()
{
    // A window never shown has no placement worth keeping.
    if (mEverShown)
        savePlacement();
}

void TfmEmulator::SetModels(const ModelCatalog* catalog)
{
    mCatalog = catalog;
    // The current choice is remembered before the list is rebuilt. The order of preference is that
    // choice, then the model saved in settings, then the simulated keyboard's model number as
    // text.
    const QString chosen = cbModel->currentData().toString();
    cbModel->clear();
    if (catalog == nullptr)
        return;
    for (const KeyboardModel& model : catalog->models())
        if (!model.translateFile.empty())
            cbModel->addItem(QString::fromStdString(model.title), QString::fromStdString(model.id));
    QString wanted = chosen.isEmpty()
        ? QSettings().value(QString::fromLatin1(kPlacementGroup) + QStringLiteral("/model")).toString()
        : chosen;
    // A first try is most likely meant for the keyboard at hand.
    if (wanted.isEmpty() && mKeyboard != nullptr)
        if (const std::optional<SimulatedKeyboardState> state = mKeyboard->state())
            wanted = QString::number(state->Model);
    // An id not in the list leaves the combo box where rebuilding put it.
    if (const int index = cbModel->findData(wanted); index >= 0)
        cbModel->setCurrentIndex(index);
}

void TfmEmulator::ShowReady()
{
    // Loads something only when nothing is loaded yet, preferring an open layout over the keyboard
    // memory.
    if (Firmware() == nullptr) {
        if (mActiveLayout && mActiveLayout() != nullptr)
            LoadLayout();
        else if (mKeyboard != nullptr)
            LoadKeyboard();
    }
    show();
    raise();
    activateWindow();
    // The focus goes to the keys, so PC keys press them at once.
    pbKeys->setFocus();
}

KeyboardFirmware* TfmEmulator::firmware()
{
    return mMatrix ? mMatrix->firmware() : mOwnFirmware.get();
}

const KeyboardFirmware* TfmEmulator::Firmware() const
{
    return mMatrix ? mMatrix->firmware() : mOwnFirmware.get();
}

void TfmEmulator::refuse(const std::string& message)
{
    mPrompter.Ask(message, kCaptionError, PromptIcon::Error, PromptButtons::Ok);
}

bool TfmEmulator::LoadLayout()
{
    // Each check below shows a message and returns before anything changes, so a failed try leaves
    // the current firmware and keys as they were.
    TfmGrid* window = mActiveLayout ? mActiveLayout() : nullptr;
    if (window == nullptr) {
        refuse("Нет открытой раскладки для проверки.");
        return false;
    }
    const std::string model = cbModel->currentData().toString().toStdString();
    if (model.empty()) {
        refuse("Не выбрана модель клавиатуры.");
        return false;
    }
    if (const std::string problem = LoadDecodingTable(mModels, mExePath, model); !problem.empty()) {
        refuse(problem);
        return false;
    }
    const KbDesc::WidthHeight wh = mModels.GetWidthHeight(model);
    const TVM2Document& document = *window->Document();
    const DeviceOptions options = DeviceOptions::From(mSettings);
    const TGridRect s = window->Grid()->Selection();
    GridRect selection{s.Left, s.Top, s.Right, s.Bottom};
    // The cells the download would write, from the same place.
    if (!options.DownloadFromSelection)
        selection = FitSelectionToKeyboard(selection, wh.column, wh.row);
    const DeviceImage image
        = BuildDeviceImage(&document, mModels, model, 0, false, selection, options.GroupDownloadMode);
    // An image too large for the model's memory is refused, as a download would be.
    if (!ImageFits(image.size(), mModels.GetSize(model))) {
        refuse(MemoryMessage(image.size(), mModels.GetSize(model)));
        return false;
    }
    auto firmware = std::make_unique<KeyboardFirmware>(image, wh.row + 1, document.CodeInterval());
    if (!firmware->Runs()) {
        refuse(firmware->Error());
        return false;
    }
    // The old source is dropped only now that the new firmware runs.
    mMatrix.reset();
    mOwnFirmware = std::move(firmware);
    const QString modelTitle = QString::fromStdString(mModels.GetTitle(model));
    start(BuildEmulatorLayout(document, mModels, model, selection),
          KeySizeOf(mCatalog != nullptr ? mCatalog->find(model) : nullptr), document.Language(),
          QStringLiteral("Раскладка «%1» для %2, клавиши (%3:%4)-(%5:%6). В клавиатуру не записана.")
              .arg(plainTitle(*window), modelTitle)
              .arg(selection.Left)
              .arg(selection.Top)
              .arg(selection.Right)
              .arg(selection.Bottom));
    // The model is stored only after a successful load, so SetModels offers it next time.
    QSettings().setValue(QString::fromLatin1(kPlacementGroup) + QStringLiteral("/model"), QString::fromStdString(model));
    TVM2Check check(document);
    // Remarks only add one line pointing to the layout check; the emulation runs anyway.
    if (const int remarks = check.Run(selection.Left, selection.Top, selection.Right, selection.Bottom); remarks > 0)
        appendLine(QStringLiteral("Проверка раскладки: замечаний — %1 (Сервис, «Проверка раскладки»).").arg(remarks));
    return true;
}

bool TfmEmulator::LoadKeyboard()
{
    return loadKeyboard(false);
}

void TfmEmulator::KeyboardChanged()
{
    if (mMatrix)
        loadKeyboard(true);
}

bool TfmEmulator::loadKeyboard(bool quiet)
{
    // Non-quiet failures only show a message and keep what is loaded. Quiet ones come from
    // KeyboardChanged, where the memory shown no longer matches. They drop the matrix, empty the
    // keys and log the reason, after which firmware() is null and presses and swipes do nothing.
    const auto fail = [this, quiet](const std::string& why) {
        if (!quiet) {
            refuse(why);
            return false;
        }
        mTicker.stop();
        mMatrix.reset();
        pbKeys->SetKeyboard({}, kDefaultKeySize);
        const QString text = QStringLiteral("Память клавиатуры: ") + QString::fromStdString(why);
        lbSource->setText(text);
        lbSource->setToolTip(text);
        updateCardBox();
        appendLine(QStringLiteral("— ") + text);
        return false;
    };
    if (mKeyboard == nullptr)
        return fail("Эмулятор работает только с памятью имитатора клавиатуры.");
    auto matrix = std::make_unique<SimulatedKeyMatrix>(*mKeyboard, mModels);
    if (const std::string why = matrix->load(); !why.empty())
        return fail(why);
    const std::string model = matrix->model();
    if (const std::string problem = LoadDecodingTable(mModels, mExePath, model); !problem.empty())
        return fail(problem);
    // The labels are what an upload of the memory would give.
    TVM2Document scratch;
    scratch.SetLanguage(static_cast<std::uint8_t>(matrix->language()));
    const GridRect everything{1, 1, 255, 255};
    ReadImageIntoLayout(matrix->image(), scratch, mModels, model, everything);
    // A layout tried next is compiled for the same model.
    if (const int index = cbModel->findData(QString::fromStdString(model)); index >= 0)
        cbModel->setCurrentIndex(index);
    // The window's own firmware is dropped; from here firmware() returns the matrix's.
    mOwnFirmware.reset();
    mMatrix = std::move(matrix);
    start(BuildEmulatorLayout(scratch, mModels, model, everything),
          KeySizeOf(mCatalog != nullptr ? mCatalog->find(model) : nullptr),
          mMatrix->language(),
          QStringLiteral("Память клавиатуры %1: коды получает и окно тестирования.")
              .arg(QString::fromStdString(mModels.GetTitle(model))));
    return true;
}

// Callers set a firmware before calling, so firmware() is not null here. The ticker stops first,
// so repeats of keys from the previous keyboard end. SetKeyboard forgets the old keys.
void TfmEmulator::start(EmulatorLayout layout, KeySizeTenths keySize, int language, const QString& source)
{
    mTicker.stop();
    pbKeys->SetKeyboard(std::move(layout), keySize);
    mLanguage = language;
    mTyped = std::make_unique<PcTypedText>(language);
    // The new firmware's time is counted from now.
    mClockBase = mClock();
    lbSource->setText(source);
    lbSource->setToolTip(source);
    showLevel(firmware()->Level());
    updateCardBox();
    appendLine(QStringLiteral("— %1").arg(source));
    pbKeys->setFocus();
}

void TfmEmulator::SetClock(Clock clock)
{
    mClock = std::move(clock);
    // The base is read from the new clock, so the jump between clocks is not counted as elapsed
    // time.
    mClockBase = mClock();
}

void TfmEmulator::syncClock()
{
    // Only moves the firmware forward. With base 1,000,000, clock 1,050,000 and firmware at
    // 30,000, it advances by 20,000.
    KeyboardFirmware* fw = firmware();
    const std::int64_t now = mClock() - mClockBase;
    if (fw != nullptr && now > fw->Now())
        fw->Advance(now - fw->Now());
}

void TfmEmulator::Tick()
{
    // Repeats that fell due since the last sync are logged as «Автоповтор».
    KeyboardFirmware* fw = firmware();
    if (fw == nullptr)
        return;
    syncClock();
    showOutputs(QStringLiteral("Автоповтор"), fw->Take());
}

QString TfmEmulator::cellText(int x, int y) const
{
    // The key's top-left cell in the layout as "(column:row)", or the raw device coordinates when
    // no drawn key has them.
    const EmulatorKey* key = pbKeys->Keyboard().KeyOfDevice(x, y);
    if (key == nullptr)
        return QStringLiteral("%1,%2").arg(x).arg(y);
    return QStringLiteral("(%1:%2)").arg(key->Cells.Left).arg(key->Cells.Top);
}

void TfmEmulator::PressKey(int x, int y)
{
    KeyboardFirmware* fw = firmware();
    if (fw == nullptr)
        return;
    // The clock is synced first, so the firmware sees the press at the right moment.
    syncClock();
    // When the firmware does not take the press, nothing is logged and the ticker stays as it was.
    if (!fw->Press(x, y))
        return;
    runAndShow(QStringLiteral("Нажата клавиша %1").arg(cellText(x, y)));
    mTicker.start();
}

void TfmEmulator::ReleaseKey(int x, int y)
{
    KeyboardFirmware* fw = firmware();
    if (fw == nullptr)
        return;
    syncClock();
    // Repeats due before the release come first.
    showOutputs(QStringLiteral("Автоповтор"), fw->Take());
    if (!fw->Release(x, y))
        return;
    runAndShow(QStringLiteral("Отпущена клавиша %1").arg(cellText(x, y)));
    // The ticker runs only while the firmware holds a key.
    if (!fw->AnyHeld())
        mTicker.stop();
}

void TfmEmulator::SwipeCard()
{
    KeyboardFirmware* fw = firmware();
    if (fw == nullptr || !btSwipe->isEnabled())
        return;
    std::array<std::string, 4> tracks;
    // Tracks the keyboard does not read are sent as empty strings.
    for (int t = 0; t < 4; ++t)
        if (edTracks[static_cast<std::size_t>(t)]->isEnabled())
            tracks[static_cast<std::size_t>(t)] = edTracks[static_cast<std::size_t>(t)]->text().toStdString();
    syncClock();
    // A swipe the firmware rejects is shown as a message, and nothing is logged.
    if (const std::string error = fw->Swipe(tracks); !error.empty()) {
        refuse(error);
        return;
    }
    runAndShow(QStringLiteral("Карта"));
}

void TfmEmulator::runAndShow(const QString& what)
{
    KeyboardFirmware* fw = firmware();
    // Callers have already checked the firmware. Everything the event causes is run at once and
    // logged under one line.
    fw->RunUntilIdle();
    showOutputs(what, fw->Take());
}

void TfmEmulator::showOutputs(const QString& what, const std::vector<FirmwareOutput>& outputs)
{
    if (outputs.empty())
        return;
    // With keyboard memory loaded, the outputs also go to the simulated keyboard.
    if (mMatrix)
        mMatrix->deliver(outputs);
    QStringList items;
    std::string bytes;
    int level = -1;
    for (const FirmwareOutput& output : outputs) {
        switch (output.What) {
        case FirmwareOutput::Kind::Byte:
            items << hexByte(output.Byte);
            bytes.push_back(static_cast<char>(output.Byte));
            if (mTyped)
                mTyped->Feed(output.Byte);
            break;
        case FirmwareOutput::Kind::Pause:
            items << QStringLiteral("(%1 мс)").arg(output.Millis);
            break;
        case FirmwareOutput::Kind::Click:
            items << QStringLiteral("щелчок %1 мс").arg(output.Millis);
            break;
        case FirmwareOutput::Kind::Level:
            // Only the last level change in the batch is shown.
            level = output.Level;
            break;
        }
    }
    // For example, "Нажата клавиша (3:2): 1E (5 мс) 9E" and then, when the sent bytes name any
    // codes, their names after a dash.
    QString line = what + QStringLiteral(": ") + (items.isEmpty() ? QStringLiteral("кодов нет") : items.join(QLatin1Char(' ')));
    const QString names = QString::fromStdString(cp1251ToUtf8(CodesToText(bytes, mLanguage)));
    if (!names.isEmpty())
        line += QStringLiteral(" — ") + names;
    if (level >= 0) {
        line += QStringLiteral("; уровень %1").arg(level);
        showLevel(level);
    }
    appendLine(line);
    if (mTyped)
        meTyped->setPlainText(QString::fromStdString(mTyped->Text()));
    meTyped->moveCursor(QTextCursor::End);
}

void TfmEmulator::appendLine(const QString& line)
{
    meOutput->appendPlainText(line);
    // The newest line stays in sight, wherever the user has scrolled or clicked.
    meOutput->moveCursor(QTextCursor::End);
    meOutput->ensureCursorVisible();
    meOutput->verticalScrollBar()->setValue(meOutput->verticalScrollBar()->maximum());
}

void TfmEmulator::showLevel(int level)
{
    lbLevel->setText(QStringLiteral("Уровень: %1").arg(level));
    pbKeys->SetLevel(level);
}

void TfmEmulator::updateCardBox()
{
    const KeyboardFirmware* fw = Firmware();
    // Bit t of the mask enables track t + 1: a mask of 5 enables tracks 1 and 3. Without firmware
    // the mask is 0, which disables every track and the swipe button.
    const int tracks = fw != nullptr ? fw->TrackMask() : 0;
    for (int t = 0; t < 4; ++t) {
        QLineEdit* edit = edTracks[static_cast<std::size_t>(t)];
        edit->setEnabled((tracks & (1 << t)) != 0);
        edit->setToolTip(edit->isEnabled() ? QString() : QStringLiteral("Эту дорожку клавиатура не читает"));
    }
    btSwipe->setEnabled(tracks != 0);
    gbCard->setToolTip(tracks != 0 ? QString() : QStringLiteral("Считыватель магнитных карт не запрограммирован"));
}

void TfmEmulator::showEvent(QShowEvent* event)
{
    mEverShown = true;
    QWidget::showEvent(event);
    // The property is also set on the native window, which is certain to exist once the window is
    // shown.
    if (QWindow* handle = windowHandle())
        handle->setProperty(kKeyMatrixWindowProperty, true);
    // Placed once, on the first show the program asks for, and only when restorePlacement found no
    // stored place.
    if (!mPlaced && !event->spontaneous()) {
        // The first size is large enough for legible keys, but never larger than the screen.
        if (const QScreen* shown = screen())
            resize(size().boundedTo(shown->availableGeometry().size()
                                    - QSize(2 * TWindowPlace::kFrameWidth,
                                            TWindowPlace::kTitleHeight + TWindowPlace::kFrameWidth)));
        // Beside the main window where the screen has room, else over its far side: its grid stays in sight.
        move(TWindowPlace::BesideOwner(*this));
        mPlaced = true;
    }
}

void TfmEmulator::hideEvent(QHideEvent* event)
{
    // Keys held when the window goes away are let go, as on a keyboard nobody touches any more.
    if (const KeyboardFirmware* fw = Firmware())
        for (const EmulatorKey& key : pbKeys->Keyboard().Keys)
            if (fw->IsHeld(key.X, key.Y))
                ReleaseKey(key.X, key.Y);
    pbKeys->Forget();
    savePlacement();
    QWidget::hideEvent(event);
}

void TfmEmulator::restorePlacement()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    // Restore reports whether a stored place was found; when none was, showEvent places the window
    // on its first show.
    mPlaced = TWindowPlace::Restore(*this, settings, QSize(760, 580));
    spEmulator->restoreState(settings.value(QStringLiteral("splitter")).toByteArray());
}

void TfmEmulator::savePlacement() const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kPlacementGroup));
    TWindowPlace::Store(*this, settings);
    settings.setValue(QStringLiteral("splitter"), spEmulator->saveState());
}

} // namespace vm
