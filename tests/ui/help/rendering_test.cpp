// The pages read well in Qt's own text browser too: they render with their style sheet, and an anchor
// opens the page at its place. With VM_HELP_SHOTS set to a folder, pictures of some pages are left there.
#include "helppages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QUrl pageUrl(const QString& name, const QString& fragment = {})
{
    QUrl url = QUrl::fromLocalFile(QDir(helpFolder()).filePath(name));
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

// Pixels of the page darker than the background: text, rules, table borders.
int inkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

TEST(HelpRendering, EveryPageRendersWithText)
{
    const QString shots = qEnvironmentVariable("VM_HELP_SHOTS");
    for (const QString& name : QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QTextBrowser browser;
        browser.resize(900, 700);
        browser.setSource(pageUrl(name));
        browser.show();
        const QImage image = browser.grab().toImage();
        EXPECT_GT(inkPixels(image), 2000) << name.toStdString();
        // The title is the page's first heading.
        EXPECT_FALSE(browser.documentTitle().isEmpty()) << name.toStdString();
        if (!shots.isEmpty())
            image.save(QDir(shots).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".png")));
    }
}

TEST(HelpRendering, AnAnchorOpensThePageAtItsPlace)
{
    QTextBrowser browser;
    browser.resize(900, 500);
    browser.show();
    browser.setSource(pageUrl(QStringLiteral("layout.html")));
    EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
    browser.setSource(pageUrl(QStringLiteral("layout.html"), QStringLiteral("messages")));
    EXPECT_GT(browser.verticalScrollBar()->value(), 0);
}

} // namespace
