/*
 * Puts a TUpDownState behind a number edit and two arrow buttons. Buttons and arrow or page keys
 * go through step or pageStep, and a typed text goes through applyTyped on leaving or on Enter.
 * Each accepted change is shown before OnChange runs, and the edit's text is always rewritten from
 * the state.
 */
#include "common/controls/UpDownEdit.h"

#include "common/controls/NumEdit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

TUpDownEdit::TUpDownEdit(QWidget *parent)
    : QWidget(parent), editBox(new TNumEdit(this)), up(new QToolButton(this)), down(new QToolButton(this))
{
    editBox->setObjectName(QStringLiteral("edit"));
    editBox->SetNumOnly(true);
    editBox->SetAlignment(taRightJustify);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // The buttons take no focus, so a click leaves the focus in the edit and runs no leave check:
    // the step starts from the held value, and show() replaces any text not yet applied.
    for (QToolButton *button : {up, down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedWidth(16);
        // Ignored vertically, the two buttons share the edit's height.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(up);
    buttons->addWidget(down);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editBox, 1);
    layout->addLayout(buttons);
    setFocusProxy(editBox);
    editBox->installEventFilter(this);
    editBox->setText(state.text());
    connect(up, &QToolButton::clicked, this, [this] {
        // OnChange fires only when the value moved, so a click at the range's end in refuse mode
        // stays silent.
        if (step(1))
            userChanged();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        if (step(-1))
            userChanged();
    });
}

void TUpDownEdit::setTenths(bool tenths)
{
    state.setDisplay(tenths ? TUpDownState::Display::Tenths : TUpDownState::Display::Integer);
    // The point is typed too; the leave check refuses any other character.
    editBox->SetNumOnly(!tenths);
    // The held number is not rescaled: 125, shown as "125" before, is now shown as "12.5".
    show();
}

void TUpDownEdit::setMaxDigits(int digits)
{
    editBox->setMaxLength(digits);
}

void TUpDownEdit::show()
{
    editBox->setText(state.text());
    if (editBox->hasFocus())
        editBox->selectAll();
}

bool TUpDownEdit::setValue(int value)
{
    if (!state.setValue(value))
        return false;
    show();
    return true;
}

bool TUpDownEdit::step(int delta)
{
    if (!state.step(delta))
        return false;
    show();
    return true;
}

bool TUpDownEdit::applyTyped()
{
    const bool changed = state.applyTyped(editBox->text());
    // Rewritten even when nothing was taken: with range 0 to 100 and no typed clamp, "250" goes
    // back to the held value's text.
    editBox->setText(state.text());
    return changed;
}

void TUpDownEdit::userChanged()
{
    if (OnChange)
        OnChange(this);
}

bool TUpDownEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editBox)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Ahead of the dialog's own Enter handling, which would move on before the check.
        editBox->installEventFilter(this);
        break;
    case QEvent::FocusOut:
        if (applyTyped())
            userChanged();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (applyTyped()) {
                userChanged();
                return true;
            }
            return false;
        }
        const int delta = StepKeyDelta(key);
        if (delta == 0)
            return false;
        // Only the page keys give ±10, and they stop at the range's end in either mode; ±1 follows
        // the step mode. With range 0 to 100 and value 95, Page Up gives 100.
        const bool changed = (delta == 10 || delta == -10) ? state.pageStep(delta) : state.step(delta);
        if (changed) {
            show();
            userChanged();
        }
        // Consumed even when nothing changed, so the edit never sees these keys.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

int StepKeyDelta(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return 10;
    case Qt::Key_PageDown:
        return -10;
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    default:
        return 0;
    }
}
