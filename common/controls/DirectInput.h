// Edits for digits, codes and mail addresses take every key straight in, whatever the state of the
// desktop's input method: with the input method on, digits would only be composed, and a lookup
// button or Tab would meet an empty field.
#pragma once

#include <Qt>

class QWidget;

// direct: the control (an edit, an editable combo box or a spin box, through its inner edit)
// refuses the input method and asks for `hints`; false gives the input method back.
void SetDirectInput(QWidget *control, bool direct = true, Qt::InputMethodHints hints = Qt::ImhDigitsOnly);
