/*
 * Reads the example index and example files. The bytes are decoded from code page 932 and split
 * into lines with CR removed. Index lines are split by CommaTextItems into a class name and a file
 * name. Example files are read as a count followed by blocks of a line count and the lines
 * themselves, and any count that does not fit makes the whole file fail.
 */
#include "drawing/model/WordExamples.h"

#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

namespace {

bool IsBlank(QChar c)
{
    // Blank means any code up to and including space, so control characters also separate items.
    return c.unicode() <= u' ';
}

// A whole decimal number; signs allowed, nothing else.
std::optional<qint64> WholeNumber(const QString &text)
{
    bool ok = false;
    // After trimming, an empty text or any non-digit other than a sign makes the conversion fail.
    const qint64 value = TrimText(text).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

QStringList CommaTextItems(const QString &line)
{
    QStringList items;
    const qsizetype n = line.size();
    qsizetype p = 0;
    while (p < n && IsBlank(line[p]))
        ++p;
    while (p < n) {
        QString item;
        if (line[p] == u'"') {
            ++p;
            // An unclosed quote runs the item to the end of the line.
            while (p < n) {
                if (line[p] == u'"') {
                    if (p + 1 < n && line[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += line[p++];
            }
        } else {
            const qsizetype start = p;
            // An unquoted item stops at a blank as well as a comma, so "a b" gives two items.
            while (p < n && !IsBlank(line[p]) && line[p] != u',')
                ++p;
            item = line.mid(start, p - start);
        }
        items.append(item);
        while (p < n && IsBlank(line[p]))
            ++p;
        // Only one comma is taken per item, so in "a,,b" the second comma starts an empty item,
        // giving "a", "" and "b". A trailing comma ends the line without adding an empty item.
        if (p < n && line[p] == u',') {
            ++p;
            while (p < n && IsBlank(line[p]))
                ++p;
        }
    }
    return items;
}

QStringList ExampleTextLines(const QByteArray &bytes)
{
    QStringList lines = Cp932::ToUnicode(bytes).split(u'\n');
    // split() always returns at least one element, so constLast is valid; empty bytes end up as no
    // lines.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

QList<ExampleClass> ParseExampleIndex(const QByteArray &bytes)
{
    QList<ExampleClass> classes;
    for (const QString &line : ExampleTextLines(bytes)) {
        // Lines after the first blank one are ignored even if they hold classes.
        if (TrimText(line).isEmpty())
            break;
        const QStringList items = CommaTextItems(line);
        // value() gives an empty string when a line has fewer than two items.
        classes.append({items.value(0), items.value(1)});
    }
    return classes;
}

std::optional<QList<WordExample>> ParseExamples(const QByteArray &bytes)
{
    const QStringList lines = ExampleTextLines(bytes);
    if (lines.isEmpty())
        return std::nullopt;
    const std::optional<qint64> count = WholeNumber(lines.first());
    // Each example takes at least two lines, so a count beyond that cannot be met.
    if (!count || *count < 0 || *count > (lines.size() - 1) / 2)
        return std::nullopt;
    QList<WordExample> examples;
    qsizetype next = 1;
    for (qint64 i = 0; i < *count; ++i) {
        if (next >= lines.size())
            return std::nullopt;
        const std::optional<qint64> length = WholeNumber(lines[next++]);
        // The line count must fit in the lines left after its own line.
        if (!length || *length < 1 || *length > lines.size() - next)
            return std::nullopt;
        const QStringList text = lines.mid(next, qsizetype(*length));
        next += qsizetype(*length);
        // The length check above guarantees at least one line, so first() exists.
        examples.append({text.first(), text.join(QStringLiteral("\r\n"))});
    }
    return examples;
}

QString ExampleFilePath(const QString &commonFolder, const QString &fileName)
{
    QString relative = fileName;
    relative.replace(u'\\', u'/');
    return commonFolder + relative;
}
