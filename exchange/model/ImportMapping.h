// Which pieces make up each item of a text import: up to nine slots per item, filled from slot 1
// without gaps, each a field of the file or a fixed text. Rows count from 1, like the items.
#pragma once

#include "exchange/model/ImportItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

constexpr int ImportSlotCount = 9;

enum class TImportSlotKind {
    Empty,
    Field,      // a field of the file
    EmptyField, // a field whose value in the first line was empty
    Const,      // a fixed text
};

struct TImportSlot
{
    TImportSlotKind Kind = TImportSlotKind::Empty;
    int Field = -1; // counted from 0; -1 for a fixed text
    QString Text;   // what the slot's cell shows; for a fixed text the text itself

    bool filled() const { return Kind != TImportSlotKind::Empty; }
    bool operator==(const TImportSlot &) const = default;
};

using TImportSlots = std::array<TImportSlot, ImportSlotCount>;

class TImportMapping
{
public:
    // itemCount empty rows.
    void reset(int itemCount);
    int itemCount() const { return static_cast<int>(rows.size()); }

    const TImportSlots &pieces(int row) const { return rows.at(row - 1); }
    const TImportSlot &slot(int row, int n) const { return pieces(row).at(n - 1); }
    // Slot 1 of the row is filled.
    bool isSet(int row) const { return slot(row, 1).filled(); }
    // Slot 9 of the row is filled.
    bool isFull(int row) const { return slot(row, ImportSlotCount).filled(); }
    // Some row has slot 1 filled.
    bool anySet() const;

    // Field `field` with its first-line value `sample` into slot 1; into the first empty slot. The
    // slot filled (1 to 9), 0 when the row was full.
    int setField(int row, int field, const QString &sample);
    int addField(int row, int field, const QString &sample);
    // A fixed text (trimmed; an empty one is not taken) into the first empty slot; the slot or 0.
    int addConst(int row, const QString &text);
    // Empties the last filled slot; the slot emptied or 0.
    int deleteLast(int row);
    void clearRow(int row);
    void clearAll();
    // The slots of the two rows change places; the items stay.
    void swapRows(int a, int b);

    // 一括セット: every row cleared, then for each item and each of its look-ups the first field
    // (by number) whose sample names one of the look-up's aliases goes into the item's first
    // empty slot, its cell showing the alias.
    void assignByNames(const QList<TImportItem> &items, const QStringList &samples);

    // The slot for a field and its first-line value: "項目" and the number from 1 when the value is
    // blank or two double quotes, else the value trimmed.
    static TImportSlot FieldSlot(int field, const QString &sample);

private:
    int firstEmpty(int row) const;

    QList<TImportSlots> rows;
};
