/*
 * Reads and writes a window's bounds in an ini section as 96-dpi numbers. Reading converts them to
 * screen pixels with ScaleDpi, and writing hands ScaleDpi to SaveIniKeys for the way back. Loading
 * builds key-table rows whose defaults are the 96-dpi size and a centred position, then moves and
 * resizes the window. Saving takes the normal rectangle, so a maximised window is stored where it
 * will be restored.
 */
#include "common/ui/WindowSettings.h"

#include "common/app/IniKeys.h"
#include "common/ui/AppSub.h"
#include "platform/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString Left = QStringLiteral("Left");
const QString Top = QStringLiteral("Top");
const QString Width = QStringLiteral("Width");
const QString Height = QStringLiteral("Height");

} // namespace

QRect ReadWindowBounds(const IniFile &ini, const QString &section, QSize windowSize96, bool storedSize)
{
    int width = windowSize96.width();
    int height = windowSize96.height();
    if (storedSize) {
        // The Width and Height rows default to the values they replace, so a missing key leaves
        // the size passed in.
        const IniKey size[] = {{section, Width, &width, width}, {section, Height, &height, height}};
        LoadIniKeys(ini, size);
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    int left = 0;
    int top = 0;
    // The centring defaults use the size just read, so a stored width moves the centred Left. For
    // example, a primary screen 1920 units wide and a width of 808 give Left (1920 − 808) / 2 =
    // 556.
    const IniKey position[] = {
        {section, Left, &left, (ScaleDpi(screenSize.width(), false) - width) / 2},
        {section, Top, &top, (ScaleDpi(screenSize.height(), false) - height) / 2},
    };
    LoadIniKeys(ini, position);
    return {ScaleDpi(left), ScaleDpi(top), ScaleDpi(width), ScaleDpi(height)};
}

void LoadWindowBounds(QWidget *window, const IniFile &ini, const QString &section,
                      std::optional<QSize> storedSizeDefault)
{
    // The current size in 96-dpi units is used only when storedSizeDefault is empty, so the window
    // keeps its size.
    const QSize current96(ScaleDpi(window->width(), false), ScaleDpi(window->height(), false));
    const QRect bounds =
        ReadWindowBounds(ini, section, storedSizeDefault.value_or(current96), storedSizeDefault.has_value());
    window->move(bounds.topLeft());
    window->resize(bounds.size());
}

QRect NormalWindowBounds(const QWidget *window)
{
    if (!(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return {window->pos(), window->size()};
    // normalGeometry() is the client area; keep the frame's offset so the window returns to its place.
    const QRect normal = window->normalGeometry();
    // geometry() gives the client area and pos() gives the frame's corner, so this is the frame's
    // width at the left and its height at the top.
    const QPoint frameOffset = window->geometry().topLeft() - window->pos();
    return {normal.topLeft() - frameOffset, normal.size()};
}

bool WriteWindowBounds(IniFile &ini, const QString &section, const QRect &bounds, bool withSize)
{
    int left = bounds.left();
    int top = bounds.top();
    int width = bounds.width();
    int height = bounds.height();
    const IniKey rows[] = {
        {section, Left, &left, 0, IniDpi},
        {section, Top, &top, 0, IniDpi},
        {section, Width, &width, 0, IniDpi},
        {section, Height, &height, 0, IniDpi},
    };
    // Left and Top are the first two rows, so withSize false writes only the position.
    return SaveIniKeys(ini, std::span(rows).first(withSize ? 4 : 2), &ScaleDpi);
}

bool SaveWindowBounds(const QWidget *window, IniFile &ini, const QString &section, bool withSize)
{
    return WriteWindowBounds(ini, section, NormalWindowBounds(window), withSize);
}
