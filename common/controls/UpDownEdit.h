// A number edit with up-down buttons: the value stays within a range, and every change the user
// asks for (a button, Page Up/Down by 10, Up/Down by 1, or a typed value on leaving) is checked
// before it is applied; the rules are TUpDownState's. Leaving the edit with a text the state refuses
// shows the value held again. Enter after typing a different valid value applies it and keeps the
// focus; otherwise Enter moves on as in every dialog.
#pragma once

#include "common/controls/UpDownState.h"

#include <QWidget>

#include <functional>

class TNumEdit;
class QToolButton;

// The change a key asks of a number: Page Up +10, Page Down -10, Up +1, Down -1; 0 for any other key.
int StepKeyDelta(int key);

class TUpDownEdit : public QWidget
{
    Q_OBJECT

public:
    using StepMode = TUpDownState::StepMode;

    explicit TUpDownEdit(QWidget *parent = nullptr);

    TNumEdit *edit() const { return editBox; }
    QToolButton *upButton() const { return up; }
    QToolButton *downButton() const { return down; }

    // The value is not moved into a new range; the owner decides what follows.
    void setRange(int low, int high) { state.setRange(low, high); }
    int low() const { return state.low(); }
    int high() const { return state.high(); }
    void setStepMode(StepMode mode) { state.setStepMode(mode); }
    void setTypedClamp(bool clamp) { state.setTypedClamp(clamp); }
    // The value in tenths, shown with one decimal; the edit then takes the point too.
    void setTenths(bool tenths);
    void setMaxDigits(int digits);
    void setTypedRule(TUpDownState::TypedRule rule) { state.setTypedRule(std::move(rule)); }

    int value() const { return state.value(); }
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
    void show();
    void userChanged();

    TNumEdit *editBox;
    QToolButton *up;
    QToolButton *down;
    TUpDownState state;
};
