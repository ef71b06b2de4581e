// Reading a ring sound: PCM WAV files are taken apart, anything else is refused without a crash.
#include "platform/WavPlayer.h"

#include "platform/DynLib.h"
#include "platform/SoundOutput.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray U16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Chunk(const char *id, const QByteArray &body)
{
    QByteArray c = QByteArray(id, 4) + U32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2)
        c.append('\0');
    return c;
}

QByteArray Fmt(quint16 format, quint16 channels, quint32 rate, quint16 bits)
{
    return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) +
                             U16(static_cast<quint16>(channels * bits / 8)) + U16(bits));
}

QByteArray Wave(const QByteArray &chunks)
{
    return "RIFF" + U32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavSound, PcmFileGivesItsFormatAndSamples)
{
    const QByteArray samples("\x01\x02\x03\x04\x05\x06", 6);
    const auto sound = ParseWav(Wave(Fmt(1, 2, 22050, 16) + Chunk("LIST", "odd") + Chunk("data", samples)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->samples, samples);
}

TEST(WavSound, FilesThatAreNoPlayablePcmAreRefused)
{
    const QByteArray data = Chunk("data", QByteArray(8, '\0'));
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a sound"),
        Wave(data),                                               // no format before the samples
        Wave(Fmt(3, 1, 8000, 32) + data),                         // floating point
        Wave(Fmt(1, 1, 8000, 12) + data),                         // odd sample size
        Wave(Fmt(1, 0, 8000, 16) + data),                         // no channel
        Wave(Fmt(1, 1, 8000, 16)),                                // no samples
        Wave(Fmt(1, 1, 8000, 16) + "data" + U32(1000) + "short"), // samples past the end
        Wave(Fmt(1, 1, 8000, 16) + "data" + U32(0xFFFFFFFFu)),    // oversized count
    };
    for (const QByteArray &file : cases)
        EXPECT_FALSE(ParseWav(file)) << file.toHex().toStdString();
}

TEST(WavSound, RandomAndTruncatedBytesNeverCrash)
{
    const QByteArray good = Wave(Fmt(1, 1, 8000, 8) + Chunk("data", QByteArray(100, '\x80')));
    for (qsizetype n = 0; n < good.size(); ++n)
        ParseWav(good.first(n));
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[random->bounded(static_cast<int>(bytes.size()))] = static_cast<char>(random->bounded(256));
        ParseWav(bytes);
    }
    SUCCEED();
}

// The audio output is a module loaded on the first sound: it must be built beside the platform
// library, or every ring stays silent.
TEST(WavSound, SoundModuleLoadsFromBesideThePlatformLibrary)
{
    Dl_info platform{};
    ASSERT_TRUE(dladdr(reinterpret_cast<void *>(&ParseWav), &platform));
    DynLib module;
    EXPECT_EQ(module.load(QFileInfo(QFile::decodeName(platform.dli_fname)).absolutePath(),
                          QString::fromLatin1(QvdSoundModule), {QvdSoundPlayEntry, QvdSoundStopEntry}),
              DynLib::Status::Loaded);
}

TEST(WavSound, PlayingAgainAndEndingWhilePlayingIsSafe)
{
    auto player = WavPlayer::create(Wave(Fmt(1, 1, 8000, 16) + Chunk("data", QByteArray(16000, '\0'))));
    ASSERT_TRUE(player);
    player->play();
    player->play(); // restarts; silent where the machine has no audio output
    player.reset();
    SUCCEED();
}

} // namespace
