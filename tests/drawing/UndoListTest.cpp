// The undo history: capacity, the redo part dropped by a push, replay order and sides, entries
// that keep objects as records, and the index accessors at and beyond their ends.
#include "drawing/model/UndoList.h"

#include "drawing/model/FigureRect.h"
#include "drawing/model/ObjectStream.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

std::unique_ptr<TUndoDatas> Action(quint8 kind, int zOrderEntries = 0)
{
    auto action = std::make_unique<TUndoDatas>(kind);
    for (int i = 0; i < zOrderEntries; ++i)
        action->AddZOrder(i, 10 + i);
    return action;
}

// Item(0) is the newest action, so the list reads newest first.
QList<quint8> Kinds(const TUndoList &list)
{
    QList<quint8> kinds;
    for (int i = 0; i < list.Count(); ++i)
        kinds.append(list.Item(i)->Kind);
    return kinds;
}

TEST(UndoList, KeepsTheFiveNewestAndDropsTheRedoPartOnPush)
{
    TUndoList list;
    for (quint8 kind = 0; kind < 6; ++kind)
        list.Push(Action(kind));
    // Six pushes against a capacity of five drop kind 0, the oldest. Out-of-range indices return
    // null.
    EXPECT_EQ(Kinds(list), (QList<quint8>{5, 4, 3, 2, 1}));
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    TUndoList short_;
    int applied = 0;
    short_.OnApply = [&](TUndoList &, quint8, TUndoData &, quint8) { ++applied; };
    short_.Push(Action(0, 1)); // A
    short_.Push(Action(1, 1)); // B
    short_.Undo();             // B undone
    // The position is the index of the last undone action, with -1 when nothing is undone. After
    // undoing B it is 0, since B is Item(0).
    EXPECT_EQ(short_.position(), 0);
    short_.Push(Action(2, 1)); // C drops B
    EXPECT_EQ(Kinds(short_), (QList<quint8>{2, 0}));
    EXPECT_EQ(short_.position(), -1);
    applied = 0;
    short_.Redo();
    // After the push, nothing is left to redo, so Redo replays nothing.
    EXPECT_EQ(applied, 0);
    short_.Undo();
    short_.Undo();
    short_.Undo(); // nothing older left
    // Undoing C and then A replays one entry each; the third Undo finds nothing. The position ends
    // at 1, A's index.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(short_.position(), 1);
    short_.Clear();
    EXPECT_EQ(short_.Count(), 0);
    EXPECT_EQ(short_.position(), -1);
}

TEST(UndoList, UndoReplaysLastToFirstBeforeRedoFirstToLastAfter)
{
    TUndoList list;
    QList<std::pair<qint32, quint8>> calls; // the entry's NewIndex and Which
    QList<quint8> actionKinds;
    list.OnApply = [&](TUndoList &sender, quint8 kind, TUndoData &entry, quint8 which) {
        EXPECT_EQ(&sender, &list);
        actionKinds.append(kind);
        calls.append({dynamic_cast<TZOrderUndoData &>(entry).NewIndex, which});
    };
    list.Push(Action(4, 3));
    list.Undo();
    list.Redo();
    // Undo replays entries from last to first with side 0, and Redo replays them from first to
    // last with side 1. The position returns to -1.
    EXPECT_EQ(calls, (QList<std::pair<qint32, quint8>>{{2, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(actionKinds, QList<quint8>(6, 4));
    EXPECT_EQ(list.position(), -1);
}

TEST(UndoList, ObjectEntriesReplayTheSameRecordEveryTime)
{
    // The global stream version is set so the records are written in the current format.
    StreamVersion = CurrentStreamVersion;
    TFigureRect before;
    before.SetDesignRect({10, 20, 110, 70});
    before.SetKind(fkEllipse);
    before.SetLineType(3);
    TFigureRect after;
    after.Assign(before);
    after.SetDesignRect({30, 40, 90, 80});
    after.SetFill(true);

    auto action = std::make_unique<TUndoDatas>(2);
    // The object entry stores ZIndex 4 and KindListIndex 1 with its record as side 0.
    // SetObjectAfter then stores side 1.
    action->AddObject(before, 4, 1, 0);
    action->SetObjectAfter(0, after, 1);
    action->AddRect({1, 2, 3, 4}, 0, -1, 0);
    action->SetObjectAfter(1, after, 1);      // a rectangle entry: nothing happens
    action->SetRectAfter(0, {5, 6, 7, 8}, 1); // an object entry: nothing happens
    action->SetRectAfter(1, {5, 6, 7, 8}, 1);
    action->SetObjectAfter(7, after, 1); // beyond the end
    auto *entry = dynamic_cast<TDrawRectUndoData *>(action->Item(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->EntryKind, ekObject);
    EXPECT_EQ(entry->ZIndex, 4);
    EXPECT_EQ(entry->KindListIndex, 1);
    EXPECT_EQ(entry->Kind(0), quint8(TDrawKind::Figure));
    EXPECT_EQ(entry->Kind(1), quint8(TDrawKind::Figure));
    // A side past the two gives kind 0 and no stream.
    EXPECT_EQ(entry->Kind(2), 0);
    EXPECT_EQ(entry->Stream(2), nullptr);
    auto *rect = dynamic_cast<TRectUndoData *>(action->Item(1));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetRect(0), (DesignRectangle{1, 2, 3, 4}));
    EXPECT_EQ(rect->GetRect(1), (DesignRectangle{5, 6, 7, 8}));
    EXPECT_EQ(rect->FrameIndex, -1);
    EXPECT_EQ(action->Item(2), nullptr);

    const auto bytesOf = [](const TDrawRect &object) {
        ObjectWriter writer;
        object.SaveToStream(writer);
        return writer.bytes();
    };
    TUndoList list;
    QList<QByteArray> replayed;
    // Each replay reads the stored record of the given side into a fresh figure, and must consume
    // it completely. The second Undo reads side 0 again, so the same record has to be readable
    // from its start every time.
    list.OnApply = [&](TUndoList &, quint8, TUndoData &data, quint8 which) {
        if (auto *object = dynamic_cast<TObjectUndoData *>(&data)) {
            TFigureRect restored;
            object->Stream(which)->ReadObject(restored);
            EXPECT_EQ(object->Stream(which)->Position, object->Stream(which)->Bytes.size());
            replayed.append(bytesOf(restored));
        }
    };
    list.Push(std::move(action));
    list.Undo();
    list.Redo();
    list.Undo();
    EXPECT_EQ(replayed, (QList<QByteArray>{bytesOf(before), bytesOf(after), bytesOf(before)}));
}

TEST(UndoList, SelectionAndPrimaryAccessorsAtAndBeyondTheirEnds)
{
    TUndoDatas action(3);
    // A fresh action answers reads with -1 for the primary and 0 for a selection count.
    EXPECT_EQ(action.GetPrimary(0), -1);
    EXPECT_EQ(action.SelectionCount(1), 0);
    action.SetSelectionCount(0, 3);
    action.SetSelection(0, 2, 7);
    action.SetSelection(0, 3, 9); // beyond: ignored
    action.SetPrimary(1, 2);
    struct Case
    {
        int which, index;
        qint32 expected;
    };
    // The cases: a set slot (7), an unset slot inside the count (0), past the count, a negative
    // index, other sides that are empty, and a negative side. Every case outside a set slot gives
    // -1.
    for (const Case &c : {Case{0, 2, 7}, Case{0, 0, 0}, Case{0, 5, -1}, Case{0, -1, -1}, Case{1, 0, -1}, Case{2, 0, -1},
                          Case{-1, 0, -1}}) {
        EXPECT_EQ(action.GetSelection(c.which, c.index), c.expected) << c.which << " " << c.index;
    }
    EXPECT_EQ(action.SelectionCount(0), 3);
    EXPECT_EQ(action.SelectionCount(2), 0);
    EXPECT_EQ(action.GetPrimary(1), 2);
    EXPECT_EQ(action.GetPrimary(5), -1);
    // Writes to a side that does not exist are ignored, and the count reads below are unaffected.
    action.SetPrimary(5, 9);
    action.SetSelectionCount(5, 9);
    action.SetSelectionCount(0, -4); // a negative count empties the side
    EXPECT_EQ(action.SelectionCount(0), 0);
}

TEST(UndoList, DataFormEntriesKeepBlocksOf108Bytes)
{
    // A 200-byte detail is cut to 108 bytes, and a 3-byte detail is padded with zeros to 108.
    const TDataFormUndoData entry(QByteArray(200, '\x01'), QByteArray(3, '\x02'));
    EXPECT_EQ(entry.EntryKind, ekDataForm);
    QByteArray block;
    ASSERT_TRUE(entry.GetDetail(0, block));
    EXPECT_EQ(block, QByteArray(108, '\x01'));
    ASSERT_TRUE(entry.GetDetail(1, block));
    EXPECT_EQ(block, QByteArray(3, '\x02') + QByteArray(105, '\0'));
    EXPECT_FALSE(entry.GetDetail(2, block));
    // Even after the failed read, the block still holds 108 bytes.
    EXPECT_EQ(block.size(), 108);
}

} // namespace
