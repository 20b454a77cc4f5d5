// Every window of the program has a place in the help, and that place exists.
#include "helppages.h"
#include "windowclasses.h"

#include "ui/common/thelpanchors.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vm::THelpAnchors;

// The list comes from reading the ui headers at test time, so a new window class makes this test
// fail until it gets an anchor; the known names guard against a scan that finds nothing and so
// passes every check.
TEST(HelpAnchors, EveryWindowClassOfTheProgramHasAnAnchor)
{
    const QStringList windows = windowClassesInSource();
    // The reading of the sources finds the windows at all.
    for (const char* known : {"TfmMain", "TfmGrid", "TfmParameters", "TfmRepPass", "TfmKeyInputWnd", "InputLineDialog"})
        EXPECT_TRUE(windows.contains(QLatin1String(known))) << known;
    // Of is asked with "vm::" before the class name, the form a meta object gives for these
    // classes; an empty result means the window has no anchor.
    for (const QString& window : windows)
        EXPECT_FALSE(THelpAnchors::Of(QStringLiteral("vm::") + window).isEmpty()) << window.toStdString();
}

TEST(HelpAnchors, EveryAnchorIsAPlaceOnAShippedPage)
{
    // Each anchor is split at its first '#': the page part must load from the shipped help folder,
    // and the id part must be non-empty and among that page's id attributes; the ASSERT ends the
    // test at the first page that does not load, because loaded is dereferenced next.
    for (const THelpAnchors::Entry& entry : THelpAnchors::All()) {
        const auto [page, id] = splitAnchor(QString::fromLatin1(entry.Anchor));
        const std::optional<HelpPage> loaded = loadHelpPage(page);
        ASSERT_TRUE(loaded.has_value()) << entry.Name << ": " << entry.Anchor;
        EXPECT_FALSE(id.isEmpty()) << entry.Name;
        EXPECT_TRUE(loaded->ids.contains(id)) << entry.Name << ": " << entry.Anchor;
    }
    // Contents is loaded as a plain file name, so it must carry no fragment or the load fails.
    EXPECT_TRUE(loadHelpPage(THelpAnchors::Contents()).has_value());
}

TEST(HelpAnchors, AControlTakesTheAnchorOfTheInnermostWindowAroundItThatHasOne)
{
    QMessageBox box;
    // The button is a child of the box, so For on it has to climb to the box to reach the message
    // page; the box itself gives the same anchor.
    QPushButton* button = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    EXPECT_EQ(THelpAnchors::For(button), "messages.html#messages");
    EXPECT_EQ(THelpAnchors::For(&box), "messages.html#messages");

    QWidget plain;
    QLabel inside(&plain);
    // A bare QWidget parent has no anchor, so the label falls back to the contents, as nullptr
    // does.
    EXPECT_EQ(THelpAnchors::For(&inside), THelpAnchors::Contents());
    EXPECT_EQ(THelpAnchors::For(nullptr), THelpAnchors::Contents());
    // An object name names a window too.
    plain.setObjectName(QStringLiteral("QFileDialog"));
    // The label is unchanged; only its parent's object name changed, so names are looked up along
    // the parents too.
    EXPECT_EQ(THelpAnchors::For(&inside), "files.html#dialogs");
}

TEST(HelpAnchors, TheUrlIsThePageOfTheAnchorBesideTheContentsOrTheContentsWhenThePageIsMissing)
{
    // Both pages are empty files, since only whether a page exists matters here; a page beside the
    // contents keeps the fragment, a missing page or the contents itself gives the contents, and a
    // .CHM file is returned with the anchor dropped.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
    const QString help = folder.filePath(QStringLiteral("help"));
    for (const char* name : {"index.html", "copy.html"}) {
        QFile page(help + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    const QString contents = help + QStringLiteral("/index.html");
    struct Case {
        QString file, anchor, url;
    } cases[] = {
        {contents, QStringLiteral("copy.html#copy"), QUrl::fromLocalFile(help + QStringLiteral("/copy.html")).toString() + QStringLiteral("#copy")},
        {contents, QStringLiteral("copy.html"), QUrl::fromLocalFile(help + QStringLiteral("/copy.html")).toString()},
        {contents, QStringLiteral("missing.html#x"), QUrl::fromLocalFile(contents).toString()},
        {contents, QStringLiteral("index.html"), QUrl::fromLocalFile(contents).toString()},
        // A compiled help file has no pages of ours inside.
        {folder.filePath(QStringLiteral("VTOOLS.CHM")), QStringLiteral("copy.html#copy"),
         QUrl::fromLocalFile(folder.filePath(QStringLiteral("VTOOLS.CHM"))).toString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THelpAnchors::Url(c.file, c.anchor).toString(), c.url) << c.anchor.toStdString();
}

} // namespace
