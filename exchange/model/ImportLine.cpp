#include "exchange/model/ImportLine.h"

#include "platform/Cp932.h"

#include <QIODevice>

namespace {

// Calls cut(begin, end) for every field of the line, in order.
template <class Cut>
void ForEachField(const QByteArray &line, Cut cut)
{
    qsizetype begin = 0;
    int quotes = 0;
    for (qsizetype i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (Cp932::IsLeadByte(b) && i + 1 < line.size()) {
            i += 2;
            continue;
        }
        if (b == '"') {
            ++quotes;
        } else if (b == ',' && quotes % 2 == 0) {
            cut(begin, i);
            begin = i + 1;
            quotes = 0;
        }
        ++i;
    }
    cut(begin, line.size());
}

} // namespace

QList<QByteArray> SplitImportLine(const QByteArray &line, bool keepQuotes)
{
    QList<QByteArray> fields;
    ForEachField(line, [&](qsizetype begin, qsizetype end) {
        QByteArray field = line.mid(begin, end - begin);
        if (!keepQuotes && field.size() > 1 && field.front() == '"' && field.back() == '"')
            field = field.mid(1, field.size() - 2);
        fields.append(field);
    });
    return fields;
}

int CountImportFields(const QByteArray &line)
{
    int count = 0;
    ForEachField(line, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

bool TImportLineReader::next(QByteArray &line)
{
    line.clear();
    if (failed() || device.atEnd())
        return false;
    // Room for the longest line with CR LF, and the terminating zero readLine adds.
    if (buffer.isEmpty())
        buffer.resize(MaxImportLineBytes + 3);
    const qint64 read = device.readLine(buffer.data(), buffer.size());
    if (read <= 0) {
        // Nothing read before the end is an error of the device.
        readError = read < 0 || !device.atEnd();
        return false;
    }
    ++linesRead;
    qsizetype size = read;
    if (buffer[size - 1] == '\n') {
        --size;
        if (size > 0 && buffer[size - 1] == '\r')
            --size;
    }
    // A line that filled the buffer without its end, or whose end came too late, is refused.
    if (size > MaxImportLineBytes) {
        tooLongLine = linesRead;
        return false;
    }
    line = QByteArray(buffer.constData(), size);
    return true;
}

QString ImportLineTooLongText(int lineNumber)
{
    return QStringLiteral("%1行目が長すぎます（１行は%2バイトまでです）  ").arg(lineNumber).arg(MaxImportLineBytes);
}
