// The line grammar of the import text files: lines of code-page-932 bytes ending at CR LF or at a
// lone LF, split at the commas outside double quotes.
#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// The fields of one line (without its line end). A comma cuts when the current field holds an even
// number of double quotes before it; only single-byte characters are examined, so the second byte
// of a double-byte character never counts. A field longer than one byte that begins and ends with
// a double quote loses these two unless keepQuotes; nothing else is unescaped, nothing trimmed.
QList<QByteArray> SplitImportLine(const QByteArray &line, bool keepQuotes = false);

// The commas outside double quotes plus 1.
int CountImportFields(const QByteArray &line);

// Reads a device line by line; the last line counts without a line end.
class TImportLineReader
{
public:
    explicit TImportLineReader(QIODevice &device) : device(device) {}

    // The next line without CR LF or LF; false at the end of the device or on a read error.
    bool next(QByteArray &line);
    // Whether the reading stopped on an error of the device rather than at its end.
    bool failed() const { return readError; }

private:
    QIODevice &device;
    bool readError = false;
};
