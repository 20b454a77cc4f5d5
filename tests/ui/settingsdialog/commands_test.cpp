/*
 * Drives TParametersCommands over a QMainWindow whose central QMdiArea holds real TfmGrid layout
 * windows. The modal TfmParameters dialog comes from the ParametersTest fixture. Since a command
 * blocks while the dialog is open, each test first queues a callback with whenShown; the callback
 * checks which pages are visible and closes the dialog. The restart callback given to the commands
 * only counts calls, so tests can see which paths restart autosave.
 */
#include "parametersfixture.h"

#include "ui/editor/tfmgrid.h"
#include "ui/shell/tparameterscommands.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using vm::TfmGrid;
using vm::TfmParameters;

// The commands over a frame of real layout windows, as the main window holds them.
class ParametersCommandsTest : public ParametersTest {
public:
    void SetUp() override
    {
        storeDefaults();
        frame.setCentralWidget(area);
        frame.show();
        // The commands are built once the area is central and the frame is shown; each restart
        // they request increments restarts.
        commands = std::make_unique<vm::TParametersCommands>(*area, dialog(), [this] { ++restarts; });
    }

    TfmGrid* addWindow(const QString& caption)
    {
        // The area owns the window after addSubWindow. It is made active so the commands treat it
        // as the current layout.
        auto* window = new TfmGrid(std::make_unique<vm::TVM2Document>());
        window->setWindowTitle(caption);
        area->addSubWindow(window)->show();
        area->setActiveSubWindow(area->subWindowList().last());
        // Cleared after setup so that any Modified state the tests see comes from the dialog.
        window->Document()->SetModified(false);
        return window;
    }

    // Runs `inside` once the modal dialog shows; it must close the dialog.
    void whenShown(std::function<void(TfmParameters&)> inside)
    {
        // A zero-delay timer runs once an event loop turns, which is inside the modal dialog's
        // loop. The dialog is the context object, so the call is dropped if the dialog is gone.
        QTimer::singleShot(0, &dialog(), [this, inside] { inside(dialog()); });
    }

    static std::vector<bool> visiblePages(const TfmParameters& d)
    {
        std::vector<bool> pages;
        for (int page = 0; page < TfmParameters::PageCount; ++page)
            pages.push_back(d.pcPages->isTabVisible(page));
        return pages;
    }

    QMainWindow frame;
    // Owned by frame after setCentralWidget in SetUp.
    QMdiArea* area = new QMdiArea;
    std::unique_ptr<vm::TParametersCommands> commands;
    int restarts = 0;
};

TEST_F(ParametersCommandsTest, ParametersWriteTheCurrentLayoutAndRestartAutosaveOnOkOnly)
{
    TfmGrid* first = addWindow("Раскладка1");
    TfmGrid* second = addWindow("Раскладка2");
    // Two identical answers are queued for the password prompt.
    passwords.answers = {"Kassa7", "Kassa7"};
    whenShown([this](TfmParameters& d) {
        EXPECT_EQ(visiblePages(d), std::vector<bool>(TfmParameters::PageCount, true));
        click(d.bbSetPassword);
        d.bbOk->click();
    });
    commands->Parameters();
    ASSERT_EQ(passwords.asked.size(), 1u);
    // The prompt names the active window, the last one added, and that window alone gets the
    // password.
    EXPECT_EQ(passwords.asked[0].secondLine, "(Раскладка2)");
    EXPECT_EQ(second->Document()->Password(), "Kassa7");
    EXPECT_EQ(first->Document()->Password(), "");
    // The inactive window is neither changed nor marked modified.
    EXPECT_FALSE(first->Document()->Modified());
    // OK restarts autosave once; the Cancel run below leaves the count at 1.
    EXPECT_EQ(restarts, 1);

    whenShown([](TfmParameters& d) { d.bbCancel->click(); });
    commands->Parameters();
    EXPECT_EQ(restarts, 1);
}

TEST_F(ParametersCommandsTest, WithoutALayoutTheLayoutPageIsHidden)
{
    whenShown([](TfmParameters& d) {
        // With no layout window, the layout page is hidden, yet OK still restarts autosave.
        EXPECT_FALSE(d.pcPages->isTabVisible(TfmParameters::LayoutPage));
        d.bbOk->click();
    });
    commands->Parameters();
    EXPECT_EQ(restarts, 1);
}

// Ctrl+B of a layout window: its page alone, then the tool windows are connected again.
TEST_F(ParametersCommandsTest, LayoutPropertiesOfTheWindowWhoseCommandRan)
{
    addWindow("Раскладка1");
    TfmGrid* second = addWindow("Раскладка2");
    QObject::connect(second, &TfmGrid::propertiesRequested, commands.get(),
                     &vm::TParametersCommands::LayoutProperties);
    QSignalSpy closed(commands.get(), &vm::TParametersCommands::layoutPropertiesClosed);
    whenShown([](TfmParameters& d) {
        // Only the page at index 4 is visible.
        EXPECT_EQ(visiblePages(d), std::vector<bool>({false, false, false, false, true, false}));
        d.cbLevels->setFocus();
        // Home moves the levels box to its first entry, which the document reads as MaxLevel 0.
        QTest::keyClick(d.cbLevels, Qt::Key_Home);
        d.bbOk->click();
    });
    QAction* properties = second->Action("acPropertyes");
    ASSERT_NE(properties, nullptr);
    properties->trigger();
    EXPECT_EQ(second->Document()->MaxLevel(), 0);
    EXPECT_TRUE(second->Document()->Modified());
    // Unlike the Parameters command, layout properties do not restart autosave.
    EXPECT_EQ(restarts, 0);
    ASSERT_EQ(closed.count(), 1);
    // layoutPropertiesClosed carries the window whose command ran.
    EXPECT_EQ(closed[0][0].value<TfmGrid*>(), second);
}
