#include "objectdialogs/ColorPick.h"

#include "common/app/ColorRef.h"
#include "common/app/CustomColors.h"
#include "common/controls/PaintPanel.h"
#include "drawing/model/DrawColor.h"

#include <QColorDialog>

namespace {

// The dialog's custom slots are program-wide: every slot is set, so none is left from another button.
void LoadCustomColors()
{
    const CustomColorArray colors = ReadCustomColors(CustomColorsFileName());
    for (int i = 0; i < int(colors.size()); ++i)
        QColorDialog::setCustomColor(i, colors[i]);
}

void StoreCustomColors()
{
    CustomColorArray colors;
    for (int i = 0; i < int(colors.size()); ++i)
        colors[i] = QColorDialog::customColor(i);
    // An unwritable settings folder costs only the custom slots; the chosen colour still counts.
    WriteCustomColors(CustomColorsFileName(), colors);
}

} // namespace

bool PickColor(QWidget *parent, qint32 &Color, CustomColorUse customColors)
{
    QColorDialog dialog(parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const QColor start = ColorFromTColor(Color);
    dialog.setCurrentColor(start.isValid() ? start : QColor(Qt::black));
    if (customColors == CustomColorUse::Shared)
        LoadCustomColors();
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (customColors == CustomColorUse::Shared)
        StoreCustomColors();
    if (!confirmed)
        return false;
    Color = ColorRefFromColor(dialog.selectedColor());
    return true;
}

bool PickPanelColor(TPaintPanel *Panel, qint32 &Color, CustomColorUse customColors)
{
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
