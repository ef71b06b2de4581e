#include "objectdialogs/ColorPick.h"

#include "drawing/model/DrawColor.h"

#include <QColorDialog>

qint32 TColorFromRgb(QRgb rgb)
{
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

bool PickColor(QWidget *parent, qint32 &Color)
{
    QColorDialog dialog(parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const QColor start = ColorFromTColor(Color);
    dialog.setCurrentColor(start.isValid() ? start : QColor(Qt::black));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Color = TColorFromRgb(dialog.selectedColor().rgb());
    return true;
}
