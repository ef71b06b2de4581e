// gallery FOLDER: saves every window of the program as FOLDER/<name>.png, made headless at 96 dpi
// on a temporary settings folder and a small sample database.
#include "tools/gallery/Gallery.h"
#include "tools/gallery/SampleProgram.h"

#include "common/database/DBInfo.h"
#include "common/ui/ProgramEntry.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

QPixmap Picture(QWidget *window)
{
    // A menu is a window of its own, so it is popped up and grabbed directly instead of shown.
    if (auto *menu = qobject_cast<QMenu *>(window)) {
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        return menu->grab();
    }
    window->show();
    // Processing events lets the window lay itself out and paint before it is grabbed.
    QCoreApplication::processEvents();
    QPixmap picture = window->grab();
    if (auto *menu = qobject_cast<QMenu *>(window->property(GalleryMenuProperty).value<QObject *>())) {
        // The menu is a window of its own: drawn over the window where it pops up.
        const QPoint at = window->property(GalleryMenuAtProperty).toPoint();
        menu->popup(window->mapToGlobal(at));
        QCoreApplication::processEvents();
        QPainter(&picture).drawPixmap(at, menu->grab());
        menu->hide();
    }
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery FOLDER\n");
        return 2;
    }
    // Headless by default, but a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fixed font resolution keeps text size the same on every machine.
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    PrepareProgramWindows();
    // Every message box is answered with Cancel at once, so no window can wait for a click.
    SetMessageBoxResponder([](const MessageBoxRequest &) { return static_cast<int>(IDCANCEL); });

    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "gallery: cannot make %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir root;
    // Without the sample database the run still goes on; windows are pictured empty.
    if (!OpenSampleProgram(root.path()))
        std::fprintf(stderr, "gallery: no sample database; windows show empty\n");

    int failures = 0;
    for (const GalleryWindow &entry : GalleryWindows()) {
        QWidget *window = entry.make();
        const QString file = output + u'/' + entry.name + QStringLiteral(".png");
        if (!window || !Picture(window).save(file)) {
            std::fprintf(stderr, "gallery: %s not saved\n", qPrintable(entry.name));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        // The whole tree is freed from its top-level parent, so a window made inside a host goes
        // with it.
        while (window && window->parentWidget())
            window = window->parentWidget();
        delete window;
    }
    delete DMQVDiner;
    // Exit code 1 if any window was not saved, 2 for wrong usage.
    return failures == 0 ? 0 : 1;
}
