// Plays a WAV file held in memory on the default audio output, once and without waiting; where
// the machine has no audio output it stays silent.
#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// The PCM samples and their format in the bytes of a RIFF WAVE file; nothing for a file that is
// not uncompressed PCM of 8, 16 or 32 bits, or whose chunks run past its end.
struct WavSound
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8 (unsigned), 16 or 32 (signed)
    QByteArray samples;
};
std::optional<WavSound> ParseWav(const QByteArray &file);

class WavPlayer
{
public:
    // Fails (empty) for bytes that are not a playable WAV file.
    static std::unique_ptr<WavPlayer> create(const QByteArray &file);
    ~WavPlayer();
    WavPlayer(const WavPlayer &) = delete;
    WavPlayer &operator=(const WavPlayer &) = delete;

    // Starts the sound from its beginning and returns at once; silent where the sound module or an
    // audio output is missing.
    void play();

private:
    explicit WavPlayer(WavSound sound);

    void stop();

    WavSound sound;
    void *playback = nullptr; // from the sound module
};
