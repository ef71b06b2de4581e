// A second process for the tests: a later start of the program, or a started child program.
//   instance-start NAME DIR   take the lock of NAME in DIR: exit 0 when taken, else 1 when another
//                             instance runs and came forward, 2 when it could not be reached, 3 when
//                             the lock could not be made
//   instance-hold NAME DIR    become the instance, print "held" and run until killed
//   echo-args FILE ARGS...    write the working folder and each argument, one per line, to FILE
//   exit N                    end with exit code N
// With QVD_PROBE_ECHO_FILE set, whatever the arguments: write the working folder and each argument
// to that file as echo-args does, so the probe can stand in for a program with its own command line.
#include "common/ui/InstanceProp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdio>

namespace {

// Writes the working folder and each argument, one per line; written beside and renamed, so a
// waiting test never reads half a list.
int echo(const QString &path, const QStringList &args)
{
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly))
        return 3;
    file.write(QDir::currentPath().toUtf8() + '\n');
    for (const QString &arg : args)
        file.write(arg.toUtf8() + '\n');
    file.close();
    QFile::remove(path);
    return QFile::rename(file.fileName(), path) ? 0 : 3;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);

    if (const QString echoFile = qEnvironmentVariable("QVD_PROBE_ECHO_FILE"); !echoFile.isEmpty())
        return echo(echoFile, args);

    if (mode == QStringLiteral("instance-start")) {
        InstanceLock lock(args.value(2));
        PrevInstance why = PrevInstance::Raised;
        return CheckPrevInstance(lock, args.value(1), true, &why) ? 1 + static_cast<int>(why) : 0;
    }
    if (mode == QStringLiteral("instance-hold")) {
        InstanceLock lock(args.value(2));
        if (CheckPrevInstance(lock, args.value(1), false))
            return 1;
        QWidget window;
        if (!SetInstanceProp(&window, args.value(1)))
            return 2;
        std::printf("held\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (mode == QStringLiteral("echo-args"))
        return echo(args.value(1), args.mid(2));
    if (mode == QStringLiteral("exit"))
        return args.value(1).toInt();
    return 100;
}
