// The undo history of a designer: each user action is one TUndoDatas, a list of entries that keep
// the state of one object before (Which 0) and after (Which 1) the action, with the selection before
// and after. TUndoList keeps the five newest actions and replays an action's entries through the
// designer's OnApply. Objects are kept as their object-stream records, not as copies.
#pragma once

#include "common/units/Lengths.h"
#include "drawing/model/DrawKind.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDrawRect;

// The memory stream of an object entry: a record and the position reading has reached.
struct TUndoStream
{
    QByteArray Bytes;
    qsizetype Position = 0;

    // Reads Obj's record from Position at StreamVersion (the designer sets CurrentStreamVersion
    // first) and moves Position past it. Throws EObjectStreamError for a broken record.
    void ReadObject(TDrawRect &Obj);
};

// Entry kinds (EntryKind).
constexpr quint8 ekObject = 2;
constexpr quint8 ekDataForm = 3;

class TUndoData
{
public:
    explicit TUndoData(quint8 entryKind = ekObject) : EntryKind(entryKind) {}
    virtual ~TUndoData() = default;

    const quint8 EntryKind;
};

// An entry that keeps an object's record before and after.
class TObjectUndoData : public TUndoData
{
public:
    // Nullptr for a Which other than 0 or 1.
    TUndoStream *Stream(int Which);
    // The object kind byte of that side; 0 for a Which other than 0 or 1.
    virtual quint8 Kind(int Which) const = 0;

    std::array<TUndoStream, 2> Streams;
};

// The object entry that TUndoDatas::AddObject makes.
class TDrawRectUndoData : public TObjectUndoData
{
public:
    quint8 Kind(int Which) const override;

    std::array<quint8, 2> ObjectKinds = {0, 0};
    qint32 KindListIndex = 0; // in the data-frame list (kinds 0 to 9) or in the list of its own kind
    qint32 ZIndex = 0;        // in the drawing-order list
};

// A move or resize: the design rectangle before and after.
class TRectUndoData : public TUndoData
{
public:
    // An empty rectangle for a Which other than 0 or 1.
    DesignRectangle GetRect(int Which) const;

    std::array<DesignRectangle, 2> Rects;
    qint32 ZIndex = -1;     // in the drawing-order list; -1 for a data frame that is not shown
    qint32 FrameIndex = -1; // in the data-frame list; -1 for an object found by ZIndex
};

// A change of drawing order.
class TZOrderUndoData : public TUndoData
{
public:
    TZOrderUndoData(qint32 newIndex, qint32 oldIndex) : NewIndex(newIndex), OldIndex(oldIndex) {}

    qint32 NewIndex;
    qint32 OldIndex;
};

// The layout-wide settings block (108 bytes) before and after.
class TDataFormUndoData : public TUndoData
{
public:
    static constexpr int DetailSize = 108;
    // Each block cut or padded with zeros to 108 bytes.
    TDataFormUndoData(const QByteArray &before, const QByteArray &after);
    // False, Block untouched, for a Which other than 0 or 1.
    bool GetDetail(int Which, QByteArray &Block) const;

    std::array<QByteArray, 2> Details;
};

// One recorded action (Kind 0 added, 1 deleted, 2 changed, 3 moved or resized, 4 re-ordered).
class TUndoDatas
{
public:
    explicit TUndoDatas(quint8 kind) : Kind(kind) {}

    // Appends an object entry with both kinds Obj's kind, the indexes and Obj's record on side Which.
    void AddObject(const TDrawRect &Obj, qint32 ZIndex, qint32 KindListIndex, int Which);
    // Obj's record (and kind) on side Which of object entry Index; nothing for another entry.
    void SetObjectAfter(int Index, const TDrawRect &Obj, int Which);
    // Appends a rectangle entry with Rect on side Which (the other side stays empty until set).
    void AddRect(const DesignRectangle &Rect, qint32 ZIndex, qint32 FrameIndex, int Which);
    // Rect on side Which of rectangle entry Index; nothing for another entry.
    void SetRectAfter(int Index, const DesignRectangle &Rect, int Which);
    void AddZOrder(qint32 NewIndex, qint32 OldIndex);
    // Obj's record into Stream, which then reads from its start.
    static void Snapshot(const TDrawRect &Obj, TUndoStream &Stream);

    int Count() const { return int(Entries.size()); }
    // Nullptr beyond the last entry.
    TUndoData *Item(int Index) const;

    // A Which other than 0 or 1 reads as an empty side: count 0, entries -1; setters ignore it.
    int SelectionCount(int Which) const;
    // A negative N empties the side.
    void SetSelectionCount(int Which, int N);
    qint32 GetSelection(int Which, int I) const;
    void SetSelection(int Which, int I, qint32 Value);
    qint32 GetPrimary(int Which) const;
    void SetPrimary(int Which, qint32 Value);

    const quint8 Kind;
    std::vector<std::unique_ptr<TUndoData>> Entries;
    std::array<QList<qint32>, 2> Selection;
    std::array<qint32, 2> Primary = {-1, -1};
};

class TUndoList
{
public:
    // Called for every replayed entry: (list, action kind, entry, Which).
    std::function<void(TUndoList &, quint8, TUndoData &, quint8)> OnApply;

    // Records a finished action as the newest; the undone actions are dropped, and the oldest beyond
    // Capacity.
    void Push(std::unique_ptr<TUndoDatas> Action);
    // Replays the next older action's entries last to first with Which 0; nothing at the oldest.
    void Undo();
    // Replays the newest undone action's entries first to last with Which 1; nothing when none is undone.
    void Redo();
    void Clear();
    int Count() const { return int(Actions.size()); }
    // 0 is the newest; nullptr beyond the last.
    TUndoDatas *Item(int Index) const;

    qint32 capacity() const { return Capacity; }
    // The newest undone action; -1 when nothing is undone.
    qint32 position() const { return Position; }

private:
    void Replay(TUndoDatas &Action, quint8 Which, int Entry);

    std::vector<std::unique_ptr<TUndoDatas>> Actions;
    qint32 Capacity = 5;
    qint32 Position = -1;
};
