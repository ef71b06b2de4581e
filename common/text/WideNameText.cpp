/*
 * Encodes every UTF-16 unit as a five-character group, and decodes only text made wholly of such
 * groups. At the first mismatch it returns the input as it stands.
 */
#include "common/text/WideNameText.h"

namespace {

constexpr qsizetype GroupLength = 5;

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString EncodeWideNameText(const QString &name)
{
    QString out;
    out.reserve(name.size() * GroupLength);
    // Surrogates get their own groups, and "A" gives "@0041".
    for (const QChar c : name)
        out += u'@' + QStringLiteral("%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
    return out;
}

QString DecodeWideNameText(const QString &text)
{
    // No leading "@", or a length that is not a multiple of five, marks plain text at once.
    if (text.isEmpty() || !text.startsWith(u'@') || text.size() % GroupLength != 0)
        return text;
    QString name;
    name.reserve(text.size() / GroupLength);
    for (qsizetype at = 0; at < text.size(); at += GroupLength) {
        if (text.at(at) != u'@')
            return text;
        int unit = 0;
        for (qsizetype i = 1; i < GroupLength; ++i) {
            // Lower-case hex digits are accepted too.
            const int digit = HexValue(text.at(at + i));
            if (digit < 0)
                return text;
            unit = unit * 16 + digit;
        }
        name.append(QChar(static_cast<char16_t>(unit)));
    }
    return name;
}
