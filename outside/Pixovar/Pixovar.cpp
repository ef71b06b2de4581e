// Pixovar Select: the image-picking tool. One window per user session: a second start brings the first
// window forward and ends.
#include "outside/Pixovar/PixovarWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PixovarWindow window;
    if (!window.listen()) {
        if (auto running = WindowLink::Find(PixovarCaption))
            running->send({WM_PIXOVAR_RAISE, 0, 0, {}}, 2000);
        return 0;
    }
    window.show();
    return app.exec();
}
