/*
 * Keeps one array of nine slots for each import item. Rows are counted from 1 and stored at row -
 * 1. The adding calls always write the first empty slot, so the filled slots run from slot 1
 * without gaps, and firstEmpty gives each row's length. A field slot holds its field number and a
 * label taken from the first-line sample; a fixed-text slot holds the trimmed text. assignByNames
 * rebuilds every row by matching the items' aliases against the samples.
 */
#include "exchange/model/ImportMapping.h"

#include "common/text/StrFunc.h"

#include <utility>

void TImportMapping::reset(int itemCount)
{
    // Any previous slots are discarded; each of the itemCount rows starts with nine default Empty
    // slots.
    rows = QList<TImportSlots>(itemCount);
}

bool TImportMapping::anySet() const
{
    // Only slot 1 needs checking, because rows have no gaps: an empty slot 1 means an empty row.
    for (const TImportSlots &row : rows)
        if (row[0].filled())
            return true;
    return false;
}

TImportSlot TImportMapping::FieldSlot(int field, const QString &sample)
{
    // A blank sample, or a field that was only two double quotes, gets a numbered label instead;
    // for example, field 2 shows "項目3".
    if (RemoveSpacesW(sample).isEmpty() || sample == QStringLiteral("\"\""))
        return {TImportSlotKind::EmptyField, field, QStringLiteral("項目%1").arg(field + 1)};
    return {TImportSlotKind::Field, field, sample.trimmed()};
}

int TImportMapping::firstEmpty(int row) const
{
    const TImportSlots &s = pieces(row);
    // The result is a slot number counted from 1. With slots 1 and 2 filled it gives 3; with all
    // nine filled it gives 0.
    for (int n = 0; n < ImportSlotCount; ++n)
        if (!s[n].filled())
            return n + 1;
    return 0;
}

int TImportMapping::setField(int row, int field, const QString &sample)
{
    // Slot 1 is overwritten whatever it held, and the result is always 1; later slots keep their
    // contents.
    rows[row - 1][0] = FieldSlot(field, sample);
    return 1;
}

int TImportMapping::addField(int row, int field, const QString &sample)
{
    const int n = firstEmpty(row);
    if (n > 0)
        rows[row - 1][n - 1] = FieldSlot(field, sample);
    return n;
}

int TImportMapping::addConst(int row, const QString &text)
{
    const QString value = text.trimmed();
    // A text that is empty after trimming returns 0, just as a full row does.
    const int n = value.isEmpty() ? 0 : firstEmpty(row);
    if (n > 0)
        rows[row - 1][n - 1] = {TImportSlotKind::Const, -1, value};
    return n;
}

int TImportMapping::deleteLast(int row)
{
    const int empty = firstEmpty(row);
    // With slots 1 to 3 filled, firstEmpty is 4, so slot 3 is emptied. A full row empties slot 9.
    // An empty row gives 0 and nothing changes.
    const int last = empty == 0 ? ImportSlotCount : empty - 1;
    if (last > 0)
        rows[row - 1][last - 1] = {};
    return last;
}

void TImportMapping::clearRow(int row)
{
    rows[row - 1] = {};
}

void TImportMapping::clearAll()
{
    for (TImportSlots &row : rows)
        row = {};
}

void TImportMapping::swapRows(int a, int b)
{
    std::swap(rows[a - 1], rows[b - 1]);
}

void TImportMapping::assignByNames(const QList<TImportItem> &items, const QStringList &samples)
{
    clearAll();
    // Rows beyond the number of items stay cleared.
    for (int row = 1; row <= itemCount() && row <= items.size(); ++row) {
        for (const QStringList &aliases : items[row - 1].Lookups) {
            bool found = false;
            // The search stops at the first matching field, so each look-up fills at most one
            // slot; every look-up of an item may add its own slot.
            for (int field = 0; field < samples.size() && !found; ++field) {
                for (const QString &alias : aliases) {
                    if (ImportAliasMatches(samples[field], alias)) {
                        const int n = firstEmpty(row);
                        if (n > 0)
                            rows[row - 1][n - 1] = {TImportSlotKind::Field, field, alias};
                        found = true;
                        break;
                    }
                }
            }
        }
    }
}
