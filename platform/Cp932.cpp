// Code page 932 conversion over glibc iconv ("CP932": the Windows table with NEC and IBM extensions).
#include "platform/Cp932.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// The converters live as long as the process, so that an exit handler can still convert after
// glibc has destroyed the thread's objects and the statics made after that handler was registered.
iconv_t OpenConverter(const char *to, const char *from)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert between CP932 and UTF-16");
    return cd;
}

// iconv descriptors carry state: one user at a time.
struct Encoder
{
    std::mutex lock;
    iconv_t cd = OpenConverter("CP932", "UTF-16LE");
};

Encoder &TheEncoder()
{
    static Encoder *const encoder = new Encoder;
    return *encoder;
}

// The one UTF-16 unit iconv makes of exactly these bytes, or NoChar when they are not one whole
// character.
constexpr char16_t NoChar = 0xFFFF;

char16_t IconvOne(iconv_t cd, const char *bytes, size_t length)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
    char16_t out[4] = {};
    char *in = const_cast<char *>(bytes);
    size_t inLeft = length;
    char *dst = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    const bool done = iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1);
    return done && inLeft == 0 && dst == reinterpret_cast<char *>(out + 1) ? out[0] : NoChar;
}

// iconv's decoding as tables, read once from iconv itself so that both agree on every byte: the
// character of each byte that stands alone, and for each byte that leads a pair, the character of
// every pair it leads (NoChar where none). Decoding with them spares an iconv call per text.
struct DecodeTables
{
    std::array<char16_t, 256> single{};
    std::array<int, 256> pairRow{}; // -1: leads no pair
    std::vector<char16_t> pairs;    // 256 per row

    DecodeTables()
    {
        const iconv_t cd = OpenConverter("UTF-16LE", "CP932");
        pairRow.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char one[1] = {static_cast<char>(b)};
            single[static_cast<size_t>(b)] = IconvOne(cd, one, 1);
            if (single[static_cast<size_t>(b)] != NoChar)
                continue;
            std::vector<char16_t> row(256, NoChar);
            bool leads = false;
            for (int t = 0; t < 256; ++t) {
                const char two[2] = {static_cast<char>(b), static_cast<char>(t)};
                row[static_cast<size_t>(t)] = IconvOne(cd, two, 2);
                leads = leads || row[static_cast<size_t>(t)] != NoChar;
            }
            if (leads) {
                pairRow[static_cast<size_t>(b)] = static_cast<int>(pairs.size() / 256);
                pairs.insert(pairs.end(), row.begin(), row.end());
            }
        }
        iconv_close(cd);
    }
};

// Never destroyed, as the encoder.
const DecodeTables &Tables()
{
    static const DecodeTables *const tables = new DecodeTables;
    return *tables;
}

bool IsAscii(const char16_t *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

} // namespace

namespace Cp932 {

int CharLength(const QByteArray &data, int pos)
{
    if (pos + 1 < data.size() && IsLeadByte(static_cast<unsigned char>(data[pos])))
        return 2;
    return 1;
}

QByteArray FromUnicode(const QString &text, bool *ok)
{
    bool clean = true;
    const auto *src = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    QByteArray out;
    if (IsAscii(src, n)) {
        out = text.toLatin1();
    } else {
        Encoder &encoder = TheEncoder();
        const std::lock_guard<std::mutex> held(encoder.lock);
        iconv_t cd = encoder.cd;
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
        out.resize(n * 2 + 4);
        char *in = const_cast<char *>(reinterpret_cast<const char *>(src));
        size_t inLeft = static_cast<size_t>(n) * 2;
        char *dst = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) { // cannot happen with 2 bytes per unit, but stay safe
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            // Unmappable or lone surrogate: one "?" for the whole code point.
            clean = false;
            const auto *unit = reinterpret_cast<const char16_t *>(in);
            const bool pair = inLeft >= 4 && QChar::isHighSurrogate(unit[0]) && QChar::isLowSurrogate(unit[1]);
            const size_t skip = pair ? 4 : 2;
            in += skip;
            inLeft -= skip;
            if (outLeft == 0)
                break;
            *dst++ = '?';
            --outLeft;
        }
        out.resize(dst - out.data());
    }
    if (ok)
        *ok = clean;
    return out;
}

QString ToUnicode(const char *bytes, qsizetype length, bool *ok)
{
    bool clean = true;
    QString out;
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) {
        out = QString::fromLatin1(bytes, length);
    } else {
        // As iconv would, byte by byte: a byte that forms no character (alone or with the next one,
        // also a lead byte cut off at the end) becomes U+FFFD and decoding goes on after it.
        const DecodeTables &t = Tables();
        out.resize(length);
        char16_t *dst = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < length;) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            char16_t ch = t.single[b];
            qsizetype used = 1;
            if (ch == NoChar && t.pairRow[b] >= 0 && i + 1 < length) {
                ch = t.pairs[static_cast<size_t>(t.pairRow[b]) * 256 + static_cast<unsigned char>(bytes[i + 1])];
                used = 2;
            }
            if (ch == NoChar) {
                clean = false;
                ch = 0xFFFD;
                used = 1;
            }
            *dst++ = ch;
            i += used;
        }
        out.resize(dst - reinterpret_cast<char16_t *>(out.data()));
    }
    if (ok)
        *ok = clean;
    return out;
}

QString ToUnicode(const QByteArray &bytes, bool *ok)
{
    return ToUnicode(bytes.constData(), bytes.size(), ok);
}

int ByteLength(const QString &text)
{
    return static_cast<int>(FromUnicode(text).size());
}

QByteArray Cut(const QByteArray &bytes, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (bytes.size() <= maxBytes)
        return bytes;
    int pos = 0;
    while (pos < bytes.size()) {
        const int len = CharLength(bytes, pos);
        if (pos + len > maxBytes)
            break;
        pos += len;
    }
    return bytes.left(pos);
}

QString Cut(const QString &text, int maxBytes)
{
    const QByteArray bytes = FromUnicode(text);
    if (bytes.size() <= maxBytes)
        return text;
    // Every character encodes to one or two bytes (one "?" when it has no CP932 form), so the
    // text and its bytes can be walked side by side; the caller's own characters are kept, also
    // those CP932 stores under another character's code (〜 and ～ share one).
    int used = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype units =
            text.at(pos).isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate() ? 2 : 1;
        const int len = CharLength(bytes, used);
        if (used + len > maxBytes)
            break;
        used += len;
        pos += units;
    }
    return text.left(pos);
}

} // namespace Cp932
