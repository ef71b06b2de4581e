/*
 * Turns a list's three stored comma lists into header items and back. HeaderItemsFromTexts starts
 * in table order and takes the stored order only when it holds every type id of the table exactly
 * once. It takes stored widths only after the order was taken, and stored visibility only after
 * both were taken. Otherwise each part falls back to the column table, position by position. Each
 * item keeps its type id and its table row, which the visibility fallback and HeaderItemFields use
 * to reach the row.
 */
#include "common/records/HeaderItem.h"

#include <QSet>

#include <cstdlib>

namespace {

int TypeId(const ColumnDef &def)
{
    // A type text that is not a number gives 0.
    return QString::fromLatin1(def[0]).toInt();
}

// The comma list's numbers, or nothing when it has another count or a part is not a decimal number.
std::optional<QList<int>> Numbers(const QString &text, qsizetype count)
{
    // An empty text splits into one empty part, which fails toInt, so a missing key always gives
    // nothing.
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        // Parts are trimmed, so "3, 5" is read the same as "3,5".
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers << n;
    }
    return numbers;
}

} // namespace

QList<THeaderItem> HeaderItemsFromTexts(std::span<const ColumnDef> defs, const HeaderItemTexts &texts,
                                        const std::function<int(int)> &toScreen,
                                        const std::function<int(const ColumnDef &)> &defaultWidth)
{
    const auto count = static_cast<qsizetype>(defs.size());
    QList<int> tableTypes;
    for (const ColumnDef &def : defs)
        tableTypes << TypeId(def);

    QList<int> types = tableTypes;
    bool defaults = true;
    if (const auto read = Numbers(texts.HeaderIndex, count)) {
        const QSet<int> distinct(read->begin(), read->end());
        const QSet<int> wanted(tableTypes.begin(), tableTypes.end());
        // The size check also demands count different values. With table types {1,2,3}, the text
        // "1,1,2" gives {1,2} and is rejected.
        if (distinct == wanted && distinct.size() == count) {
            types = *read;
            defaults = false;
        }
    }

    QList<THeaderItem> items;
    for (const int type : types) {
        THeaderItem item;
        item.Type = type;
        // The result is never -1, since every type either comes from the table or matched it.
        item.Index = static_cast<qint32>(tableTypes.indexOf(type));
        items << item;
    }

    if (!defaults) {
        if (const auto read = Numbers(texts.HeaderWidth, count)) {
            for (qsizetype i = 0; i < count; ++i)
                items[i].Width = toScreen((*read)[i]);
        } else {
            defaults = true;
        }
    }
    if (defaults) {
        // Position by position, like the visibility below.
        for (qsizetype i = 0; i < count; ++i) {
            const ColumnDef &def = defs[static_cast<size_t>(i)];
            // Item i takes the width of table row i. With an accepted order "3,1,2" and bad
            // widths, the item showing type 3 gets row 0's width.
            items[i].Width = defaultWidth ? defaultWidth(def) : toScreen(QString::fromLatin1(def[4]).toInt());
        }
    }

    const QStringList views = texts.HeaderView.split(u',');
    // Stored visibility counts only when both the order and the widths were accepted.
    const bool ownViews = !defaults && views.size() == count;
    for (qsizetype i = 0; i < count; ++i)
        items[i].Visible = ownViews ? views[i] == QStringLiteral("1") : qstrcmp(defs[i][5], "1") == 0;
    if (std::none_of(items.begin(), items.end(), [](const THeaderItem &item) { return item.Visible; }))
        for (THeaderItem &item : items)
            item.Visible = qstrcmp(defs[static_cast<size_t>(item.Index)][5], "1") == 0;
    return items;
}

HeaderItemTexts HeaderItemsToTexts(const QList<THeaderItem> &items, const std::function<int(int)> &toStored)
{
    QStringList index;
    QStringList width;
    QStringList view;
    // Writes type ids, not rows, with widths through toStored and "1" or "0", all in display
    // order, which is the form HeaderItemsFromTexts reads back.
    for (const THeaderItem &item : items) {
        index << QString::number(item.Type);
        width << QString::number(toStored(item.Width));
        view << (item.Visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return {index.join(u','), width.join(u','), view.join(u',')};
}
