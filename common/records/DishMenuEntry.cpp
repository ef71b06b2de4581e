/*
 * Parses and formats dish-menu entries (name, TAB, price). ReadDishMenu runs ReadDishMenuEntry
 * over each entry of a history list and drops the ones it rejects. DecimalPrice is a strict parser
 * of signed digits, while PriceOfText reads a typed edit value.
 */
#include "common/records/DishMenuEntry.h"

#include "common/records/HisInfo.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

#include <limits>

namespace {

std::optional<qint32> DecimalPrice(QStringView text)
{
    qsizetype at = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        ++at;
    // An empty text, or a sign on its own, is no price.
    if (at == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The bound is qint32's maximum plus one, which lets "-2147483648" through and stops
        // growth long before qint64 could overflow.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // After the sign is applied, "2147483648" is rejected here, while its negative fits.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace

std::optional<TDishMenuItem> ReadDishMenuEntry(const QString &entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    if (tab < 0)
        return std::nullopt;
    // The price is everything after the first TAB, so a second TAB makes it a non-digit and
    // rejects the entry.
    const std::optional<qint32> price = DecimalPrice(QStringView(entry).mid(tab + 1));
    if (!price)
        return std::nullopt;
    return TDishMenuItem{Cp932::Cut(entry.left(tab), DishNameMaxBytes), *price};
}

QList<TDishMenuItem> ReadDishMenu(const THistoryData &list)
{
    QList<TDishMenuItem> dishes;
    for (int i = 0; i < list.Count(); ++i)
        if (const std::optional<TDishMenuItem> dish = ReadDishMenuEntry(list.GetItem(i)))
            dishes.append(*dish);
    return dishes;
}

QString DishMenuEntryText(const TDishMenuItem &dish)
{
    return dish.Name + u'\t' + QString::number(dish.Price);
}

std::optional<qint32> PriceOfText(const QString &text)
{
    bool ok = false;
    // toInt sets ok to false on an empty result or one beyond int range, so the function gives
    // nothing.
    const qint32 price = FilterChars(text, FILTER_DIGITS).toInt(&ok);
    return ok ? std::optional<qint32>(price) : std::nullopt;
}
