/*
 * Checks a chosen import file before it is used and reads only its first line. It refuses the
 * run's own error file. It reports a failed open, an empty file, an over-long first line or a read
 * error. Otherwise it returns that line's fields decoded from code page 932, with their enclosing
 * quotes kept.
 */
#include "exchange/model/ImportSource.h"

#include "exchange/model/ImportLine.h"
#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

bool IsSameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // A path with no canonical form, such as a missing file, is treated as different before b is
    // examined.
    if (canonicalA.isEmpty())
        return false;
    if (canonicalA == QFileInfo(b).canonicalFilePath())
        return true;
    // Different canonical paths can still name one file through a hard link, which shows as the
    // same device and inode.
    struct stat statA
    {
    }, statB{};
    return ::stat(QFile::encodeName(a).constData(), &statA) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &statB) == 0 && statA.st_dev == statB.st_dev &&
           statA.st_ino == statB.st_ino;
}

TImportSource TImportSource::Read(const QString &fileName, const QString &errorFileName)
{
    TImportSource source;
    if (IsSameFile(fileName, errorFileName)) {
        source.outcome = Outcome::ErrorFile;
        return source;
    }
    QFile file;
    if (const RegularFileResult opened = OpenRegularFile(file, fileName); !opened) {
        source.error = opened.reason;
        return source;
    }
    if (file.size() == 0 && file.atEnd()) {
        source.outcome = Outcome::Empty;
        return source;
    }
    TImportLineReader reader(file);
    QByteArray line;
    // A failed first read is sorted by cause: a line too long, then a device error, and otherwise
    // no line at all, which counts as empty.
    if (!reader.next(line)) {
        if (reader.lineTooLong() > 0) {
            source.error = ImportLineTooLongText(reader.lineTooLong());
            return source;
        }
        if (reader.failed()) {
            source.error = FileErrorReason(file);
            return source;
        }
        source.outcome = Outcome::Empty;
        return source;
    }
    // Quotes are kept so that FieldSlot can recognise an empty quoted field by its exact text of
    // two double quotes.
    for (const QByteArray &field : SplitImportLine(line, true))
        source.samples.append(Cp932::ToUnicode(field));
    source.outcome = Outcome::Read;
    return source;
}
