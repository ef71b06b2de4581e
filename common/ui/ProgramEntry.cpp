#include "common/ui/ProgramEntry.h"

#include "platform/WindowSystem.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

int RunProgramWindow(int argc, char *argv[], const QString &title)
{
    if (!WindowSystem::Available()) {
        std::fprintf(stderr, "%s: no display to show its windows on.\n", argc > 0 ? argv[0] : "program");
        return 0;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(title);
    window.resize(320, 200);
    window.show();
    return app.exec();
}
