/*
 * Reads the file line by line, decodes each line from CP932 and trims it, and skips blank lines
 * and lines starting with "#". It keeps the row whose non-empty first column is the longest prefix
 * of the address. Only a strictly longer first column replaces a kept row, so on equal lengths the
 * earlier row wins. An empty address or a file that cannot be opened gives none.
 */
#include "outside/AddConvData/AddConvTable.h"

#include <QFile>

std::optional<QStringList> FindLongestPrefixRow(const char *dataFolder, const char *fileName, const QString &address)
{
    const QString folder = Cp932::ToUnicode(QByteArray(dataFolder));
    // No separator is added between folder and file name, so dataFolder has to end with one.
    QFile file(folder + QString::fromLatin1(fileName));
    if (address.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<QStringList> best;
    while (!file.atEnd()) {
        const QString line = Cp932::ToUnicode(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        if (columns.first().isEmpty() || !address.startsWith(columns.first()))
            continue;
        if (!best || columns.first().size() > best->first().size())
            best = columns;
    }
    return best;
}
