/*
 * Checks the password, tip-of-the-day, contacts and arrange dialogs, each on its own; the arrange
 * dialog is driven through the main window's acArrange action. Each modal dialog is handled by an
 * answerNextModal call made before the call that opens it, and the lambda passed to it ends the
 * dialog with Ok, Cancel or accept so that the opening call can return. The MainWindowTest fixture
 * supplies writeProgramFile, programFolder and makeWindow. The tips file is written into the
 * program folder before the dialog that reads it is built.
 */
#include "mainwindowfixture.h"

#include "modalanswer.h"
#include "platform/shell/tcontacts.h"
#include "ui/model/tfmpassword.h"
#include "ui/model/tfmreppass.h"
#include "ui/model/tpasswordedit.h"
#include "ui/shell/tfmarrange.h"
#include "ui/shell/tfmtipofday.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTest>

#include "ui/shell/tmainactions.h"

namespace {

// Types text the way a keyboard layout delivers it (QTest's key clicks take ASCII only).
void typeText(QWidget* widget, const QString& text)
{
    // Each character is sent as a press and a release with key code 0 and the character as text,
    // so Cyrillic and symbols reach the widget as typed text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

TEST(PasswordDialogs, ReturnTheEntryOnOkAndNothingOnCancelAndNeverShowAnOldEntry)
{
    vm::TfmPassword password;
    EXPECT_EQ(password.windowTitle(), QStringLiteral("Пароль"));
    EXPECT_EQ(password.edPassword->echoMode(), QLineEdit::Password);

    answerNextModal<vm::TfmPassword>([](vm::TfmPassword* d) {
        EXPECT_EQ(d->lbText->text(), QStringLiteral("Введите пароль для открытия раскладки"));
        EXPECT_EQ(d->edPassword->maxLength(), 20);
        typeText(d->edPassword, QStringLiteral("Секрет1"));
        d->bbOk->click();
    });
    EXPECT_EQ(password.AskPassword(QStringLiteral("Введите пароль для открытия раскладки"), QString(), 20),
              QStringLiteral("Секрет1"));

    // The same dialog object is asked again: its field must start empty, without the earlier
    // entry, and Cancel returns an empty string even though "abc" was typed.
    answerNextModal<vm::TfmPassword>([](vm::TfmPassword* d) {
        EXPECT_TRUE(d->edPassword->text().isEmpty());
        typeText(d->edPassword, QStringLiteral("abc"));
        d->bbCancel->click();
    });
    EXPECT_EQ(password.AskPassword(QStringLiteral("x"), QStringLiteral("(Раскладка1)"), 20), QString());

    vm::TfmRepPass repeat;
    EXPECT_EQ(repeat.windowTitle(), QStringLiteral("Подтверждение пароля"));
    EXPECT_EQ(repeat.lbRepeat->text(), QStringLiteral("Введите пароль еще раз:"));
    EXPECT_TRUE(repeat.stWarning->text().startsWith(QStringLiteral("Внимание! Забытый пароль восстановить невозможно.")));
    answerNextModal<vm::TfmRepPass>([](vm::TfmRepPass* d) {
        typeText(d->edPassword, QStringLiteral("Pass"));
        d->bbOk->click();
    });
    EXPECT_EQ(repeat.RepeatPassword(20), QStringLiteral("Pass"));
    answerNextModal<vm::TfmRepPass>([](vm::TfmRepPass* d) {
        EXPECT_TRUE(d->edPassword->text().isEmpty());
        d->bbCancel->click();
    });
    EXPECT_EQ(repeat.RepeatPassword(20), QString());
}

TEST(PasswordDialogs, FieldTakesAtMostTheLimitAndOnlyCharactersAFileCanStore)
{
    vm::TPasswordEdit edit;
    typeText(&edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // Of the 26 letters typed, only the first 20 are kept.
    EXPECT_EQ(edit.text(), QStringLiteral("abcdefghijklmnopqrst"));
    edit.clear();
    typeText(&edit, QStringLiteral("Ж€✓中"));  // the euro sign is in the code page, the others are not
    EXPECT_EQ(edit.text(), QStringLiteral("Ж€"));
}

TEST_F(MainWindowTest, TipOfTheDayWalksThroughTheTipsAndReturnsTheStartFlag)
{
    // The comment line is dropped, neighbouring lines are joined with a space, and blank lines
    // separate tips; a run of blank lines gives no empty tip.
    writeProgramFile("VMAT.TOD", "# comment\nFirst tip\ncontinues here.\n\nSecond tip.\n\n\nThird tip.\n");
    vm::TfmTipOfDay dialog(programFolder() + "VMAT.TOD", true);
    ASSERT_EQ(dialog.Tips(), (QStringList{"First tip continues here.", "Second tip.", "Third tip."}));
    dialog.ShowTip(0);
    EXPECT_EQ(dialog.lbTip->text(), QStringLiteral("First tip continues here."));
    // Next moves one tip forward each time and wraps from the third tip back to the first.
    for (const char* expected : {"Second tip.", "Third tip.", "First tip continues here."}) {
        dialog.bbNext->click();
        EXPECT_EQ(dialog.lbTip->text(), QString::fromUtf8(expected));
    }
    EXPECT_TRUE(dialog.ShowAtStart());
    dialog.cbShowAtStart->click();
    EXPECT_FALSE(dialog.ShowAtStart());
}

TEST_F(MainWindowTest, EscapeClosesTheTipOfTheDay)
{
    writeProgramFile("VMAT.TOD", "First tip.\n");
    vm::TfmTipOfDay dialog(programFolder() + "VMAT.TOD", true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Escape goes to the focus widget if there is one, otherwise to the dialog itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainWindowTest, TipOfTheDayWithoutItsFileSaysSo)
{
    // With the file missing and false passed in: there are no tips, the message names the file,
    // Next is disabled and ShowAtStart is false.
    vm::TfmTipOfDay dialog(programFolder() + "VMAT.TOD", false);
    EXPECT_TRUE(dialog.Tips().isEmpty());
    EXPECT_TRUE(dialog.lbTip->text().contains(QStringLiteral("VMAT.TOD")));
    EXPECT_FALSE(dialog.bbNext->isEnabled());
    EXPECT_FALSE(dialog.ShowAtStart());
}

TEST(Contacts, StartupMessageNamesOnlyTheKnownAddresses)
{
    const QString base = QStringLiteral("Используемая версия программы не работает под управлением установленной ОС.");
    // Each address is added only when it is non-empty; when both are given they are joined by "
    // или ".
    const struct {
        const char* web;
        const char* mail;
        QString expected;
    } cases[] = {
        {"", "", base},
        {"www.a.ru", "b@a.ru", base + " Для получения программного обеспечения обращайтесь www.a.ru или e-mail:b@a.ru."},
        {"www.a.ru", "", base + " Для получения программного обеспечения обращайтесь www.a.ru."},
        {"", "b@a.ru", base + " Для получения программного обеспечения обращайтесь e-mail:b@a.ru."},
    };
    for (const auto& c : cases) {
        vm::TContacts contacts{QString::fromUtf8(c.web), QString::fromUtf8(c.mail)};
        EXPECT_EQ(contacts.UnsupportedSystemMessage(), c.expected);
    }
}

TEST_F(MainWindowTest, ArrangeTilesOrCascadesTheLayoutWindows)
{
    // The window is sized and exposed so the MDI viewport has a real size to tile within.
    auto window = makeWindow();
    window->resize(800, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMdiArea* mdi = window->MdiArea();
    for (int i = 0; i < 2; ++i)
        mdi->addSubWindow(new QWidget)->show();
    const QRect area = mdi->viewport()->rect();

    // A member pointer picks the radio button; the second window gets the remainder, so a viewport
    // 501 px high splits into 250 and 251.
    const struct {
        QRadioButton* vm::TfmArrange::*button;
        QRect first;
        QRect second;
    } cases[] = {
        {&vm::TfmArrange::rbHorizontal, QRect(0, 0, area.width(), area.height() / 2),
         QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2)},
        {&vm::TfmArrange::rbVertical, QRect(0, 0, area.width() / 2, area.height()),
         QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height())},
    };
    for (const auto& c : cases) {
        answerNextModal<vm::TfmArrange>([&c](vm::TfmArrange* d) {
            (d->*c.button)->setChecked(true);
            d->accept();
        });
        // The action is enabled explicitly so trigger runs whatever state the window left it in.
        window->Actions()->get("acArrange")->setEnabled(true);
        window->Actions()->get("acArrange")->trigger();
        const QList<QMdiSubWindow*> windows = mdi->subWindowList();
        // subWindowList returns the windows in the order they were added, so windows[0] is the
        // first one.
        EXPECT_EQ(windows[0]->geometry(), c.first);
        EXPECT_EQ(windows[1]->geometry(), c.second);
    }
}

} // namespace
