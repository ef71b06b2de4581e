// The shared steps of the object actions on a document: a change recorded around the object, and a
// new free object added on top, selected and recorded so that undo takes exactly it away again.
#include "designers/model/ObjectSteps.h"

#include "DocumentSamples.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/DocumentUndo.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/UndoList.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

namespace {

// The placed objects' records top first, and the selection.
struct StepsState
{
    // Each placed object as its kind byte followed by its stream, in z-order. Equality therefore
    // checks both content and stacking order.
    QList<QByteArray> Placed;
    QList<qint32> Selection;
    qint32 Primary = -1;
    // The illustration count, which shows whether an added illustration left its kind list again.
    size_t Illusts = 0;

    bool operator==(const StepsState &) const = default;
};

// The kind byte is put before the stream bytes so that objects of two kinds whose streams match
// still compare different.
StepsState StepsStateOf(const TDesignDocument &document)
{
    StepsState state;
    for (const TDrawRect *object : document.ZOrder) {
        ObjectWriter writer;
        object->SaveToStream(writer);
        state.Placed.append(QByteArray(1, char(object->GetKind())) + writer.bytes());
    }
    state.Selection = document.Selection;
    state.Primary = document.PrimaryIndex;
    state.Illusts = document.Illusts.size();
    return state;
}

// Replays every entry of the action on one side, as the designer's undo does.
void ReplaySide(TDesignDocument &document, TUndoDatas &action, quint8 which)
{
    TUndoEffects effects;
    // Entries are applied from last to first on either side, so later entries are replayed before
    // the earlier ones they may depend on.
    for (int i = action.Count() - 1; i >= 0; --i)
        ApplyUndoEntry(document, action.Kind, *action.Item(i), which, effects);
    // The selection is restored after every entry, when the z-order it indexes into is back in
    // place.
    RestoreSelection(document, action, which);
}

class ObjectStepsTest : public ::testing::Test
{
protected:
    TestFolders folders;
    ProgramStateGuard guard{folders};
    // Each test gets a fresh address document inside its own folders.
    std::unique_ptr<TDesignDocument> document = SampleDocument(DesignerKind::Address);
};

TEST_F(ObjectStepsTest, ANewObjectGoesOnTopAloneSelectedAndItsUndoTakesOnlyItAway)
{
    AddFreeObjects(*document, 1);
    // Zoom 2 makes the view rectangle twice the design rectangle: {10, 20, 60, 50} is shown as
    // {20, 40, 120, 100}.
    document->ZoomRatio = 2;
    document->Selection = {1, 4};
    document->PrimaryIndex = 1;
    const StepsState before = StepsStateOf(*document);
    TUndoDatas action(0);
    // Side 0 holds the selection before the change, and side 1, stored further down, holds it
    // after.
    StoreSelection(*document, action, 0);

    auto illust = SampleIllust(7);
    illust->SetDesignRect({10, 20, 60, 50});
    TDrawRect *added = AddFreeObject(*document, std::move(illust), action, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(document->Illusts.back().get(), added);
    EXPECT_EQ(document->ZOrder.front(), added);
    EXPECT_EQ(document->Selection, QList<qint32>{0});
    EXPECT_EQ(document->PrimaryIndex, 0);
    EXPECT_EQ(PrimaryObject(*document), added);
    EXPECT_EQ(added->GetViewRect(), (ViewRectangle{20, 40, 120, 100})); // at the document's zoom

    ASSERT_EQ(action.Count(), 1);
    const auto *entry = dynamic_cast<TDrawRectUndoData *>(action.Item(0));
    ASSERT_NE(entry, nullptr);
    // Z-index 0 is the top, and the kind-list index is the last illustration's.
    EXPECT_EQ(entry->ZIndex, 0);
    EXPECT_EQ(entry->KindListIndex, qint32(document->Illusts.size()) - 1);
    // The before side has no stream, so undo removes the object, while the after side carries it
    // so that redo can put it back.
    EXPECT_TRUE(entry->Streams[0].Bytes.isEmpty());
    EXPECT_FALSE(entry->Streams[1].Bytes.isEmpty());

    StoreSelection(*document, action, 1);
    const StepsState after = StepsStateOf(*document);
    ReplaySide(*document, action, 0);
    // Undo brings back the earlier order, selection, primary and illustration count.
    EXPECT_EQ(StepsStateOf(*document), before);
    ReplaySide(*document, action, 1);
    EXPECT_EQ(StepsStateOf(*document), after);
}

// With the last argument false, each added object joins the existing selection in the order it was
// added, and the primary index is left alone.
TEST_F(ObjectStepsTest, ObjectsAddedTogetherAreAllSelectedAndTheSelectionFollowsTheOrder)
{
    document->Selection = {1};
    document->PrimaryIndex = 0;
    // The frame at z-index 1, which stays first in the selection.
    TDrawRect *frame = SelectedObjects(*document).front();
    TUndoDatas action(0);
    QList<TDrawRect *> added;
    for (int i = 0; i < 3; ++i)
        added.append(AddFreeObject(*document, SampleIllust(i), action, false));
    EXPECT_EQ(SelectedObjects(*document), (QList<TDrawRect *>{frame, added[0], added[1], added[2]}));
    EXPECT_EQ(document->PrimaryIndex, 0); // the caller's
    EXPECT_EQ(action.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<TDrawRectUndoData *>(action.Item(i))->KindListIndex, i);
}

// A position rectangle is not a free-object kind, and a null pointer is refused too. Neither
// records an entry nor changes the document.
TEST_F(ObjectStepsTest, AnObjectThatIsNoFreeObjectIsNotAdded)
{
    const StepsState before = StepsStateOf(*document);
    TUndoDatas action(0);
    EXPECT_EQ(AddFreeObject(*document, std::make_unique<TPosRect>(), action, true), nullptr);
    EXPECT_EQ(AddFreeObject(*document, nullptr, action, true), nullptr);
    EXPECT_EQ(action.Count(), 0);
    EXPECT_EQ(StepsStateOf(*document), before);
}

TEST_F(ObjectStepsTest, AChangeIsRecordedAroundTheObjectWithItsPlaces)
{
    AddFreeObjects(*document, 2);
    TWordRect *text = document->Words[1].get();
    TDrawRect *frame = document->frames().Current().at(1).Object;
    const StepsState before = StepsStateOf(*document);

    TUndoDatas action(2);
    // RecordBefore returns the new entry's index, and RecordAfter fills the after side of that
    // same entry once the object has changed.
    const int textEntry = RecordBefore(*document, action, *text);
    text->SetLine(0, QStringLiteral("変更後"));
    RecordAfter(action, textEntry, *text);
    const int frameEntry = RecordBefore(*document, action, *frame);
    frame->SetDesignRect({1, 2, 3, 4});
    RecordAfter(action, frameEntry, *frame);

    const auto *textData = static_cast<TDrawRectUndoData *>(action.Item(textEntry));
    EXPECT_EQ(textData->ZIndex, document->ZIndexOf(text));
    // The kind-list index counts within the object's own list: both the second text and the set's
    // second frame have 1.
    EXPECT_EQ(textData->KindListIndex, 1);
    EXPECT_EQ(static_cast<TDrawRectUndoData *>(action.Item(frameEntry))->KindListIndex, 1);

    const StepsState after = StepsStateOf(*document);
    ReplaySide(*document, action, 0);
    EXPECT_EQ(StepsStateOf(*document), before);
    ReplaySide(*document, action, 1);
    EXPECT_EQ(StepsStateOf(*document), after);
}

// PrimaryIndex indexes the selection, not the z-order. With selection {2, 0}, index 1 picks
// Selection[1] = 0, which is ZOrder[0]. Index 2 is past the selection's two entries and gives no
// object, as does the sample's initial state.
TEST_F(ObjectStepsTest, ThePrimaryObjectIsNoneWithoutAValidPrimaryIndex)
{
    EXPECT_EQ(PrimaryObject(*document), nullptr);
    document->Selection = {2, 0};
    document->PrimaryIndex = 1;
    EXPECT_EQ(PrimaryObject(*document), document->ZOrder[0]);
    document->PrimaryIndex = 2;
    EXPECT_EQ(PrimaryObject(*document), nullptr);
}

} // namespace
