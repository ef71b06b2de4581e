/*
 * Converts widths through two lookup tables built once: ASCII, a few symbols, the space and
 * half-width katakana, voiced pairs included, map both ways. ToFull tries two characters before
 * one. The public wrappers differ only in whether a result outside ASCII must exist in CP932.
 */
#include "common/text/WidthConversion.h"

#include "platform/Cp932.h"

#include <QHash>

namespace {

constexpr char16_t VoicedMark = 0xFF9E;     // ﾞ
constexpr char16_t SemiVoicedMark = 0xFF9F; // ﾟ

// U+FF61..U+FF9F in order, and their full-width forms.
const QString &HalfKana()
{
    // HalfKana and FullKana must keep the same length and order, since entry i of one maps to
    // entry i of the other.
    static const QString s = QStringLiteral(u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ");
    return s;
}

const QString &FullKana()
{
    static const QString s = QStringLiteral(u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
                                            u"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    return s;
}

// Symbols outside the ASCII block: half-width form, full-width form.
constexpr std::pair<char16_t, char16_t> Symbols[] = {
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x00AF, 0xFFE3},
    {0x00A6, 0xFFE4}, {0x00A5, 0xFFE5}, {0x20A9, 0xFFE6}, {u' ', 0x3000},
};

struct Tables
{
    QHash<char16_t, QString> toHalf; // full-width character → half-width text (1 or 2 characters)
    QHash<QString, char16_t> toFull; // half-width text (1 or 2 characters) → full-width character
};

const Tables &ConversionTables()
{
    static const Tables t = [] {
        Tables t;
        auto add = [&t](const QString &half, char16_t full) {
            t.toHalf.insert(full, half);
            t.toFull.insert(half, full);
        };
        // Full-width ASCII sits 0xFEE0 above U+0021..U+007E, so "A" (0x41) becomes "Ａ" (0xFF21).
        for (char16_t c = 0x21; c <= 0x7E; ++c)
            add(QString(QChar(c)), c + 0xFEE0);
        for (const auto &[half, full] : Symbols)
            add(QString(QChar(half)), full);
        for (qsizetype i = 0; i < HalfKana().size(); ++i)
            add(HalfKana().mid(i, 1), FullKana().at(i).unicode());
        // Voiced forms follow their base in the full-width block (カ → ガ), semi-voiced two on (ハ → パ).
        for (const QChar base : QStringLiteral(u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ"))
            add(QString(base) + QChar(VoicedMark), t.toFull.value(QString(base)) + 1);
        // value() reads the single kana added by the kana loop, so that loop must run before both
        // voiced loops.
        for (const QChar base : QStringLiteral(u"ﾊﾋﾌﾍﾎ"))
            add(QString(base) + QChar(SemiVoicedMark), t.toFull.value(QString(base)) + 2);
        // ヴ, ヷ and ヺ do not follow their bases in the full-width block, so they are added by hand.
        add(QStringLiteral(u"ｳﾞ"), u'ヴ');
        add(QStringLiteral(u"ﾜﾞ"), u'ヷ');
        add(QStringLiteral(u"ｦﾞ"), u'ヺ');
        return t;
    }();
    return t;
}

// A mapped piece may replace the original unless it must stay within CP932 and cannot.
bool Acceptable(const QString &mapped, bool cp932Only)
{
    // A result that starts with an ASCII character passes unchecked.
    if (!cp932Only || mapped.at(0).unicode() < 0x80)
        return true;
    bool ok = false;
    Cp932::FromUnicode(mapped, &ok);
    return ok;
}

QString ToFull(const QString &text, bool cp932Only)
{
    const Tables &t = ConversionTables();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size()) {
            const auto pair = t.toFull.constFind(text.mid(i, 2));
            // A pair beats its first character, so "ｶﾞ" becomes "ガ", not "カ゛"; a refused pair
            // falls back to single characters.
            if (pair != t.toFull.cend() && Acceptable(QString(QChar(*pair)), cp932Only)) {
                out.append(QChar(*pair));
                // Skips the mark consumed with the pair.
                ++i;
                continue;
            }
        }
        const auto single = t.toFull.constFind(text.mid(i, 1));
        if (single != t.toFull.cend() && Acceptable(QString(QChar(*single)), cp932Only))
            out.append(QChar(*single));
        else
            out.append(text.at(i));
    }
    return out;
}

QString ToHalf(const QString &text, bool cp932Only)
{
    const Tables &t = ConversionTables();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto found = t.toHalf.constFind(c.unicode());
        // A full-width voiced kana expands to two characters, so "ガ" gives "ｶﾞ".
        if (found != t.toHalf.cend() && Acceptable(*found, cp932Only))
            out.append(*found);
        else
            out.append(c);
    }
    return out;
}

} // namespace

QString ToFullWidth(const QString &text)
{
    // A converted character that CP932 cannot store is left as it was.
    return ToFull(text, true);
}

QString ToHalfWidth(const QString &text)
{
    return ToHalf(text, true);
}

QString ToFullWidthW(const QString &text)
{
    // With no CP932 check, every mapped character is converted.
    return ToFull(text, false);
}

QString ToHalfWidthW(const QString &text)
{
    return ToHalf(text, false);
}
