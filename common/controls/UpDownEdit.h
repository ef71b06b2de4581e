// A number edit with up-down buttons: the value stays within a range, and every change the user
// asks for (a button, Page Up/Down by 10, Up/Down by 1, or a typed value on leaving) is checked
// before it is applied. Refuse mode keeps the value when the change would leave the range; clamp
// mode takes the nearest end. Leaving the edit with an empty text, anything but digits or a value
// outside the range restores the text held when it got the focus; with typed clamping a number
// outside the range takes the nearest end instead. Enter after typing a different
// valid value applies it and keeps the focus; otherwise Enter moves on as in every dialog.
#pragma once

#include <QWidget>

#include <functional>

class TNumEdit;
class QToolButton;

class TUpDownEdit : public QWidget
{
    Q_OBJECT

public:
    enum class StepMode { Refuse, Clamp };

    explicit TUpDownEdit(QWidget *parent = nullptr);

    TNumEdit *edit() const { return editBox; }
    QToolButton *upButton() const { return up; }
    QToolButton *downButton() const { return down; }

    // The value is not moved into a new range; the owner decides what follows.
    void setRange(int low, int high);
    int low() const { return lowest; }
    int high() const { return highest; }
    void setStepMode(StepMode mode) { stepMode = mode; }
    void setTypedClamp(bool clamp) { typedClamp = clamp; }
    void setMaxDigits(int digits);

    int value() const { return current; }
    // Shows the value; false (nothing changes) outside the range.
    bool setValue(int value);
    // A change by delta, checked as the step mode says; true when the value changed.
    bool step(int delta);

    // After every change the user made, once the value is shown.
    std::function<void(TUpDownEdit *Sender)> OnChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The leave check; true when a different valid value was applied.
    bool applyTyped();
    void userChanged();

    TNumEdit *editBox;
    QToolButton *up;
    QToolButton *down;
    int lowest = 0;
    int highest = 100;
    int current = 0;
    QString held; // the text at focus-in
    StepMode stepMode = StepMode::Refuse;
    bool typedClamp = false;
};
