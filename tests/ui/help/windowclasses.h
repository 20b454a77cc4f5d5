/*
 * Collects the window classes by scanning every header under src/ui for class declarations with a
 * base list, then marking in repeated passes each class that starts with "Tfm" or has QDialog,
 * QMainWindow, QMessageBox or an already marked class as a base, until a pass adds nothing; the
 * names come back sorted.
 */
#pragma once

// The window classes of the program, read from the headers of src/ui: every class derived from QDialog,
// QMainWindow or QMessageBox, every "Tfm" class (the program's name for a window) and whatever derives
// from those.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>

inline QStringList windowClassesInSource()
{
    std::map<QString, QStringList> bases;
    // Matches "class Name [final] : bases {", so forward declarations and classes without bases
    // are not seen; a later header declaring the same name replaces the earlier entry.
    static const QRegularExpression declaration(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)"));
    QDirIterator it(QStringLiteral(VM_SOURCE_DIR "/src/ui"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) {
            QStringList list;
            for (QString base : m.captured(2).split(QLatin1Char(','))) {
                base = base.trimmed();
                // Access keywords are stripped so "public QDialog" compares equal to "QDialog"; a
                // qualified or template base is compared as written.
                base.remove(QRegularExpression(QStringLiteral(R"(^(public|protected|private)\s+)")));
                list << base.trimmed();
            }
            bases[m.captured(1)] = list;
        }
    }
    QStringList windows;
    bool grew = true;
    // A derived class may sort before its base, so passes repeat until one adds nothing; each pass
    // that repeats has added at least one class.
    while (grew) {
        grew = false;
        for (const auto& [name, list] : bases) {
            if (windows.contains(name))
                continue;
            bool window = name.startsWith(QLatin1String("Tfm"));
            for (const QString& base : list)
                window = window || base == QLatin1String("QDialog") || base == QLatin1String("QMainWindow") ||
                         base == QLatin1String("QMessageBox") || windows.contains(base);
            if (window) {
                windows << name;
                grew = true;
            }
        }
    }
    windows.sort();
    return windows;
}
