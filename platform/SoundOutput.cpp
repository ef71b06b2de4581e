/*
 * Plays a block of PCM samples on the default output. QvdSoundPlay builds a heap Playback that
 * owns both the buffer and the sink, and QvdSoundStop stops the sink and frees it, so each
 * non-null play needs exactly one stop.
 */
#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {

struct Playback
{
    QBuffer buffer;
    // Declared after the buffer, so it is destroyed before the buffer it reads from.
    QAudioSink sink;
    Playback(const QAudioDevice &device, const QAudioFormat &format) : sink(device, format) {}
};

} // namespace

extern "C" void *QvdSoundPlay(int channels, int sampleRate, int bitsPerSample, const char *samples, std::int64_t size)
{
    QAudioFormat format;
    format.setChannelCount(channels);
    format.setSampleRate(sampleRate);
    // Any width other than 8 or 16 bits is taken as 32-bit signed.
    format.setSampleFormat(bitsPerSample == 8    ? QAudioFormat::UInt8
                           : bitsPerSample == 16 ? QAudioFormat::Int16
                                                 : QAudioFormat::Int32);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format))
        return nullptr;
    auto *playback = new Playback(device, format);
    playback->buffer.setData(samples, static_cast<qsizetype>(size));
    playback->buffer.open(QIODevice::ReadOnly);
    playback->sink.start(&playback->buffer);
    return playback;
}

extern "C" void QvdSoundStop(void *playback)
{
    auto *p = static_cast<Playback *>(playback);
    p->sink.stop();
    delete p;
}
