// A designer window's settings in its section of QVDiner.ini (the recent files aside): placement,
// zoom choice, start menu, printable area, grid, snapping and tool bar; and where the window goes.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class IniFile;

struct TDesignerSettings
{
    // "Left" and "Top" in screen pixels, "Width" and "Height" (the client height) in 96-dpi units;
    // none unless all four are stored.
    std::optional<QRect> Bounds;
    bool Max = false;
    int Ratio = 0; // zoom choice 0 to 7; another stored value reads as 0
    bool Menu = true;
    bool PrintRange = true;
    int Grid = 0; // grid level 0 to 3; another stored value reads as 0
    bool AdjustGrid = false;
    bool ToolBar = true;
};

TDesignerSettings ReadDesignerSettings(const IniFile &ini, const QString &section);
// The placement keys and "Max"; the recent files go between these and the rest.
bool WritePlacementSettings(IniFile &ini, const QString &section, const TDesignerSettings &settings);
// "Ratio" to "ToolBar".
bool WriteViewSettings(IniFile &ini, const QString &section, const TDesignerSettings &settings);

// Converts 96-dpi units to screen pixels (toScreen) and back; ScaleDpi has this form.
using TDpiScale = int (*)(int value, bool toScreen);

// The window's frame position and client size in screen pixels.
struct TWindowPlacement
{
    QPoint Position;
    QSize ClientSize;

    bool operator==(const TWindowPlacement &) const = default;
};

// Stored bounds: at Left and Top, the size raised to at least the kind's minimum width and 500 high.
// None: 690 × 680 (frame, 96-dpi units) when that is smaller than the work area both ways, else
// 690 × 550, centred in the work area.
TWindowPlacement DesignerPlacement(const std::optional<QRect> &bounds, int minimumWidth, const QRect &workArea,
                                   int captionHeight, TDpiScale scale);
