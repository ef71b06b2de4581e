/*
 * Reads and writes a designer window's settings along two routes. The bounds and "Max" are handled
 * by hand, while the six view keys go through one table of IniKey rows that LoadIniKeys and
 * SaveIniKeys both walk. DesignerPlacement then turns the optional bounds into a frame position
 * and a client size.
 */
#include "designers/model/DesignerSettings.h"

#include "common/app/IniKeys.h"
#include "platform/IniFile.h"

#include <QStringList>

#include <algorithm>
#include <span>

namespace {

// These keys follow QRect's constructor order, so indexes 0 to 3 map onto left, top, width and
// height.
const QStringList BoundsKeys{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                             QStringLiteral("Height")};

struct TViewRows
{
    // Each row binds a key to a field of the given settings; Ratio and Grid carry the ranges 0 to
    // 7 and 0 to 3.
    TViewRows(const QString &section, TDesignerSettings &s)
        : rows{
              {section, QStringLiteral("Ratio"), &s.Ratio, 0, IniRange, 0, 7},
              {section, QStringLiteral("Menu"), &s.Menu, true},
              {section, QStringLiteral("PrintRange"), &s.PrintRange, true},
              {section, QStringLiteral("Grid"), &s.Grid, 0, IniRange, 0, 3},
              {section, QStringLiteral("AdjustGrid"), &s.AdjustGrid, false},
              {section, QStringLiteral("ToolBar"), &s.ToolBar, true},
          }
    {}

    IniKey rows[6];
};

} // namespace

TDesignerSettings ReadDesignerSettings(const IniFile &ini, const QString &section)
{
    TDesignerSettings settings;
    // A single missing key leaves Bounds empty, so a partly stored placement falls back to the
    // default size.
    if (std::all_of(BoundsKeys.begin(), BoundsKeys.end(),
                    [&](const QString &key) { return ini.ValueExists(section, key); }))
        settings.Bounds = QRect(ini.ReadInteger(section, BoundsKeys[0], 0), ini.ReadInteger(section, BoundsKeys[1], 0),
                                ini.ReadInteger(section, BoundsKeys[2], 0), ini.ReadInteger(section, BoundsKeys[3], 0));
    settings.Max = ini.ReadBool(section, QStringLiteral("Max"), false);
    TViewRows view(section, settings);
    LoadIniKeys(ini, view.rows);
    return settings;
}

bool WritePlacementSettings(IniFile &ini, const QString &section, const TDesignerSettings &settings)
{
    bool written = true;
    if (settings.Bounds) {
        const QRect &b = *settings.Bounds;
        const int values[] = {b.left(), b.top(), b.width(), b.height()};
        // The &= keeps writing the remaining keys after a failure while remembering that one
        // failed.
        for (int i = 0; i < 4; ++i)
            written &= ini.WriteInteger(section, BoundsKeys[i], values[i]);
    }
    // If any bounds key failed, the short-circuit means "Max" is not written at all.
    return written && ini.WriteBool(section, QStringLiteral("Max"), settings.Max);
}

bool WriteViewSettings(IniFile &ini, const QString &section, const TDesignerSettings &settings)
{
    // The rows need pointers to writable fields, hence the copy of the const settings.
    TDesignerSettings copy = settings;
    TViewRows view(section, copy);
    return SaveIniKeys(ini, view.rows);
}

TWindowPlacement DesignerPlacement(const std::optional<QRect> &bounds, int minimumWidth, const QRect &workArea,
                                   int captionHeight, TDpiScale scale)
{
    if (bounds) {
        // The minimums apply in 96-dpi units before scaling, and the top-left is used exactly as
        // stored.
        const QSize size96(std::max(bounds->width(), minimumWidth), std::max(bounds->height(), 500));
        return {bounds->topLeft(), QSize(scale(size96.width(), true), scale(size96.height(), true))};
    }
    QSize frame(scale(690, true), scale(680, true));
    // Example at scale 1 with a 1000 × 700 work area: 690 and 680 both fit, so the frame stays 690
    // × 680 at left + 155, top + 10. With 1000 × 650 the height drops to 550; the width is never
    // reduced.
    if (frame.width() >= workArea.width() || frame.height() >= workArea.height())
        frame.setHeight(scale(550, true));
    const QPoint position(workArea.left() + (workArea.width() - frame.width()) / 2,
                          workArea.top() + (workArea.height() - frame.height()) / 2);
    // The frame height includes the caption, so the caption height is subtracted to give the
    // client size.
    return {position, QSize(frame.width(), frame.height() - captionHeight)};
}
