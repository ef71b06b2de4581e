/*
 * Adapts the generic colour dialog to colours stored as qint32 values, converting to QColor and
 * back. It also keeps a paint panel's shown colour in step with the chosen one.
 */
#include "objectdialogs/ColorPick.h"

#include "common/app/ColorRef.h"
#include "common/controls/PaintPanel.h"
#include "drawing/model/DrawColor.h"

bool PickColor(QWidget *parent, qint32 &Color, CustomColorUse customColors)
{
    QColor color = ColorFromTColor(Color);
    // On cancel, Color is left as it was.
    if (!PickColor(parent, color, customColors))
        return false;
    Color = ColorRefFromColor(color);
    return true;
}

bool PickPanelColor(TPaintPanel *Panel, qint32 &Color, CustomColorUse customColors)
{
    // The dialog starts from the panel's colour; the incoming value of Color is not read.
    qint32 color = ColorRefFromColor(Panel->Color());
    if (!PickColor(Panel->window(), color, customColors))
        return false;
    ShowColor(Panel, color);
    Color = color;
    return true;
}

void ShowColor(TPaintPanel *Panel, qint32 Color)
{
    Panel->SetColor(ColorFromTColor(Color));
}
