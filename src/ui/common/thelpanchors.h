#pragma once

#include <QString>
#include <QUrl>

#include <vector>

class QObject;

namespace vm {

// Which help page, and which place on it, explains a window. Help anchors are written
// "page.html#id" and are relative to the program folder's help/ folder.
class THelpAnchors
{
public:
    struct Entry {
        const char* Name;    // a class name with its namespace ("vm::TfmCopy") or an object name
        const char* Anchor;  // "copy.html#copy"
    };

    // The contents page, where F1 goes when nothing more fitting is known.
    static QString Contents();

    // The anchor of the innermost window or control around `object` that has one: the object
    // itself, then its parents; each is looked up by object name, then by its class and the
    // classes it derives from. The contents page when none has one.
    static QString For(const QObject* object);

    // The anchor of exactly this class or object name; empty when it has none.
    static QString Of(const QString& name);

    // Every entry, for the check that every window has a page.
    static const std::vector<Entry>& All();

    // What to open for `anchor` given the help file F1 found: on the program's own pages
    // (".../help/index.html") the anchor's page beside it, or the contents when that page is
    // missing; any other help file (a compiled one) as it is.
    static QUrl Url(const QString& helpFile, const QString& anchor);
};

} // namespace vm
