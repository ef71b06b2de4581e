// The control makers of every window's Ui: each control gets its object name (the system's control
// name, which tests use) and, for the windows placed by coordinates, its place in 96-dpi units,
// scaled to the screen.
#pragma once

#include "common/ui/AppSub.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTntNMDEdit;
class TUpDownEdit;

namespace ControlMakers {

// Gives the widget its object name and hands it back.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline void Place(QWidget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(ScaleDpi(x), ScaleDpi(y), ScaleDpi(w), ScaleDpi(h));
}

// Names the widget and puts it at x, y with size w × h.
template <class T>
T *Placed(T *widget, const char *name, int x, int y, int w, int h)
{
    Place(Named(widget, name), x, y, w, h);
    return widget;
}

template <class T>
T *MakeControl(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    return Placed(new T(parent), name, x, y, w, h);
}

// A caption left of a control whose top is y.
QLabel *CaptionLabel(QWidget *parent, const QString &caption, int x, int y, int w = 64);
// maxLength counts characters; the windows' own rules cut to the column's bytes.
QLineEdit *LineEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength);
// An editable combo that keeps typed text out of its items.
QComboBox *InputCombo(QWidget *parent, const char *name, int x, int y, int w, int maxLength);
QPlainTextEdit *MemoEdit(QWidget *parent, const char *name, int x, int y, int w, int h);
TTntNMDEdit *NameEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength, int tag, bool kanji);
QDateEdit *DatePicker(QWidget *parent, const char *name, int x, int y);
// A number edit of at most `digits` digits with its up-down buttons: the control is `name`, its
// edit `editName`.
TUpDownEdit *UpDownControl(QWidget *parent, const char *name, const char *editName, int x, int y, int w = 56,
                           int digits = 3);
// A note in red for a laid-out window.
QLabel *RedNote(const QString &text, QWidget *parent);
// A push button of a laid-out row: fixed size, never the default by focus alone.
QPushButton *RowButton(QWidget *parent, const char *name, const QString &caption, int w, int h = 25);
// "stem" followed by the number: Numbered("edtTel", 1) is "edtTel1".
QByteArray Numbered(const char *stem, int n);

} // namespace ControlMakers
