// Digits-only typing and alignment of the number edit.
#include "common/controls/NumEdit.h"

#include "common/controls/DirectInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(ToQtAlignment(alignmentValue));
}

void TNumEdit::SetAlignment(TAlignment value)
{
    alignmentValue = value;
    setAlignment(ToQtAlignment(value));
}

void TNumEdit::SetNumOnly(bool value)
{
    numOnly = value;
    SetDirectInput(this, value);
}

// Control characters (Backspace, Enter, shortcuts) always pass; visible ones must be ASCII digits.
bool TNumEdit::refuses(const QString &typed) const
{
    return numOnly && std::any_of(typed.begin(), typed.end(), [](QChar c) {
               return c >= QChar(u' ') && c != QChar(0x7F) && (c < QChar(u'0') || c > QChar(u'9'));
           });
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (refuses(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (refuses(event->commitString())) {
        // Keep the input method's composition on screen but drop the refused text.
        QApplication::beep();
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
