#pragma once

#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace vm {

// Plays a sound file after a download. Nothing here may stop the program: a missing file, a format
// the system cannot play or a machine without sound output are all ignored.
class SoundPlayer
{
public:
    SoundPlayer();
    ~SoundPlayer();

    // Stops what was playing and starts `path`; an empty path plays nothing. True when playing began
    // (the end is never waited for).
    bool Play(const QString& path);
    // Whether the machine has any sound output at all.
    static bool HasOutput();

private:
    std::unique_ptr<QAudioOutput> mOutput;
    std::unique_ptr<QMediaPlayer> mPlayer;
};

} // namespace vm
