/*
 * Shows the main window and checks that it carries the program's name as its title and holds an
 * MDI area in the centre.
 */
#include "ui/shell/tfmmain.h"

#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

TEST(TfmMain, OpensAsMultipleDocumentFrameTitledWithProgramName)
{
    vm::TfmMain w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vormatic AT"));
    EXPECT_NE(qobject_cast<QMdiArea*>(w.centralWidget()), nullptr);
}
