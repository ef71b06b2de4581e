// The customer card's control makers: each control gets its object name and its place in 96-dpi
// units, scaled to the screen. Shared by the card's pages.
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

namespace CardUi {

inline void Place(QWidget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(ScaleDpi(x), ScaleDpi(y), ScaleDpi(w), ScaleDpi(h));
}

template <class T>
T *MakeControl(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    Place(widget, x, y, w, h);
    return widget;
}

// A caption left of a control whose top is y.
QLabel *CaptionLabel(QWidget *parent, const QString &caption, int x, int y, int w = 64);
// maxLength counts characters; the card's own rules cut to the column's bytes.
QLineEdit *LineEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength);
// An editable combo that keeps typed text out of its items.
QComboBox *InputCombo(QWidget *parent, const char *name, int x, int y, int w, int maxLength);
// A small button with a glyph of the card's resources (":/glyphs/<glyph>.xpm").
QPushButton *GlyphButton(QWidget *parent, const char *name, const char *glyph, const QString &hint, int x, int y,
                         int tag = 0);
QPlainTextEdit *MemoEdit(QWidget *parent, const char *name, int x, int y, int w, int h);
TTntNMDEdit *NameEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength, int tag, bool kanji);
QDateEdit *DatePicker(QWidget *parent, const char *name, int x, int y);
// "stem" followed by the number: Numbered("edtTel", 1) is "edtTel1".
QByteArray Numbered(const char *stem, int n);

} // namespace CardUi
