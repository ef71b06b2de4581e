// The yardstick of the start-up benchmark: a plain Qt Widgets program that shows one window and
// stays until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 200);
    window.show();
    return QApplication::exec();
}
