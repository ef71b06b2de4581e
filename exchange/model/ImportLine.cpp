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
    if (readError || device.atEnd())
        return false;
    line = device.readLine();
    if (line.isEmpty()) {
        // readLine gives nothing only when it read nothing: the device failed before its end.
        readError = !device.atEnd();
        return false;
    }
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}
