// Code page 932 conversion over glibc iconv ("CP932": the Windows table with NEC and IBM extensions).
#include "platform/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One converter per direction and thread: iconv descriptors carry state and are not thread-safe.
class Converter
{
public:
    Converter(const char *to, const char *from) : cd(iconv_open(to, from))
    {
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-16");
    }
    ~Converter() { iconv_close(cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    iconv_t handle()
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
        return cd;
    }

private:
    iconv_t cd;
};

iconv_t Encoder()
{
    thread_local Converter c("CP932", "UTF-16LE");
    return c.handle();
}

iconv_t Decoder()
{
    thread_local Converter c("UTF-16LE", "CP932");
    return c.handle();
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
        iconv_t cd = Encoder();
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
        iconv_t cd = Decoder();
        out.resize(length + 1);
        char *in = const_cast<char *>(bytes);
        size_t inLeft = static_cast<size_t>(length);
        char *dst = reinterpret_cast<char *>(out.data());
        size_t outLeft = static_cast<size_t>(out.size()) * 2;
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1))
                break;
            // EILSEQ (invalid) or EINVAL (truncated at the end): mark and skip one byte.
            clean = false;
            *reinterpret_cast<char16_t *>(dst) = 0xFFFD;
            dst += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize((dst - reinterpret_cast<char *>(out.data())) / 2);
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
