// Starting another program and, when asked, waiting for its exit code.
#pragma once

#include <QString>
#include <QStringList>

// Windows show states the callers pass; windows here are shown as their program decides.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_SHOWDEFAULT = 10 };

// Starts the program named by the command line's first token with the other tokens as arguments
// (blanks separate tokens, double quotes group them and are removed; no shell is involved).
// Working folder: the trimmed argument; "@" means the started program's folder; a folder that
// does not exist means the current one. noWait: 0 as soon as the program runs. Otherwise waits,
// keeping this program's windows alive, and gives the exit code. A failed start gives the error
// code (2: program not found, 5: not executable, 193: not a program).
quint32 ExecProgram(const QString &commandLine, const QString &workingFolder, bool noWait, int showCmd);

// The same with the arguments already separated, so that texts with blanks stay one argument.
quint32 ExecProgram(const QString &program, const QStringList &arguments, const QString &workingFolder, bool noWait,
                    int showCmd);
