/*
 * Parses a RIFF WAVE file into its PCM format and samples, and plays them through a sound module
 * loaded at run time from the directory of the library holding this code. ParseWav walks the
 * chunks in order, takes the format from the 'fmt ' chunk and returns at the first 'data' chunk;
 * create refuses a player for anything ParseWav rejects. A player keeps the parsed sound and the
 * handle of its one playback: play stops any earlier playback before starting again, and the
 * destructor stops it before the sample bytes handed to the module are freed.
 */
#include "platform/WavPlayer.h"

#include "platform/DynLib.h"
#include "platform/SoundOutput.h"

#include <QFileInfo>
#include <QtEndian>

#include <dlfcn.h>

namespace {

constexpr quint16 FormatPcm = 1;

// Little-endian reads, as RIFF stores its numbers; they check no bounds, so each caller first
// makes sure the bytes reach that far.
quint32 U32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 U16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The sound module beside this library, loaded on the first sound (not loaded when it is missing)
// and kept to the end: a sound may still be stopped while the process ends.
const DynLib &SoundModule()
{
    // dladdr on ParseWav's address names the file this code was loaded from; when that fails the
    // module stays unloaded and play stays silent. The entries are numbered by the order passed to
    // load: 0 plays, 1 stops.
    static const DynLib *const module = [] {
        auto *loaded = new DynLib;
        Dl_info self{};
        if (dladdr(reinterpret_cast<void *>(&ParseWav), &self) && self.dli_fname)
            loaded->load(QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath(),
                         QString::fromLatin1(QvdSoundModule), {QvdSoundPlayEntry, QvdSoundStopEntry});
        return loaded;
    }();
    return *module;
}

} // namespace

std::optional<WavSound> ParseWav(const QByteArray &file)
{
    // The header is 'RIFF', a size that is not read, then 'WAVE' at byte 8.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WavSound> format;
    qsizetype at = 12;
    // Each chunk is a four-byte id and a 32-bit size; once a chunk header no longer fits, the walk
    // ends with nothing.
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint64 size = U32(file, at + 4);
        const qsizetype body = at + 8;
        // Compared in 64 bits against the bytes left, so a size near 4 GiB cannot wrap around and
        // pass.
        if (size > static_cast<quint64>(file.size() - body))
            return std::nullopt;
        if (id == "fmt ") {
            // The first 16 bytes of 'fmt ' hold the format tag, the channels, the rate and, at
            // offset 14, the bits per sample; any tag but 1 (PCM) is refused.
            if (size < 16 || U16(file, body) != FormatPcm)
                return std::nullopt;
            const int channels = U16(file, body + 2);
            const int rate = static_cast<int>(U32(file, body + 4));
            const int bits = U16(file, body + 14);
            if (bits != 8 && bits != 16 && bits != 32)
                return std::nullopt;
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
                return std::nullopt;
            format = WavSound{channels, rate, bits, {}};
        } else if (id == "data") {
            // A 'data' chunk before any 'fmt ' is refused; chunks after the first 'data' chunk are
            // never read.
            if (!format)
                return std::nullopt;
            format->samples = file.mid(body, static_cast<qsizetype>(size));
            return format;
        }
        // Example: a chunk with a 5-byte body is followed by one pad byte, so at moves 8 + 5 + 1 =
        // 14 bytes on.
        at = body + static_cast<qsizetype>(size) + static_cast<qsizetype>(size % 2); // chunks are word-aligned
    }
    return std::nullopt;
}

std::unique_ptr<WavPlayer> WavPlayer::create(const QByteArray &file)
{
    auto sound = ParseWav(file);
    if (!sound)
        return nullptr;
    return std::unique_ptr<WavPlayer>(new WavPlayer(std::move(*sound)));
}

WavPlayer::WavPlayer(WavSound sound) : sound(std::move(sound)) {}

WavPlayer::~WavPlayer()
{
    stop();
}

void WavPlayer::play()
{
    // Stopping first keeps a single playback per player and restarts the sound from its beginning.
    stop();
    const DynLib &module = SoundModule();
    // The handle returned by the play entry is kept for stop; without the module playback stays
    // null.
    if (module.isLoaded())
        playback = module.entry<QvdSoundPlayFn>(0)(sound.channels, sound.sampleRate, sound.bitsPerSample,
                                                   sound.samples.constData(), sound.samples.size());
}

void WavPlayer::stop()
{
    // playback is non-null only when the module loaded, so the stop entry is only looked up then.
    if (playback)
        SoundModule().entry<QvdSoundStopFn>(1)(playback);
    playback = nullptr;
}
