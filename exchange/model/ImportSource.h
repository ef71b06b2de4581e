// The file chosen for an import: the refusals before it is used and its first line.
#pragma once

#include <QString>
#include <QStringList>

class TImportSource
{
public:
    enum class Outcome {
        Read,
        ErrorFile,  // the run's own error file: importing it would truncate it
        Empty,      // no bytes
        Unreadable, // it could not be opened or read; error holds the reason
    };

    // Reads the first line of fileName; errorFileName is the file rejected lines are written to.
    static TImportSource Read(const QString &fileName, const QString &errorFileName);

    Outcome outcome = Outcome::Unreadable;
    QString error;
    // The fields of the first line, decoded, their enclosing double quotes kept.
    QStringList samples;
};

// Whether the two paths name the same file: the same canonical path, or the same device and
// inode (a hard link). A missing file is the same as nothing.
bool IsSameFile(const QString &a, const QString &b);
