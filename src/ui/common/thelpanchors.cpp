/*
 * Maps windows to help anchors through one fixed table holding class names and object names. For
 * walks from an object up through its parents and tries each object's name, then its class chain,
 * against the table with Of, a linear first-match search. When nothing matches, it falls back to
 * the contents page. Url turns an anchor into a local file URL, and splits page from fragment only
 * for the program's own help/index.html.
 */
#include "ui/common/thelpanchors.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

namespace vm {

namespace {

// The contents page's file name, which Url also uses to recognise the program's own help folder.
const char* const kContents = "index.html";

// Object names come first where one class serves several windows; classes cover the rest.
const std::vector<THelpAnchors::Entry> kEntries = {
    // Main window and what it opens itself.
    {"vm::TfmMain", "main.html#main"},
    {"vm::TfmArrange", "main.html#arrange"},
    {"vm::TfmAbout", "about.html#about"},
    {"vm::TfmExAbout", "about.html#exabout"},
    {"vm::TfmTipOfDay", "about.html#tips"},
    {"vm::TfmPresent", "about.html#splash"},
    // Layout windows.
    {"vm::TfmGrid", "layout.html#layout"},
    {"vm::TVM2Grid", "layout.html#grid"},
    {"vm::TVM2CheckList", "check.html#check"},
    {"vm::InputLineDialog", "layout.html#notes"},
    {"vm::TfmSpecialPaste", "spaste.html#spaste"},
    {"vm::TfmCopy", "copy.html#copy"},
    {"vm::TfmMark", "bookmarks.html#bookmarks"},
    {"vm::TfmCellInfo", "cellinfo.html#cellinfo"},
    // Key and card programming.
    {"vm::TfmInputWnd", "keys.html#keywindow"},
    {"vm::TfmKeyInputWnd", "keys.html#keywindow"},
    {"vm::TfmCardInputWnd", "card.html#card"},
    {"vm::TPortEdit", "keys.html#macro"},
    {"vm::TfmPauseWnd", "keys.html#pause"},
    {"vm::TfmBeep", "keys.html#click"},
    {"vm::TfmPresKey", "keys.html#preskey"},
    // Files and passwords.
    {"QFileDialog", "files.html#dialogs"},
    {"vm::TPasswordDialog", "password.html#password"},
    {"vm::TfmPassword", "password.html#enter"},
    {"vm::TfmRepPass", "password.html#confirm"},
    {"vm::TfmLegends", "legends.html#legends"},
    // The keyboard.
    {"vm::TfmProgress", "device.html#progress"},
    {"vm::TfmDetect", "device.html#detect"},
    {"vm::TfmInfo", "info.html#info"},
    {"vm::TfmIBD", "info.html#interval"},
    {"vm::TfmTest", "test.html#test"},
    {"vm::TfmEmulator", "emulator.html#emulator"},
    // Settings and new layouts.
    {"vm::TfmParameters", "settings.html#settings"},
    {"tsDevice", "settings.html#device"},
    {"tsTransfer", "settings.html#transfer"},
    {"tsSaving", "settings.html#saving"},
    {"tsInputLine", "settings.html#inputline"},
    {"tsLayout", "settings.html#layout"},
    {"tsLocation", "settings.html#location"},
    {"vm::TfmNew", "new.html#templates"},
    {"vm::TfmWizardMain", "wizard.html#wizard"},
    // A message box is explained where all messages are listed with what to do about them.
    {"QMessageBox", "messages.html#messages"},
};

} // namespace

QString THelpAnchors::Contents()
{
    return QString::fromLatin1(kContents);
}

QString THelpAnchors::Of(const QString& name)
{
    // Comparison is exact and case-sensitive and follows table order, so the first matching entry
    // wins.
    for (const Entry& entry : kEntries)
        if (name == QLatin1String(entry.Name))
            return QString::fromLatin1(entry.Anchor);
    return {};
}

QString THelpAnchors::For(const QObject* object)
{
    for (; object != nullptr; object = object->parent()) {
        // Empty object names are skipped. A non-empty name is tried before any class, so an object
        // named "tsDevice" finds its settings section ahead of its own and its parents' classes.
        if (!object->objectName().isEmpty())
            if (QString anchor = Of(object->objectName()); !anchor.isEmpty())
                return anchor;
        // className carries the namespace, matching the table's "vm::" form, and superClass walks
        // up to QObject, so a class derived from QFileDialog without an entry still gets
        // "files.html#dialogs".
        for (const QMetaObject* meta = object->metaObject(); meta != nullptr; meta = meta->superClass())
            if (QString anchor = Of(QString::fromLatin1(meta->className())); !anchor.isEmpty())
                return anchor;
    }
    return Contents();
}

const std::vector<THelpAnchors::Entry>& THelpAnchors::All()
{
    return kEntries;
}

QUrl THelpAnchors::Url(const QString& helpFile, const QString& anchor)
{
    const QFileInfo file(helpFile);
    // Any file other than one named index.html in a folder named help is opened as it is, and the
    // anchor is ignored.
    if (file.fileName() != QLatin1String(kContents) || file.dir().dirName() != QLatin1String("help"))
        return QUrl::fromLocalFile(helpFile);
    // The anchor is split at its first '#': "copy.html#copy" gives page "copy.html" and fragment
    // "copy", and an anchor with no '#' is all page.
    const qsizetype hash = anchor.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? anchor : anchor.left(hash);
    const QString fragment = hash < 0 ? QString() : anchor.mid(hash + 1);
    const QString pagePath = file.dir().filePath(page.isEmpty() ? QString::fromLatin1(kContents) : page);
    // An empty page, or a page file that does not exist, falls back to the given help file without
    // a fragment.
    if (page.isEmpty() || !QFileInfo(pagePath).isFile())
        return QUrl::fromLocalFile(helpFile);
    QUrl url = QUrl::fromLocalFile(pagePath);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

} // namespace vm
