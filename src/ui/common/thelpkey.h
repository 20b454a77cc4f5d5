#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vm {

// F1 in any window of the program: installed on the application, it takes the key before any
// shortcut or control and hands on the widget it was meant for, so help can open that window's
// page. Dialogs and tool windows need this: the main window's own F1 shortcut never reaches them.
class THelpKey : public QObject
{
    Q_OBJECT

public:
    // `keysTaken` tells when the keys belong to the keyboard being recorded (a macro editor or the
    // test window has the hook): then F1 is a key to record like any other and is left alone.
    THelpKey(std::function<void(QWidget*)> help, std::function<bool()> keysTaken, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> mHelp;
    std::function<bool()> mKeysTaken;
};

} // namespace vm
