#include "common/ui/ProgramEntry.h"

#include "platform/WindowSystem.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

bool NoWindowSystem(int argc, char *argv[])
{
    if (WindowSystem::Available())
        return false;
    std::fprintf(stderr, "%s: no display to show its windows on.\n", argc > 0 ? argv[0] : "program");
    return true;
}

int RunProgramWindow(int argc, char *argv[], const QString &title)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(320, 200);
    window.show();
    return app.exec();
}
