/*
 * SplitText picks a byte-width cut or a delimiter cut by its mode. The other helpers are one-pass
 * transforms over UTF-16 units, with CP932 widths from the platform's Cp932 helpers.
 */
#include "common/text/StrFunc.h"

#include "platform/Cp932.h"

namespace {

// Mode 0: cut at a byte width; a double-byte character standing across the cut moves on whole.
void SplitAtWidth(QStringList &parts, int maxIndex, const QString &text, int width)
{
    const QString head = Cp932::Cut(text, qMax(width, 0));
    if (head.size() == text.size()) {
        parts[0] = text;
        return;
    }
    // A cut before a double-byte character leaves head one byte short, and the blank pads it: "アイ"
    // at width 3 gives "ア " and "イ".
    parts[0] = Cp932::ByteLength(head) < width ? head + u' ' : head;
    if (maxIndex >= 1)
        parts[1] = text.mid(head.size());
}

// Modes 1 to 3. A segment with an odd number of quotes opens a quoted field, the next such
// segment closes it; a delimiter inside the field does not cut.
void SplitAtDelimiter(QStringList &parts, int maxIndex, const QString &text, const QString &delimiter,
                      bool honourQuotes)
{
    int cuts = 0;
    qsizetype pos = 0;
    QString field;
    bool quoted = false;
    // An empty delimiter makes no cut, so the whole text lands in parts[0].
    while (cuts < maxIndex && !delimiter.isEmpty()) {
        const qsizetype found = text.indexOf(delimiter, pos);
        if (found < 0)
            break;
        const QString segment = text.mid(pos, found - pos);
        pos = found + delimiter.size();
        field += segment;
        // Only an odd quote count toggles the state, so a segment holding a doubled "" pair leaves
        // it alone.
        if (honourQuotes && segment.count(u'"') % 2 == 1)
            quoted = !quoted;
        if (quoted) {
            field += delimiter;
            continue;
        }
        // At most maxIndex parts are filled here, so parts[maxIndex] stays free for the remainder.
        parts[cuts++] = field;
        field.clear();
    }
    // Takes any unclosed quoted field plus the rest. "\"a,b\",c" with "," and maxIndex 1 gives
    // "\"a,b\"" and "c", and mode 2 strips the first to "a,b".
    parts[cuts] = field + text.mid(pos);
}

void StripQuotes(QStringList &parts)
{
    // Strips only one pair, and only from parts of two characters or more, so a lone quote stays.
    for (QString &part : parts)
        if (part.size() > 1 && part.startsWith(u'"') && part.endsWith(u'"'))
            part = part.mid(1, part.size() - 2);
}

} // namespace

QString FilterChars(const QString &text, int mask)
{
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Units are compared as they are, so full-width digits such as "１" are dropped.
        if (((mask & FILTER_DIGITS) && u >= u'0' && u <= u'9') || ((mask & FILTER_HYPHEN) && u == u'-') ||
            ((mask & FILTER_PERIOD) && u == u'.'))
            kept.append(c);
    }
    return kept;
}

void SplitText(QStringList &parts, int maxIndex, int mode, int width, const QString &delimiter)
{
    if (maxIndex < 0)
        return;
    // An empty list gives an empty text, and the rebuild below discards every other entry.
    const QString text = parts.value(0);
    parts = QStringList(maxIndex + 1, QString());
    switch (mode) {
    case 0:
        SplitAtWidth(parts, maxIndex, text, width);
        break;
    case 1:
        SplitAtDelimiter(parts, maxIndex, text, delimiter, false);
        break;
    case 2:
        SplitAtDelimiter(parts, maxIndex, text, delimiter, true);
        StripQuotes(parts);
        break;
    case 3:
        SplitAtDelimiter(parts, maxIndex, text, delimiter, true);
        break;
    default: // unknown mode: nothing is cut and nothing lost
        parts[0] = text;
        break;
    }
}

int CountSubStr(const QString &text, const QString &sub)
{
    if (sub.isEmpty())
        return 0;
    // Searching again one unit after each match start is what counts overlaps.
    int count = 0;
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + 1))
        ++count;
    return count;
}

QString ReverseString(const QString &text)
{
    QString reversed;
    reversed.reserve(text.size());
    for (qsizetype i = text.size(); i > 0;) {
        qsizetype start = i - 1;
        // A low surrogate with a high one before it is copied together with it, in its original
        // order.
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
            --start;
        reversed.append(QStringView(text).mid(start, i - start));
        i = start;
    }
    return reversed;
}

QString RemoveSpacesW(const QString &text)
{
    QString kept = text;
    kept.remove(u' ');
    kept.remove(QChar(0x3000));
    return kept;
}

QString DigitsToKanjiW(const QString &text)
{
    QString out = text;
    // The full-width digits are contiguous, U+FF10 to U+FF19, so a digit's offset from "０" is its
    // value.
    for (QChar &c : out)
        if (c.unicode() >= FullWidthDigits[0] && c.unicode() <= FullWidthDigits[9])
            c = QChar(KanjiNumerals[c.unicode() - FullWidthDigits[0]]);
    return out;
}

QString ReplaceDashW(const QString &text, int index)
{
    if (index < 0 || index > 1)
        return text;
    QString out = text;
    for (const char16_t dash : DashChars)
        out.replace(QChar(dash), QChar(DashSubstitutes[index]));
    return out;
}

QString TrimText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString FormatThousands(qint64 value)
{
    // Digits of the magnitude taken from the unsigned value, so the smallest qint64 has one too.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0)
        out.append(u'-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}
