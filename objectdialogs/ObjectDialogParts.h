// Pieces shared by the layout dialogs: captioned check boxes and radio buttons placed in 96-dpi
// units, colour panels with their buttons, the OK and Cancel pair, and the help key.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QCheckBox;
class QRect;
class TDrawRect;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TPaintPanel;

namespace ObjectDialogParts {

// A named caption beside a control whose top is y.
QLabel *Label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
QRadioButton *RadioButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w);
// A drop-down list of fixed items.
QComboBox *ListCombo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items);
// A lowered colour panel at (x, y) with the colour-setting glyph button beside it.
void ColourRow(QWidget *parent, const char *panelName, const char *buttonName, int x, int y, TPaintPanel *&panel,
               QPushButton *&button);
// btnOK (the default button, accepts) and btnCancel (rejects), side by side from x.
void OkCancel(QDialog *dialog, QPushButton *&btnOK, QPushButton *&btnCancel, int x, int y);
// The tab order of the controls, in the order given.
void TabOrder(std::initializer_list<QWidget *> controls);
// Fits the object into 90 % of the preview's client area at the origin, centred; a damaged empty
// design rectangle keeps ratio 1.
void FitIntoPreview(TDrawRect &object, const QRect &client);
// F1 opens the help topic of the context the dialog holds at that moment.
void HelpKey(QDialog *dialog, const int *context);

} // namespace ObjectDialogParts
