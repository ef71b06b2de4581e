// The colour dialog of the object dialogs' colour buttons, in the stored colour form 0x00BBGGRR.
#pragma once

#include "common/ui/PickColor.h"

#include <QtGlobal>

class QWidget;
class TPaintPanel;

// Shows the colour dialog starting at Color; true, with Color set, when the user confirmed it.
bool PickColor(QWidget *parent, qint32 &Color, CustomColorUse customColors);

// The colour dialog started at the colour the panel shows; on OK the panel shows the chosen colour,
// which comes back in Color.
bool PickPanelColor(TPaintPanel *Panel, qint32 &Color, CustomColorUse customColors);
// Shows a stored colour on a panel.
void ShowColor(TPaintPanel *Panel, qint32 Color);
