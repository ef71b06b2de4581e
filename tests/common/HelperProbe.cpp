// A second process for the tests: a later start of the program, or a started child program.
//   instance-start NAME       exit 1 when another instance runs (after asking it to come forward), else 0
//   instance-hold NAME        become the instance, print "held" and run until killed
//   echo-args FILE ARGS...    write the working folder and each argument, one per line, to FILE
//   exit N                    end with exit code N
#include "common/ui/InstanceProp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);

    if (mode == QStringLiteral("instance-start")) {
        InstanceLock lock;
        return CheckPrevInstance(lock, args.value(1), true) ? 1 : 0;
    }
    if (mode == QStringLiteral("instance-hold")) {
        InstanceLock lock;
        if (CheckPrevInstance(lock, args.value(1), false))
            return 1;
        QWidget window;
        if (!SetInstanceProp(&window, args.value(1)))
            return 2;
        std::printf("held\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (mode == QStringLiteral("echo-args")) {
        QFile file(args.value(1));
        if (!file.open(QIODevice::WriteOnly))
            return 3;
        file.write(QDir::currentPath().toUtf8() + '\n');
        for (const QString &arg : args.mid(2))
            file.write(arg.toUtf8() + '\n');
        return 0;
    }
    if (mode == QStringLiteral("exit"))
        return args.value(1).toInt();
    return 100;
}
