// The colour dialog of the object dialogs' colour buttons, in the stored colour form 0x00BBGGRR.
#pragma once

#include <QColor>

class QWidget;

// Shows the colour dialog starting at Color; true, with Color set, when the user confirmed it.
bool PickColor(QWidget *parent, qint32 &Color);

// The stored colour value 0x00BBGGRR of a plain RGB.
qint32 TColorFromRgb(QRgb rgb);
