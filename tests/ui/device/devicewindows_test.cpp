// "Информ&ация" and "&Интервал" of the real main window against a simulated keyboard.
#include "../../core/device/fakekbdesc.h"
#include "../../support/modalanswer.h"
#include "../fileflows/fileflowsfixture.h"

#include "core/device/devicemessages.h"
#include "platform/device/simulatedkeyboard.h"
#include "ui/device/tdevicecommands.h"
#include "ui/device/tfmdetect.h"
#include "ui/device/tfmibd.h"
#include "ui/device/tfmprogress.h"
#include "ui/device/tfminfo.h"
#include "ui/shell/tmainactions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// Series, device number and free memory of the simulated keyboard; the info rows show them as
// 1234, 0042 and 4096 bytes.
constexpr std::uint16_t kModel = 1234;
constexpr std::uint16_t kDeviceId = 42;
constexpr std::uint16_t kMemory = 4096;

class DeviceWindows : public FileFlowsTest {
protected:
    // Created on first use, so a test can set up the keyboard or the models before the window
    // exists.
    vm::TfmMain& main()
    {
        if (!mWindow) {
            vm::TMainContext c = context();
            // The main window is given the fixture's model table and simulated keyboard.
            c.kbdesc = &models;
            c.device = &keyboard;
            mWindow = std::make_unique<vm::TfmMain>(c);
        }
        return *mWindow;
    }
    void connectKeyboard(std::uint8_t interval = 1)
    {
        // The last two arguments come back as controller version 3,1 in the info rows.
        vm::SimulatedKeyboardState state = vm::SimulatedKeyboardState::fresh(kModel, kDeviceId, kMemory, 0, 3, 1);
        state.Interval = interval;
        // An empty message from setState means the state was written.
        ASSERT_EQ(keyboard.setState(state), "");
    }
    void trigger(const char* action) { main().Actions()->get(action)->trigger(); }
    // Maps first-column text to second-column text; a repeated name keeps the later row.
    static std::map<QString, QString> rowsOf(const vm::TfmInfo& info)
    {
        std::map<QString, QString> rows;
        for (int i = 0; i < info.lvInfo->topLevelItemCount(); ++i)
            rows[info.lvInfo->topLevelItem(i)->text(0)] = info.lvInfo->topLevelItem(i)->text(1);
        return rows;
    }
    bool asked(const std::string& text) const
    {
        for (const AskedQuestion& q : prompter.asked)
            if (q.text == text)
                return true;
        return false;
    }

    vm::test::FakeKbDesc models{7, 7, kMemory, 0};
    // The keyboard's state is kept in the file keyboard.state under the fixture's path.
    vm::SimulatedKeyboard keyboard{path("keyboard.state")};
};

TEST_F(DeviceWindows, InformationShowsTheEighteenRowsOfTheConnectedKeyboard)
{
    connectKeyboard();
    std::map<QString, QString> rows;
    int shownRows = 0;
    // The callback runs while the info window is modal. It checks that no cell text is cut off and
    // that the list fits its rows without scrolling.
    answerNextModal<vm::TfmInfo>([&](vm::TfmInfo* info) {
        shownRows = info->lvInfo->topLevelItemCount();
        for (int row = 0; row < shownRows; ++row)
            for (int column = 0; column < 2; ++column) {
                const QString text = info->lvInfo->topLevelItem(row)->text(column);
                EXPECT_LE(info->lvInfo->fontMetrics().horizontalAdvance(text), info->lvInfo->columnWidth(column))
                    << "cut: " << text.toStdString();
            }
        ASSERT_GT(shownRows, 0);
        const QRect last = info->lvInfo->visualItemRect(info->lvInfo->topLevelItem(shownRows - 1));
        const int viewport = info->lvInfo->viewport()->height();
        EXPECT_LE(last.bottom(), viewport) << "every row shows without scrolling";
        // Less than two rows of blank space may remain below the last row.
        EXPECT_LT(viewport - last.bottom(), 2 * last.height()) << "no empty room under the last row";
        rows = rowsOf(*info);
        EXPECT_EQ(info->windowTitle(), QStringLiteral("Информация об устройстве"));
        // Under the list: which keyboard answered.
        EXPECT_TRUE(info->lbConnection->isVisible());
        EXPECT_EQ(info->lbConnection->text(), QStringLiteral("Связь с устройством: имитатор клавиатуры"));
        QTest::mouseClick(info->bbOk, Qt::LeftButton);
    });
    trigger("acInfo");
    EXPECT_EQ(shownRows, 18);
    EXPECT_EQ(rows[QStringLiteral("Серия")], QStringLiteral("1234"));
    EXPECT_EQ(rows[QStringLiteral("Номер")], QStringLiteral("0042"));
    EXPECT_EQ(rows[QStringLiteral("Версия контроллера устройства")], QStringLiteral("3,1"));
    EXPECT_EQ(rows[QStringLiteral("Свободно")], QStringLiteral("4096  байт")) << "nothing written yet";
    EXPECT_EQ(rows[QStringLiteral("Наименование")], QStringLiteral("Тест"));
    EXPECT_TRUE(prompter.asked.empty());
    // The connection is opened only for the reading and closed after it.
    EXPECT_FALSE(keyboard.isOpen()) << "the connection is closed again";
    // The progress dialog's search window stays behind with its last title and counter after it
    // hides.
    const vm::TfmDetect* search = main().DeviceCommands()->ProgressDialog()->fmDetect;
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Контроллер")) << "the search, then the controller reading, showed the window";
    EXPECT_EQ(search->lbCounter->text(), QStringLiteral("1-я попытка"));
    EXPECT_FALSE(search->isVisible());
}

TEST_F(DeviceWindows, WithoutAKeyboardTheFailureIsReportedAndNoWindowShows)
{
    main();
    // No keyboard state was set, so the command fails before the info window can show.
    trigger("acInfo");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, vm::devicetext::kNotConnected);
    EXPECT_FALSE(main().DeviceCommands()->InfoWindow()->isVisible());
}

TEST_F(DeviceWindows, AnUnsupportedSeriesIsSaidOverTheFilledWindow)
{
    connectKeyboard();
    // With the model table's translateFile emptied, the series counts as unsupported; the message
    // must come while the window already shows all 18 rows.
    models.translateFile.clear();
    const std::string message =
        "Серия не поддерживается данным програмным обеспечением, обратитесь к разработчику за новым ПО";
    bool saidWhileShown = false;
    answerNextModal<vm::TfmInfo>([&](vm::TfmInfo* info) {
        saidWhileShown = asked(message) && info->lvInfo->topLevelItemCount() == 18;
        info->accept();
    });
    trigger("acInfo");
    EXPECT_TRUE(saidWhileShown);
}

TEST_F(DeviceWindows, IntervalIsSentAndTakenByTheActiveLayoutOnOkOnly)
{
    connectKeyboard(1);
    main().Start({});
    vm::TVM2Document* layout = main().ActiveLayout()->Document();
    layout->SetCodeInterval(3);
    layout->SetModified(false);

    answerNextModal<vm::TfmIBD>([](vm::TfmIBD* dialog) {
        EXPECT_EQ(dialog->cbInterval->currentText(), QStringLiteral("4,8"));
        // Index 5 becomes interval 6 on both the device and the layout, as index 14 becomes 15 in
        // the next test.
        dialog->cbInterval->setCurrentIndex(5);
        QTest::mouseClick(dialog->bbCancel, Qt::LeftButton);
    });
    trigger("acIBD");
    // Neither the device nor the layout changes, and the layout stays unmodified.
    EXPECT_EQ(keyboard.state()->Interval, 1) << "Cancel sends nothing";
    EXPECT_EQ(layout->CodeInterval(), 3);
    EXPECT_FALSE(layout->Modified());

    answerNextModal<vm::TfmIBD>([](vm::TfmIBD* dialog) {
        EXPECT_EQ(dialog->cbInterval->currentText(), QStringLiteral("4,8"));
        dialog->cbInterval->setCurrentIndex(5);
        QTest::mouseClick(dialog->bbOk, Qt::LeftButton);
    });
    trigger("acIBD");
    EXPECT_EQ(keyboard.state()->Interval, 6);
    EXPECT_EQ(layout->CodeInterval(), 6);
    EXPECT_TRUE(layout->Modified());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(DeviceWindows, IntervalWithoutAKeyboardIsReportedButTheLayoutStillTakesIt)
{
    // No keyboard is connected, yet OK still sets the layout's interval; the missing device is
    // reported exactly once.
    main().Start({});
    vm::TVM2Document* layout = main().ActiveLayout()->Document();
    answerNextModal<vm::TfmIBD>([](vm::TfmIBD* dialog) {
        dialog->cbInterval->setCurrentIndex(14);
        dialog->accept();
    });
    trigger("acIBD");
    EXPECT_EQ(layout->CodeInterval(), 15);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Устройство Brisko (TR40, Orl) не подключено.");
    EXPECT_EQ(prompter.asked[0].caption, "Ошибка");
}

} // namespace
