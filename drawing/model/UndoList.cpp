/*
 * Implements the undo entries and the history. Every per-side accessor goes through IsSide, so a
 * Which other than 0 or 1 reads as a neutral value and writes nothing. Object entries keep records
 * that ObjectWriter produced; ReadObject reads them back from Position and advances it. TUndoList
 * keeps the newest action at index 0, and Position is the index of the newest undone action. Push
 * discards the undone ones, while Undo and Redo move Position and pass each entry to OnApply.
 */
#include "drawing/model/UndoList.h"

#include "drawing/model/DrawRect.h"
#include "drawing/model/ObjectStream.h"

namespace {

bool IsSide(int which)
{
    return which == 0 || which == 1;
}

} // namespace

void TUndoStream::ReadObject(TDrawRect &Obj)
{
    // The reader sees only the bytes from Position on, so its pos() is relative and is added to
    // Position.
    ObjectReader reader(Bytes.mid(Position), StreamVersion);
    Obj.LoadFromStream(reader);
    Position += reader.pos();
}

TUndoStream *TObjectUndoData::Stream(int Which)
{
    return IsSide(Which) ? &Streams[Which] : nullptr;
}

quint8 TDrawRectUndoData::Kind(int Which) const
{
    return IsSide(Which) ? ObjectKinds[Which] : 0;
}

DesignRectangle TRectUndoData::GetRect(int Which) const
{
    return IsSide(Which) ? Rects[Which] : DesignRectangle{};
}

TDataFormUndoData::TDataFormUndoData(const QByteArray &before, const QByteArray &after) : TUndoData(ekDataForm)
{
    // left() cuts a longer block to 108 bytes and the append below pads a shorter one. A 100-byte
    // block gets 8 zero bytes; a 120-byte block loses its last 12.
    Details = {before.left(DetailSize), after.left(DetailSize)};
    for (QByteArray &block : Details)
        block.append(QByteArray(DetailSize - block.size(), '\0'));
}

bool TDataFormUndoData::GetDetail(int Which, QByteArray &Block) const
{
    if (!IsSide(Which))
        return false;
    Block = Details[Which];
    return true;
}

void TUndoDatas::Snapshot(const TDrawRect &Obj, TUndoStream &Stream)
{
    ObjectWriter writer;
    Obj.SaveToStream(writer);
    Stream.Bytes = writer.bytes();
    Stream.Position = 0;
}

void TUndoDatas::AddObject(const TDrawRect &Obj, qint32 ZIndex, qint32 KindListIndex, int Which)
{
    auto entry = std::make_unique<TDrawRectUndoData>();
    // Both sides get Obj's kind, so the other side has a kind even before SetObjectAfter fills it.
    entry->ObjectKinds = {quint8(Obj.GetKind()), quint8(Obj.GetKind())};
    entry->ZIndex = ZIndex;
    entry->KindListIndex = KindListIndex;
    // An out-of-range Which still appends the entry, only without a record.
    if (IsSide(Which))
        Snapshot(Obj, entry->Streams[Which]);
    Entries.push_back(std::move(entry));
}

void TUndoDatas::SetObjectAfter(int Index, const TDrawRect &Obj, int Which)
{
    // Any object entry takes the record; only a TDrawRectUndoData also records the kind.
    auto *entry = dynamic_cast<TObjectUndoData *>(Item(Index));
    if (!entry || !IsSide(Which))
        return;
    Snapshot(Obj, entry->Streams[Which]);
    if (auto *drawRect = dynamic_cast<TDrawRectUndoData *>(entry))
        drawRect->ObjectKinds[Which] = quint8(Obj.GetKind());
}

void TUndoDatas::AddRect(const DesignRectangle &Rect, qint32 ZIndex, qint32 FrameIndex, int Which)
{
    auto entry = std::make_unique<TRectUndoData>();
    entry->ZIndex = ZIndex;
    entry->FrameIndex = FrameIndex;
    if (IsSide(Which))
        entry->Rects[Which] = Rect;
    Entries.push_back(std::move(entry));
}

void TUndoDatas::SetRectAfter(int Index, const DesignRectangle &Rect, int Which)
{
    auto *entry = dynamic_cast<TRectUndoData *>(Item(Index));
    if (entry && IsSide(Which))
        entry->Rects[Which] = Rect;
}

void TUndoDatas::AddZOrder(qint32 NewIndex, qint32 OldIndex)
{
    Entries.push_back(std::make_unique<TZOrderUndoData>(NewIndex, OldIndex));
}

TUndoData *TUndoDatas::Item(int Index) const
{
    return Index >= 0 && Index < Count() ? Entries[size_t(Index)].get() : nullptr;
}

int TUndoDatas::SelectionCount(int Which) const
{
    return IsSide(Which) ? int(Selection[Which].size()) : 0;
}

void TUndoDatas::SetSelectionCount(int Which, int N)
{
    if (IsSide(Which))
        Selection[Which].resize(std::max(N, 0), 0);
}

qint32 TUndoDatas::GetSelection(int Which, int I) const
{
    return IsSide(Which) && I >= 0 && I < Selection[Which].size() ? Selection[Which][I] : -1;
}

void TUndoDatas::SetSelection(int Which, int I, qint32 Value)
{
    if (IsSide(Which) && I >= 0 && I < Selection[Which].size())
        Selection[Which][I] = Value;
}

qint32 TUndoDatas::GetPrimary(int Which) const
{
    return IsSide(Which) ? Primary[Which] : -1;
}

void TUndoDatas::SetPrimary(int Which, qint32 Value)
{
    if (IsSide(Which))
        Primary[Which] = Value;
}

void TUndoList::Push(std::unique_ptr<TUndoDatas> Action)
{
    if (!Action)
        return;
    // The first Position + 1 actions are the undone ones. With Position 1, the two newest are
    // erased; with -1, nothing is.
    Actions.erase(Actions.begin(), Actions.begin() + (Position + 1));
    Actions.insert(Actions.begin(), std::move(Action));
    // One push can exceed Capacity by at most one, so dropping the single oldest at the back is
    // enough.
    if (Count() > Capacity)
        Actions.pop_back();
    Position = -1;
}

void TUndoList::Replay(TUndoDatas &Action, quint8 Which, int Entry)
{
    TUndoData &entry = *Action.Entries[size_t(Entry)];
    if (OnApply)
        OnApply(*this, Action.Kind, entry, Which);
    // Each replay reads the record from its start.
    if (auto *object = dynamic_cast<TObjectUndoData *>(&entry))
        object->Streams[Which].Position = 0;
}

void TUndoList::Undo()
{
    // Position at Count() - 1 means everything is undone; an empty list gives -1 >= -1 and
    // returns.
    if (Position >= Count() - 1)
        return;
    ++Position;
    TUndoDatas &action = *Actions[size_t(Position)];
    // Entries are replayed in reverse so the before states are restored in the opposite order of
    // recording.
    for (int i = action.Count() - 1; i >= 0; --i)
        Replay(action, 0, i);
}

void TUndoList::Redo()
{
    if (Position < 0)
        return;
    TUndoDatas &action = *Actions[size_t(Position)];
    for (int i = 0; i < action.Count(); ++i)
        Replay(action, 1, i);
    // Position moves to the next newer action, reaching -1 when nothing is undone.
    --Position;
}

void TUndoList::Clear()
{
    Actions.clear();
    Position = -1;
}

TUndoDatas *TUndoList::Item(int Index) const
{
    return Index >= 0 && Index < Count() ? Actions[size_t(Index)].get() : nullptr;
}
