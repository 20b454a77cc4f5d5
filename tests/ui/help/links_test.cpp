// The help pages hang together: every page is reached from the contents, no link leads nowhere.
#include "helppages.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Walks the pages breadth-first from index.html, following each link whose page part is non-empty
// and holds no ':', so same-page anchors and external links are not followed; each page is loaded
// once and every (page, link) pair is kept for the checks after the walk.
TEST(HelpLinks, EveryPageIsReachedFromTheContentsAndNoLinkIsBroken)
{
    std::map<QString, HelpPage> pages;
    QStringList queue{QStringLiteral("index.html")};
    std::vector<std::pair<QString, QString>> links;  // (from page, link)
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        // A page can be queued several times before it is loaded; repeats are skipped here.
        if (pages.count(name) != 0)
            continue;
        const std::optional<HelpPage> page = loadHelpPage(name);
        ASSERT_TRUE(page.has_value()) << name.toStdString();
        for (const QString& link : page->links) {
            links.emplace_back(name, link);
            const QString target = splitAnchor(link).first;
            if (!target.isEmpty() && !target.contains(QLatin1Char(':')) && pages.count(target) == 0)
                queue << target;
        }
        pages.emplace(name, *page);
    }

    for (const auto& [from, link] : links) {
        const auto [target, fragment] = splitAnchor(link);
        const std::string where = from.toStdString() + " -> " + link.toStdString();
        // Plain pages beside each other, readable with no network and from any folder.
        EXPECT_FALSE(target.contains(QLatin1Char(':')) || target.contains(QLatin1Char('/'))) << where;
        const QString page = target.isEmpty() ? from : target;
        // A link holding ':' was never followed, so its page is missing and it fails here as well;
        // the ASSERT also keeps pages.at below from throwing.
        ASSERT_EQ(pages.count(page), 1u) << where;
        if (!fragment.isEmpty()) {
            EXPECT_TRUE(pages.at(page).ids.contains(fragment)) << where << ": no such anchor";
        }
    }

    // Turns the walk around: any shipped .html file not reached from index.html fails.
    const QStringList shipped = QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString& name : shipped)
        EXPECT_EQ(pages.count(name), 1u) << name.toStdString() << " is not reached from the contents";
}

TEST(HelpLinks, EveryPageIsARussianPageThatLeadsBackToTheContents)
{
    for (const QString& name : QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const std::optional<HelpPage> page = loadHelpPage(name);
        ASSERT_TRUE(page.has_value());
        const std::string n = name.toStdString();
        EXPECT_TRUE(page->text.contains(QStringLiteral("<html lang=\"ru\">"))) << n;
        EXPECT_TRUE(page->text.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << n;
        EXPECT_TRUE(page->text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>")))) << n;
        if (name != QLatin1String("index.html")) {
            EXPECT_TRUE(page->links.contains(QStringLiteral("index.html"))) << n;
        }
        // Ids are anchors for F1 and for links: one place each.
        static const QRegularExpression id(QStringLiteral(R"re(\sid="([^"]*)")re"));
        QStringList all;
        for (const QRegularExpressionMatch& m : id.globalMatch(page->text))
            all << m.captured(1);
        // ids is a set, so an id written twice makes the count of matches larger than the set.
        EXPECT_EQ(all.size(), page->ids.size()) << n << ": an id is used twice";
    }
}

} // namespace
