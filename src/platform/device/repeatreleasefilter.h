#pragma once

// X11 reports each auto-repeat of a held key as its release and a press with the same time, and the press
// often comes too late for the event to say it is a repeat. So a release with the window system's time is
// held back for a moment and dropped when such a press follows; any other key lets it go first, so the
// order of the keys is kept.
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QKeyEvent;

namespace vm {

class RepeatReleaseFilter : public QObject {
    Q_OBJECT
public:
    // How long a release waits for the press that would make it an auto-repeat.
    static constexpr int kWaitMs = 50;

    struct Release {
        quint32 NativeScanCode = 0;
        int Key = 0;
        Qt::KeyboardModifiers Modifiers;
        quint64 Timestamp = 0;
    };
    // Handles a release that turned out to be real.
    using Deliver = std::function<void(const Release&)>;

    explicit RepeatReleaseFilter(Deliver deliver, QObject* parent = nullptr);

    // A press: true when it only repeats the key of the held release, which is then dropped. Any other
    // press lets the held release go first.
    bool RepeatPress(const QKeyEvent& press);
    // A release: true when it is held back. False for one without the window system's time, which the
    // caller handles at once (after an earlier held release went).
    bool HoldRelease(const QKeyEvent& release);
    // Lets the held release go now, if there is one.
    void Flush();
    // Forgets the held release without letting it go.
    void Discard();

private:
    Deliver mDeliver;
    std::optional<Release> mHeld;
    QTimer mTimer;
};

} // namespace vm
