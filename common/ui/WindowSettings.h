// A window's position (and size) in its own section of QVDiner.ini, stored in 96-dpi units and
// converted with ScaleDpi, through the key-table rows of common/app/IniKeys.h. The position is
// that of the window's frame (what move() takes), the size that of its client area (what
// resize() takes), so a window stored and placed again stays where it was.
//
//   LoadWindowBounds(this, IniFile(SettingsFileName()), QStringLiteral("MEIBO LIST"), QSize(808, 400));
//   ...
//   IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
//   SaveWindowBounds(this, ini, QStringLiteral("MEIBO LIST"), true);
//   SaveIniKeys(ini, otherKeys);
//   ini.UpdateFile();
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class IniFile;
class QWidget;

// The bounds in screen pixels from the section: Left and Top, and Width and Height when
// storedSize gives their defaults (96-dpi units); without it the size is windowSize96 and is not
// read. A missing Left or Top centres the window on the primary screen:
// (screen size in 96-dpi units − window size) div 2. The position is not clamped to the screen.
QRect ReadWindowBounds(const IniFile &ini, const QString &section, QSize windowSize96, bool storedSize);
// Reads and places the window; storedSizeDefault: as above, else the window keeps its size.
void LoadWindowBounds(QWidget *window, const IniFile &ini, const QString &section,
                      std::optional<QSize> storedSizeDefault = std::nullopt);

// The window's normal bounds: also while it is minimised or maximised, the rectangle it returns to.
QRect NormalWindowBounds(const QWidget *window);
// Writes Left and Top (and Width and Height when withSize) in 96-dpi units; false when a write failed.
bool WriteWindowBounds(IniFile &ini, const QString &section, const QRect &bounds, bool withSize);
bool SaveWindowBounds(const QWidget *window, IniFile &ini, const QString &section, bool withSize);
