// The value of a number edit with up-down buttons, without the widget: the range, the steps of the
// buttons and keys, and the check of a typed text when the edit is left. Refuse mode keeps the value
// when a step would leave the range; clamp mode takes the nearest end. Page steps stop at the range's
// end in both modes. A typed text that is not a number, or a number outside the range, brings back
// the value held; with typed clamping a number outside the range takes the nearest end instead.
// Tenths mode holds tenths and shows them with one decimal ("12.5" for 125); a typed text there is
// digits with at most one "." and at most one digit after it, a whole number of at most two digits
// meaning whole units.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class TUpDownState
{
public:
    enum class StepMode { Refuse, Clamp };
    enum class Display { Integer, Tenths };

    // The value is not moved into a new range; the owner decides what follows.
    void setRange(int low, int high);
    int low() const { return lowest; }
    int high() const { return highest; }
    void setStepMode(StepMode mode) { stepMode = mode; }
    void setTypedClamp(bool clamp) { typedClamp = clamp; }
    void setDisplay(Display display) { shownAs = display; }
    // A window's own rule for typed texts in place of the display's: the value a text stands for,
    // or nothing to bring back the value held.
    using TypedRule = std::function<std::optional<qint64>(const QString &typed)>;
    void setTypedRule(TypedRule rule) { typedRule = std::move(rule); }
    Display display() const { return shownAs; }

    int value() const { return current; }
    // False (nothing changes) outside the range.
    bool setValue(int value);
    // A button or an arrow key: a change by delta, checked as the step mode says; true when the value
    // changed.
    bool step(int delta);
    // Page Up or Page Down: by delta, stopping at the range's end.
    bool pageStep(int delta);

    // The text the edit shows for the value.
    QString text() const { return format(current); }
    QString format(int value) const;
    // The value a typed text stands for, before the range check; nothing for a text that is not one.
    std::optional<qint64> parse(const QString &typed) const;
    // The check on leaving the edit: true when a different value was taken. Afterwards text() is what
    // the edit shows, the held value for a refused text.
    bool applyTyped(const QString &typed);

private:
    int lowest = 0;
    int highest = 100;
    int current = 0;
    StepMode stepMode = StepMode::Refuse;
    Display shownAs = Display::Integer;
    bool typedClamp = false;
    TypedRule typedRule;
};
