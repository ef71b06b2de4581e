// The line grammar of the import text files: lines of code-page-932 bytes ending at CR LF or at a
// lone LF, split at the commas outside double quotes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The fields of one line (without its line end). A comma cuts when the current field holds an even
// number of double quotes before it; only single-byte characters are examined, so the second byte
// of a double-byte character never counts. A field longer than one byte that begins and ends with
// a double quote loses these two unless keepQuotes; nothing else is unescaped, nothing trimmed.
QList<QByteArray> SplitImportLine(const QByteArray &line, bool keepQuotes = false);

// The commas outside double quotes plus 1.
int CountImportFields(const QByteArray &line);

// The longest line an import file may hold, in bytes without its line end: far beyond any record,
// so that a file that is no text (one line of gigabytes) is refused instead of filling the memory.
constexpr qsizetype MaxImportLineBytes = 64 * 1024;

// Reads a device line by line, never holding more than one line of at most MaxImportLineBytes; the
// last line counts without a line end.
class TImportLineReader
{
public:
    explicit TImportLineReader(QIODevice &device) : device(device) {}

    // The next line without CR LF or LF; false at the end of the device, on a read error and at a
    // line longer than MaxImportLineBytes (nothing is read after it).
    bool next(QByteArray &line);
    // Whether the reading stopped on an error of the device or a line too long rather than at its end.
    bool failed() const { return readError || tooLongLine > 0; }
    // The number (from 1) of the line that was too long; 0 when none was.
    int lineTooLong() const { return tooLongLine; }

private:
    QIODevice &device;
    QByteArray buffer;
    bool readError = false;
    int linesRead = 0;
    int tooLongLine = 0;
};

// What the user is told about a line too long, with its number.
QString ImportLineTooLongText(int lineNumber);
