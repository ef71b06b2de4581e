// Starting other programs by program path and argument list; no shell ever sees the arguments.
#pragma once

#include <QString>
#include <QStringList>

// The Windows error codes a failed start reports, as the callers know them.
enum ProcessStartError : quint32 {
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_BAD_EXE_FORMAT = 193,
};

// Exit code reported for a process that ended by a signal (Windows reports 1 for a process that
// was ended from outside).
inline constexpr quint32 KilledProcessExitCode = 1;

// Splits a command line at blanks; blanks inside double quotes do not split, and the quotes are
// removed. "a \"b c\" d" gives a, b c, d.
QStringList SplitCommandLine(const QString &commandLine);

// The file to run for a program name: the name itself when it exists; a name ending in ".exe" that
// does not exist falls back to the same name without the extension (our programs carry none);
// a bare name is looked up in PATH. Empty when nothing is found.
QString ResolveProgram(const QString &program);

// Starts the program with the arguments, in workingFolder when that folder exists (else in the
// current folder). wait false: 0 as soon as it runs, and it lives on by itself. wait true: waits
// for its end while this program keeps handling its events, and gives the exit code. A failed
// start gives one of the error codes above.
quint32 StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder, bool wait);
