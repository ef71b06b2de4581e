/*
 * Converts a layout between its stored form, two parallel comma lists of item numbers and widths,
 * and a list of entries, and filters entries down to those a source can print. Parsing is all or
 * nothing, so one bad list leaves the caller with no layout rather than a partial one; filtering
 * then drops entries one at a time.
 */
#include "listprint/model/LayoutItems.h"

#include "listprint/model/ItemTable.h"

#include <QSet>
#include <QStringList>

int CountCommas(const QString &text)
{
    return static_cast<int>(text.count(QLatin1Char(',')));
}

namespace {

// Each part must read as a whole integer after trimming, so an empty part (as in "1,,2" or after a
// trailing comma) fails the whole list.
std::optional<QList<qint32>> ParseIntegers(const QString &list)
{
    QList<qint32> values;
    for (const QString &part : list.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 value = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        values.append(value);
    }
    return values;
}

} // namespace

std::optional<TLayoutItems> ParseLayoutLists(const QString &itemNo, const QString &itemSize)
{
    if (itemNo.isEmpty() || itemSize.isEmpty())
        return std::nullopt;
    // Equal comma counts give both lists the same length, which keeps the indexing below in range.
    // At most 99 commas allows 100 entries; for example, "3, 5" with "10,20" gives {3,10} and
    // {5,20}.
    const int commas = CountCommas(itemNo);
    if (commas != CountCommas(itemSize) || commas >= MaxLayoutItems)
        return std::nullopt;
    const auto numbers = ParseIntegers(itemNo);
    const auto sizes = ParseIntegers(itemSize);
    if (!numbers || !sizes)
        return std::nullopt;
    TLayoutItems items;
    for (qsizetype i = 0; i < numbers->size(); ++i)
        items.append({numbers->at(i), sizes->at(i)});
    return items;
}

TLayoutItems UsableLayoutItems(const TLayoutItems &items, int itemCount)
{
    TLayoutItems usable;
    QSet<qint32> used;
    for (const TLayoutItem &item : items) {
        // Item numbers outside the table and widths outside 1 to 999 are dropped; the remaining
        // entries keep their order.
        if (item.ItemNo < 0 || item.ItemNo >= itemCount || item.ItemSize < MinItemSize || item.ItemSize > MaxItemSize)
            continue;
        // The blank item may repeat as a spacer, while any other item keeps only its first entry;
        // for example, 4,0,4,0 becomes 4,0,0.
        if (item.ItemNo != BlankItemNo && used.contains(item.ItemNo))
            continue;
        used.insert(item.ItemNo);
        usable.append(item);
    }
    return usable;
}

LayoutLists FormatLayoutLists(const TLayoutItems &items)
{
    QStringList numbers;
    QStringList sizes;
    for (const TLayoutItem &item : items) {
        numbers.append(QString::number(item.ItemNo));
        sizes.append(QString::number(item.ItemSize));
    }
    return {numbers.join(QLatin1Char(',')), sizes.join(QLatin1Char(','))};
}
