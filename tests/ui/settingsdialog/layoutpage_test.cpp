/*
 * Tests the layout page of the settings dialog: which tabs show with and without a document, what
 * its lists hold, when OK writes the page into a TVM2Document, and how a password is set and
 * removed. Each test drives the dialog through the fixture's shown() and click() and the local
 * choose(), then clicks OK or Cancel and checks the document. The fixture creates the dialog once
 * per test and reuses it across shown() calls. State one showing leaves behind, such as the
 * current tab, therefore carries into the next showing.
 */
#include "parametersfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using vm::TfmParameters;
using vm::TVM2Document;

namespace {

// Collects every entry's text in order, so that a whole list is checked in one expectation.
QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Picks an entry as a keyboard user would. Home goes to the first entry and each Down moves one
// further, so index 3 means Home and then three Downs, and index 0 means Home alone. The box takes
// focus first so that the key clicks reach it.
void choose(QComboBox* box, int index)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Gives one flag per tab index from 0 to PageCount - 1, so that a case can list the expected
// visibility tab by tab.
std::vector<bool> visiblePages(const TfmParameters& d)
{
    std::vector<bool> pages;
    for (int page = 0; page < TfmParameters::PageCount; ++page)
        pages.push_back(d.pcPages->isTabVisible(page));
    return pages;
}

} // namespace

class LayoutPageTest : public ParametersTest {
public:
    // Each document value maps to a known control state: MaxLevel 1 selects index 1, Language 2
    // selects index 2, and CodeInterval 3 selects index 2 ("4,8"), because the interval is the
    // index plus one. Modified is reset last, so a later check sees only what OK wrote.
    void SetUp() override
    {
        storeDefaults();
        document.SetMaxLevel(1);
        document.SetLanguage(2);
        document.SetCodeInterval(3);
        document.SetLockCorrection(true);
        document.SetBuffered(false);
        document.SetModified(false);
    }

    TVM2Document document;
};

TEST_F(LayoutPageTest, ThePageIsShownOnlyWithALayoutAndAloneForTheLayoutProperties)
{
    struct Case {
        bool withDocument;
        bool layoutPageOnly;
        std::vector<bool> visible;
        int current;
    };
    const Case cases[] = {
        {false, false, {true, true, true, true, false, true}, TfmParameters::DevicePage},
        {true, false, {true, true, true, true, true, true}, TfmParameters::DevicePage},
        {true, true, {false, false, false, false, true, false}, TfmParameters::LayoutPage},
        // The settings open where the user left them, unless that page is hidden now.
        {true, false, {true, true, true, true, true, true}, TfmParameters::LayoutPage},
        {false, false, {true, true, true, true, false, true}, TfmParameters::DevicePage},
    };
    // The cases run in order on one dialog, and the order matters. After the second case the
    // layout tab is made current, and the fourth case expects it to come back. The last case has
    // no document, so it must fall back to the device tab.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // A null document means no layout, which hides the fifth tab.
        TfmParameters& d = shown(c.withDocument ? &document : nullptr, c.layoutPageOnly);
        EXPECT_EQ(visiblePages(d), c.visible);
        EXPECT_EQ(d.pcPages->currentIndex(), c.current);
        EXPECT_EQ(QApplication::focusWidget(), d.bbOk);
        // Only here is the current tab changed, so that the following showings can test which tab
        // is remembered.
        if (i == 1)
            d.pcPages->setCurrentIndex(TfmParameters::LayoutPage);
        // Cancel writes nothing, so every case starts from the same document.
        d.bbCancel->click();
    }
}

TEST_F(LayoutPageTest, ListsHoldTheirEntries)
{
    TfmParameters& d = dialog();
    EXPECT_EQ(items(d.cbLevels), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(items(d.cbLanguage), QStringList({"английский", "русский", "украинский"}));
    // Fifteen intervals. The document stores index + 1, so "24" at index 14 is stored as 15.
    EXPECT_EQ(items(d.cbCodeInterval), QStringList({"1,6", "3,2", "4,8", "6,4", "8", "9,6", "11,2", "12,8", "14,4",
                                                    "16", "17,6", "19,2", "20,8", "22,4", "24"}));
    EXPECT_EQ(d.lbPassword->text(), "на открытие файла");
}

TEST_F(LayoutPageTest, OkWritesThePageToTheDocumentOnlyWhenSomethingOnItChanged)
{
    TfmParameters& d = shown(&document);
    EXPECT_EQ(d.cbLevels->currentIndex(), 1);
    EXPECT_EQ(d.cbLanguage->currentIndex(), 2);
    EXPECT_EQ(d.cbCodeInterval->currentText(), "4,8");
    EXPECT_TRUE(d.cbLockCorrection->isChecked());
    EXPECT_FALSE(d.cbBuffered->isChecked());

    // Nothing touched: the document is left alone.
    click(d.cbStartInfo);
    d.bbOk->click();
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(settings.isStartInfo());

    // Changed, then cancelled: left alone too.
    shown(&document);
    // Switches to the layout tab so that its boxes are visible and can take the keyboard focus.
    d.pcPages->setCurrentIndex(TfmParameters::LayoutPage);
    choose(d.cbLevels, 3);
    click(d.cbBuffered);
    d.bbCancel->click();
    EXPECT_EQ(document.MaxLevel(), 1);
    EXPECT_FALSE(document.Buffered());
    EXPECT_FALSE(document.Modified());

    // Each control alone marks the page changed, and OK writes all of it.
    struct Change {
        const char* name;
        std::function<void(LayoutPageTest&, TfmParameters&)> make;
    };
    // Each entry moves exactly one control away from its SetUp state: level 3 instead of 1,
    // language 0 instead of 2, interval index 14 instead of 2, or a box toggled.
    const Change changes[] = {
        {"levels", [](LayoutPageTest&, TfmParameters& t) { choose(t.cbLevels, 3); }},
        {"language", [](LayoutPageTest&, TfmParameters& t) { choose(t.cbLanguage, 0); }},
        {"interval", [](LayoutPageTest&, TfmParameters& t) { choose(t.cbCodeInterval, 14); }},
        {"lock correction", [](LayoutPageTest& f, TfmParameters& t) { f.click(t.cbLockCorrection); }},
        {"buffered", [](LayoutPageTest& f, TfmParameters& t) { f.click(t.cbBuffered); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The previous round's OK wrote into the document, so SetUp restores it before the next
        // change.
        SetUp();
        shown(&document);
        d.pcPages->setCurrentIndex(TfmParameters::LayoutPage);
        change.make(*this, d);
        EXPECT_TRUE(d.LayoutPageChanged());
        d.bbOk->click();
        EXPECT_TRUE(document.Modified());
        // OK writes every control, not just the changed one. For the interval entry, index 14
        // gives CodeInterval 15.
        EXPECT_EQ(document.MaxLevel(), d.cbLevels->currentIndex());
        EXPECT_EQ(document.Language(), d.cbLanguage->currentIndex());
        EXPECT_EQ(document.CodeInterval(), d.cbCodeInterval->currentIndex() + 1);
        EXPECT_EQ(document.LockCorrection(), d.cbLockCorrection->isChecked());
        EXPECT_EQ(document.Buffered(), d.cbBuffered->isChecked());
    }
}

// A file may carry a language without an entry or the interval 0: the list
// shows nothing, and writing the page keeps those values instead of inventing one.
TEST_F(LayoutPageTest, ValuesWithoutAnEntryAreKeptWhenThePageIsWritten)
{
    // Language 9 lies past the three entries, and interval 0 would need index -1.
    document.SetLanguage(9);
    document.SetCodeInterval(0);
    document.SetModified(false);
    TfmParameters& d = shown(&document);
    EXPECT_EQ(d.cbLanguage->currentIndex(), -1);
    EXPECT_EQ(d.cbCodeInterval->currentIndex(), -1);
    // Showing values that have no entry does not count as a change on its own.
    EXPECT_FALSE(d.LayoutPageChanged());
    // Toggling one box marks the page changed, so that OK writes it.
    click(d.cbLockCorrection);
    d.bbOk->click();
    EXPECT_EQ(document.Language(), 9);
    EXPECT_EQ(document.CodeInterval(), 0);
    EXPECT_FALSE(document.LockCorrection());
    EXPECT_TRUE(document.Modified());
}

TEST_F(LayoutPageTest, OkWithoutALayoutChangesNoDocument)
{
    TfmParameters& d = shown(&document);
    d.pcPages->setCurrentIndex(TfmParameters::LayoutPage);
    click(d.cbBuffered);
    // The buffered change is dropped here, before the showing without a layout.
    d.bbCancel->click();
    shown(nullptr);
    // With no document, OK has nothing to write into, even though the same dialog showed one
    // before.
    d.bbOk->click();
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.Buffered());
}

// "Установить": both password dialogs, byte-for-byte comparison, every way out.
TEST_F(LayoutPageTest, SettingThePassword)
{
    struct Case {
        const char* name;
        std::vector<vm::Cp1251String> answers;
        bool confirmationAsked;
        bool mismatchMessage;
        vm::Cp1251String pending;
    };
    // An empty answer closes that password dialog as Cancel. The mismatch cases show that the
    // comparison tells letter case apart. The last case uses non-ASCII bytes of the code page.
    const Case cases[] = {
        {"confirmed", {"Kassa7", "Kassa7"}, true, false, "Kassa7"},
        {"other case", {"Kassa7", "kassa7"}, true, true, "old"},
        {"other text", {"Kassa7", "Kassa8"}, true, true, "old"},
        {"first cancelled", {""}, false, false, "old"},
        {"confirmation cancelled", {"Kassa7", ""}, true, false, "old"},
        {"code-page letters", {"\xCF\xE0\xF0\xEE\xEB\xFC", "\xCF\xE0\xF0\xEE\xEB\xFC"}, true, false,
         "\xCF\xE0\xF0\xEE\xEB\xFC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.SetPassword("old");
        document.SetModified(false);
        prompter.messages.clear();
        // A fresh script empties asked and repeated, so the counts below cover this case only.
        passwords = ScriptedPasswords();
        passwords.answers.assign(c.answers.begin(), c.answers.end());

        TfmParameters& d = shown(&document);
        // Setting goes through the first password dialog and, only after a non-empty answer, the
        // confirmation dialog.
        click(d.bbSetPassword);
        ASSERT_EQ(passwords.asked.size(), 1u);
        EXPECT_EQ(passwords.asked[0].firstLine, "Введите пароль для открытия раскладки");
        // The second line is the layout name that shown() passes, in parentheses.
        EXPECT_EQ(passwords.asked[0].secondLine, "(Раскладка1)");
        EXPECT_EQ(passwords.asked[0].maxLength, 20);
        EXPECT_EQ(passwords.repeated, c.confirmationAsked ? std::vector<int> {20} : std::vector<int> {});
        if (c.mismatchMessage) {
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.messages[0].text, "При подтверждении введен неверный пароль.");
            EXPECT_EQ(prompter.messages[0].caption, "Ошибка");
            EXPECT_EQ(prompter.messages[0].icon, vm::PromptIcon::Error);
        } else {
            EXPECT_TRUE(prompter.messages.empty());
        }
        EXPECT_EQ(d.PendingPassword(), c.pending);
        // The page counts as changed only when the pending password differs from the document's.
        EXPECT_EQ(d.LayoutPageChanged(), c.pending != "old");
        // The document keeps its password until OK.
        EXPECT_EQ(document.Password(), "old");
        d.bbOk->click();
        // OK copies the pending password. A cancelled or mismatched entry therefore writes back
        // "old", which leaves Modified false.
        EXPECT_EQ(document.Password(), c.pending);
        EXPECT_EQ(document.Modified(), c.pending != "old");
    }
}

TEST_F(LayoutPageTest, RemovingThePassword)
{
    TfmParameters& d = shown(&document);
    // With the SetUp document's password, the remove button is off.
    EXPECT_FALSE(d.bbClearPassword->isEnabled());
    d.bbCancel->click();

    // The same removal is tried twice: once closed with Cancel and once with OK.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        document.SetPassword("Kassa7");
        document.SetModified(false);
        prompter.messages.clear();
        shown(&document);
        ASSERT_TRUE(d.bbClearPassword->isEnabled());
        click(d.bbClearPassword);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, "Пароль для чтения снят.");
        EXPECT_EQ(prompter.messages[0].caption, "Информация");
        EXPECT_EQ(prompter.messages[0].icon, vm::PromptIcon::Information);
        EXPECT_FALSE(d.bbClearPassword->isEnabled());
        // Removal is only pending until the dialog closes. The button turns off right away.
        EXPECT_EQ(document.Password(), "Kassa7");
        (ok ? d.bbOk : d.bbCancel)->click();
        // Cancel drops the pending removal, and OK empties the password.
        EXPECT_EQ(document.Password(), ok ? "" : "Kassa7");
        EXPECT_EQ(document.Modified(), ok);
    }

    // A password set on the page can be removed again before OK.
    passwords.answers = {"neu", "neu"};
    shown(&document);
    click(d.bbSetPassword);
    // A password pending on the page turns the remove button on before any OK.
    EXPECT_TRUE(d.bbClearPassword->isEnabled());
    click(d.bbClearPassword);
    d.bbOk->click();
    EXPECT_EQ(document.Password(), "");
}

TEST_F(LayoutPageTest, LayoutPropertiesShowOnlyThePageAndWriteItOnOk)
{
    TfmParameters& d = dialog();
    // The zero timer fires inside the modal loop of ShowLayoutProperties, so the checks and the OK
    // click run while the dialog is open.
    QTimer::singleShot(0, &d, [&] {
        EXPECT_EQ(visiblePages(d), std::vector<bool>({false, false, false, false, true, false}));
        choose(d.cbLevels, 0);
        d.bbOk->click();
    });
    // Returns true because the dialog was closed with OK. Level index 0 then reaches the document.
    EXPECT_TRUE(d.ShowLayoutProperties(document, QStringLiteral("Раскладка1")));
    EXPECT_EQ(document.MaxLevel(), 0);
    EXPECT_TRUE(document.Modified());
}
