#pragma once

// The help pages as shipped in the program folder: the ids each page has and the links it holds.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct HelpPage {
    QString text;
    QSet<QString> ids;
    QStringList links;  // every href, as written
};

inline QString helpFolder()
{
    return QStringLiteral(VM_BIN_DIR "/help");
}

inline std::optional<HelpPage> loadHelpPage(const QString& name)
{
    QFile file(QDir(helpFolder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    HelpPage page;
    page.text = QString::fromUtf8(file.readAll());
    static const QRegularExpression id(QStringLiteral(R"re(\sid="([^"]*)")re"));
    static const QRegularExpression href(QStringLiteral(R"re(\shref="([^"]*)")re"));
    for (const QRegularExpressionMatch& m : id.globalMatch(page.text))
        page.ids.insert(m.captured(1));
    for (const QRegularExpressionMatch& m : href.globalMatch(page.text))
        page.links << m.captured(1);
    return page;
}

// "page.html#id" split in two; an empty page means the page the link is on.
inline std::pair<QString, QString> splitAnchor(const QString& anchor)
{
    const qsizetype hash = anchor.indexOf(QLatin1Char('#'));
    return hash < 0 ? std::pair{anchor, QString()} : std::pair{anchor.left(hash), anchor.mid(hash + 1)};
}
