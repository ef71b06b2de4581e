/*
 * Builds each control from the header's Named, Place and MakeControl helpers, so that each maker
 * only adds what its kind of control needs on top of its parent, object name and scaled geometry.
 * Every single-line control is 21 units high.
 */
#include "common/ui/ControlMakers.h"

#include "common/controls/NumEdit.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ControlMakers {

QLabel *CaptionLabel(QWidget *parent, const QString &caption, int x, int y, int w)
{
    auto *l = new QLabel(caption, parent);
    // The caption sits 3 units below y and is 16 high, so its text lines up with a 21-high control
    // at the same y: a control at y 40 gets its caption at 43.
    Place(l, x, y + 3, w, 16);
    return l;
}

QLineEdit *LineEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength)
{
    auto *e = MakeControl<QLineEdit>(parent, name, x, y, w, 21);
    e->setMaxLength(maxLength);
    return e;
}

QComboBox *InputCombo(QWidget *parent, const char *name, int x, int y, int w, int maxLength)
{
    auto *c = MakeControl<QComboBox>(parent, name, x, y, w, 21);
    c->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the combo's items.
    c->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() exists only once setEditable(true) has run, so these calls must stay in this
    // order.
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

QPlainTextEdit *MemoEdit(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *m = MakeControl<QPlainTextEdit>(parent, name, x, y, w, h);
    m->setTabChangesFocus(true);
    return m;
}

TTntNMDEdit *NameEdit(QWidget *parent, const char *name, int x, int y, int w, int maxLength, int tag, bool kanji)
{
    auto *e = MakeControl<TTntNMDEdit>(parent, name, x, y, w, 21);
    e->setMaxLength(maxLength);
    // The tag is kept as a dynamic property, read back with property("tag").
    e->setProperty("tag", tag);
    e->SetInputType(kanji ? itKanji : itKana);
    return e;
}

QDateEdit *DatePicker(QWidget *parent, const char *name, int x, int y)
{
    // The width is fixed at 110 units, whatever the caller's layout.
    auto *d = MakeControl<QDateEdit>(parent, name, x, y, 110, 21);
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setCalendarPopup(true);
    return d;
}

TUpDownEdit *UpDownControl(QWidget *parent, const char *name, const char *editName, int x, int y, int w, int digits)
{
    auto *u = MakeControl<TUpDownEdit>(parent, name, x, y, w, 21);
    // The inner edit gets its own object name, so it can be found apart from the up-down control.
    u->edit()->setObjectName(QString::fromLatin1(editName));
    u->setMaxDigits(digits);
    return u;
}

QLabel *RedNote(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

QPushButton *RowButton(QWidget *parent, const char *name, const QString &caption, int w, int h)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    // A push button in a dialog that has autoDefault on becomes the default while it has focus and
    // takes Enter; off, it never does.
    button->setAutoDefault(false);
    // Only the scaled size is set here, with no position: the row's layout places the button.
    button->setFixedSize(ScaleDpi(w), ScaleDpi(h));
    return button;
}

QByteArray Numbered(const char *stem, int n)
{
    return QByteArray(stem) + QByteArray::number(n);
}

} // namespace ControlMakers
