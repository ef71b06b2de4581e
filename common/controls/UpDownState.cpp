/*
 * Keeps the number and its rules apart from any widget. step, pageStep and applyTyped all end in
 * setValue's range check, and each widens to qint64 first so that a sum cannot overflow int.
 */
#include "common/controls/UpDownState.h"

#include <algorithm>

namespace {

bool AllDigits(const QString &text)
{
    // True for an empty text, which is why DigitsValue refuses that case on its own.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits only, at most 18 of them: more could not be a value of any range.
std::optional<qint64> DigitsValue(const QString &digits)
{
    // Eighteen digits always fit a qint64, so toLongLong cannot overflow.
    if (digits.isEmpty() || digits.size() > 18 || !AllDigits(digits))
        return std::nullopt;
    return digits.toLongLong();
}

} // namespace

void TUpDownState::setRange(int low, int high)
{
    lowest = low;
    // A high below low collapses the range: setRange(5, 2) gives 5 to 5.
    highest = std::max(low, high);
}

bool TUpDownState::setValue(int value)
{
    if (value < lowest || value > highest)
        return false;
    current = value;
    return true;
}

bool TUpDownState::step(int delta)
{
    qint64 wanted = static_cast<qint64>(current) + delta;
    if (stepMode == StepMode::Clamp)
        wanted = std::clamp<qint64>(wanted, lowest, highest);
    // With range 0 to 100 at 98 and a step of +5, refuse mode gets 103 and keeps 98, while clamp
    // mode gets 100. At 100, clamp mode gets 100 again and returns false.
    if (wanted == current || wanted < lowest || wanted > highest)
        return false;
    return setValue(static_cast<int>(wanted));
}

bool TUpDownState::pageStep(int delta)
{
    const qint64 wanted = std::clamp<qint64>(static_cast<qint64>(current) + delta, lowest, highest);
    if (wanted == current)
        return false;
    return setValue(static_cast<int>(wanted));
}

QString TUpDownState::format(int value) const
{
    if (shownAs == Display::Integer)
        return QString::number(value);
    // The sign is written separately because -5 / 10 is 0: -5 shows "-0.5" and -125 shows "-12.5".
    const qint64 magnitude = value < 0 ? -static_cast<qint64>(value) : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

std::optional<qint64> TUpDownState::parse(const QString &typed) const
{
    if (typedRule)
        return typedRule(typed);
    if (shownAs == Display::Integer)
        return DigitsValue(typed);
    QString text = typed.trimmed();
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) {
        // "7" reads 70 and "12." reads 120; "123", "123.", "1.25" and any sign are refused.
        if (text.size() > 2)
            return std::nullopt;
        text += QStringLiteral(".0");
    } else if (dot == text.size() - 1) {
        if (text.size() > 3)
            return std::nullopt;
        text += u'0';
    } else if (dot != text.size() - 2) {
        return std::nullopt; // two digits after the point, or a second point
    }
    // The digits of the text read as one number of tenths: 12.5 is 125, .5 is 5, 7. is 70.
    return DigitsValue(text.remove(u'.'));
}

bool TUpDownState::applyTyped(const QString &typed)
{
    std::optional<qint64> wanted = parse(typed);
    if (wanted && typedClamp)
        wanted = std::clamp<qint64>(*wanted, lowest, highest);
    // Retyping the held value returns false, so no change is reported.
    if (!wanted || *wanted < lowest || *wanted > highest || *wanted == current)
        return false;
    return setValue(static_cast<int>(*wanted));
}
