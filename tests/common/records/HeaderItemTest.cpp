/*
 * Tests building the column header items from three saved comma lists (column order, widths and
 * visibility) against MeiboColumnDefs, and writing them back. Each list falls back to the table in
 * its own way. A bad order list resets everything to the table. A bad width list keeps the order
 * but resets widths and visibility by position. A view list of the wrong length resets only
 * visibility. A caller-supplied function converts stored widths; an optional second function
 * supplies default widths and is used only when a default is needed.
 */
#include "common/records/HeaderItem.h"

#include <gtest/gtest.h>

namespace {

// Leaves widths unchanged, so the stored width texts can be compared directly.
const auto Identity = [](int width) { return width; };

QString Join(const QList<int> &numbers)
{
    QStringList parts;
    for (const int n : numbers)
        parts << QString::number(n);
    return parts.join(u',');
}

// Type numbers 41 down to 0: a valid order that differs from the table order at almost every
// position, so a kept order is easy to see.
QList<int> Reversed42()
{
    QList<int> types;
    for (int i = 41; i >= 0; --i)
        types << i;
    return types;
}

QString Repeated(const QString &part, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << part;
    return parts.join(u',');
}

// What a complete fallback must give: 42 items in table order, with each width parsed from entry 4
// and visibility true only where entry 5 is "1".
void ExpectTableDefaults(const QList<THeaderItem> &items)
{
    ASSERT_EQ(items.size(), 42);
    for (int i = 0; i < 42; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Type, i);
        EXPECT_EQ(items[i].Index, i);
        EXPECT_EQ(items[i].Width, QString::fromLatin1(MeiboColumnDefs[i][4]).toInt());
        EXPECT_EQ(items[i].Visible, qstrcmp(MeiboColumnDefs[i][5], "1") == 0);
    }
}

TEST(HeaderItemTest, OwnOrderWidthsAndVisibility)
{
    // The width function doubles, so a stored 50 becomes 100. The last view entry is 0, so only
    // the final item is hidden.
    const QList<THeaderItem> items =
        HeaderItemsFromTexts(MeiboColumnDefs, {Join(Reversed42()), Repeated("50", 42), Repeated("1", 41) + ",0"},
                             [](int width) { return width * 2; });
    ASSERT_EQ(items.size(), 42);
    // Type and Index both follow the stored order: position 0 holds table row 41.
    EXPECT_EQ(items[0].Type, 41);
    EXPECT_EQ(items[0].Index, 41);
    EXPECT_EQ(items[41].Type, 0);
    EXPECT_EQ(items[0].Width, 100);
    EXPECT_TRUE(items[40].Visible);
    EXPECT_FALSE(items[41].Visible);
}

TEST(HeaderItemTest, IndexListsThatDoNotFitGiveTheTableDefaults)
{
    QList<int> duplicate = Reversed42();
    duplicate[1] = duplicate[0];
    QList<int> unknown = Reversed42();
    unknown[3] = 99;
    // Each case breaks the order list in a different way: too short, a repeated type, a type (99)
    // with no table row, a non-number, or no text at all. In the reversed list "17" appears only
    // as the number 17, so the replace spoils exactly one entry.
    const QString cases[] = {
        Join(Reversed42().mid(0, 41)), // 41 entries
        Join(duplicate),
        Join(unknown),
        Join(Reversed42()).replace(QStringLiteral("17"), QStringLiteral("x")),
        QString(),
    };
    for (const QString &index : cases) {
        SCOPED_TRACE(index.toStdString());
        // The width and view lists here are valid, yet a bad order list must still discard them.
        ExpectTableDefaults(
            HeaderItemsFromTexts(MeiboColumnDefs, {index, Repeated("50", 42), Repeated("1", 42)}, Identity));
    }
}

TEST(HeaderItemTest, WidthsThatDoNotFitGiveDefaultWidthsAndVisibility)
{
    // One list is a width short; the other has one width that is not a number.
    for (const QString &widths : {Repeated("50", 41), Repeated("50", 41) + ",wide"}) {
        SCOPED_TRACE(widths.toStdString());
        const QList<THeaderItem> items =
            HeaderItemsFromTexts(MeiboColumnDefs, {Join(Reversed42()), widths, Repeated("1", 42)}, Identity);
        // The stored order is still kept even though the widths are not.
        EXPECT_EQ(items[0].Type, 41);
        // Defaults go position by position.
        for (int i = 0; i < 42; ++i) {
            // The valid all-shown view list is ignored too: visibility comes from table row i at
            // position i, not from each item's own type.
            EXPECT_EQ(items[i].Width, QString::fromLatin1(MeiboColumnDefs[i][4]).toInt());
            EXPECT_EQ(items[i].Visible, qstrcmp(MeiboColumnDefs[i][5], "1") == 0);
        }
    }
}

TEST(HeaderItemTest, ViewListOfAnotherLengthGivesDefaultVisibilityOnly)
{
    const QList<THeaderItem> items =
        HeaderItemsFromTexts(MeiboColumnDefs, {Join(Reversed42()), Repeated("50", 42), Repeated("1", 43)}, Identity);
    EXPECT_EQ(items[5].Width, 50);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(items[i].Visible, qstrcmp(MeiboColumnDefs[i][5], "1") == 0);
}

TEST(HeaderItemTest, NoShownColumnGivesEachItemItsOwnDefault)
{
    const QList<THeaderItem> items =
        HeaderItemsFromTexts(MeiboColumnDefs, {Join(Reversed42()), Repeated("50", 42), Repeated("0", 42)}, Identity);
    for (const THeaderItem &item : items)
        EXPECT_EQ(item.Visible, qstrcmp(MeiboColumnDefs[item.Index][5], "1") == 0) << item.Type;
}

TEST(HeaderItemTest, TheDefaultWidthFunctionServesOnlyDefaults)
{
    // A default width of its own per table row (as a list widens its fixed-format columns).
    const auto ownDefault = [](const ColumnDef &def) { return 1000 + QString::fromLatin1(def[0]).toInt(); };
    // All stored widths are valid, so the default-width function is never consulted.
    const QList<THeaderItem> stored = HeaderItemsFromTexts(
        MeiboColumnDefs, {Join(Reversed42()), Repeated("50", 42), Repeated("1", 42)}, Identity, ownDefault);
    for (const THeaderItem &item : stored)
        EXPECT_EQ(item.Width, 50) << item.Type;
    // An index list that does not fit: table order and default widths.
    const QList<THeaderItem> defaults = HeaderItemsFromTexts(
        MeiboColumnDefs, {Repeated("1", 42), Repeated("50", 42), Repeated("1", 42)}, Identity, ownDefault);
    for (const THeaderItem &item : defaults)
        EXPECT_EQ(item.Width, 1000 + item.Type) << item.Type;
    // A width list that does not fit: defaults position by position, as for the other lists.
    const QList<THeaderItem> positional = HeaderItemsFromTexts(
        MeiboColumnDefs, {Join(Reversed42()), Repeated("50", 41), Repeated("1", 42)}, Identity, ownDefault);
    for (int i = 0; i < positional.size(); ++i)
        EXPECT_EQ(positional[i].Width, 1000 + i) << i;
}

TEST(HeaderItemTest, TextsRoundTrip)
{
    // Visibility here is 20 hidden columns followed by 22 shown ones.
    const HeaderItemTexts texts{Join(Reversed42()), Repeated("60", 42), Repeated("0", 20) + "," + Repeated("1", 22)};
    // 60 × 3 / 2 = 90 on reading and 90 × 2 / 3 = 60 on writing, so with these integer conversions
    // all three texts come back exactly.
    const QList<THeaderItem> items = HeaderItemsFromTexts(MeiboColumnDefs, texts, [](int w) { return w * 3 / 2; });
    const HeaderItemTexts back = HeaderItemsToTexts(items, [](int w) { return w * 2 / 3; });
    EXPECT_EQ(back.HeaderIndex, texts.HeaderIndex);
    EXPECT_EQ(back.HeaderWidth, texts.HeaderWidth);
    EXPECT_EQ(back.HeaderView, texts.HeaderView);
}

} // namespace
