// The colour dialog of the object dialogs' colour buttons, in the stored colour form 0x00BBGGRR.
#pragma once

#include <QtGlobal>

class QWidget;
class TPaintPanel;

// Whether a colour button shares the sixteen custom colours kept in CstmClr.ini.
enum class CustomColorUse { None, Shared };

// Shows the colour dialog starting at Color; true, with Color set, when the user confirmed it. With
// CustomColorUse::Shared the custom slots are loaded from the file first and written back after OK and
// after Cancel alike, so slots edited in a cancelled dialog are kept too.
bool PickColor(QWidget *parent, qint32 &Color, CustomColorUse customColors);

// The colour dialog started at the colour the panel shows; on OK the panel shows the chosen colour,
// which comes back in Color.
bool PickPanelColor(TPaintPanel *Panel, qint32 &Color, CustomColorUse customColors);
// Shows a stored colour on a panel.
void ShowColor(TPaintPanel *Panel, qint32 Color);
