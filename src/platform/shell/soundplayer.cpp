/*
 * Plays one sound at a time. The audio output and media player are created only when the first
 * playable file arrives, and are reused after that. Each Play stops the previous sound before
 * checking the new path.
 */
#include "platform/shell/soundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace vm {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    if (mPlayer)
        mPlayer->stop();
}

bool SoundPlayer::HasOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool SoundPlayer::Play(const QString& path)
{
    // The stop comes before the checks, so even a rejected path silences the sound playing before.
    if (mPlayer)
        mPlayer->stop();
    // Some media back ends fail badly without an output device: then nothing is even tried.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !HasOutput())
        return false;
    if (!mPlayer) {
        mOutput = std::make_unique<QAudioOutput>();
        mPlayer = std::make_unique<QMediaPlayer>();
        mPlayer->setAudioOutput(mOutput.get());
    }
    mPlayer->setSource(QUrl::fromLocalFile(path));
    mPlayer->play();
    // The error is read right after play(), so only a failure already known then makes this false.
    return mPlayer->error() == QMediaPlayer::NoError;
}

} // namespace vm
