#include "common/ui/PickColor.h"

#include "common/app/CustomColors.h"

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

bool PickColor(QWidget *parent, QColor &color, CustomColorUse customColors,
               const std::function<QPoint(QSize)> &placement)
{
    QColorDialog dialog(parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(color.isValid() ? color : QColor(Qt::black));
    if (customColors != CustomColorUse::None)
        LoadCustomColors();
    if (placement) {
        dialog.adjustSize();
        dialog.move(placement(dialog.frameSize()));
    }
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (customColors == CustomColorUse::Shared || (confirmed && customColors == CustomColorUse::SharedOnOk))
        StoreCustomColors();
    if (!confirmed)
        return false;
    color = dialog.selectedColor();
    return true;
}
