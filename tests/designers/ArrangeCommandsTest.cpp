/*
 * Runs the arrangement commands on a sample address document. Each command changes the document's
 * z-order, selection and object rectangles in place and returns a TUndoDatas recording the change.
 * CentreOnPaper, UniteWithPrimary and MoveInDrawingOrder return nothing when no object changes. In
 * these tests, RestoreDefaultPlacement and ToggleSender return an action even when it has no
 * entries. The tests check the action's Kind, its entry count and each entry's indices against the
 * document afterwards.
 */
#include "designers/model/ArrangeCommands.h"

#include "DocumentSamples.h"
#include "designers/model/DocumentObjects.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/UndoList.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

namespace {

class ArrangeCommandsTest : public ::testing::Test
{
protected:
    // z-order: QR code 0, figure 1, text 2, illustration 3, name 4, address 5, postal code 6.
    std::unique_ptr<TDesignDocument> document = [] {
        auto made = SampleDocument(DesignerKind::Address);
        AddFreeObjects(*made, 1);
        return made;
    }();
    TestFolders folders;
    // The guard takes the folders, which are declared before it because members initialise in
    // declaration order.
    ProgramStateGuard guard{folders};
};

TEST_F(ArrangeCommandsTest, CentringMovesEverySelectedObjectFramesIncludedAndRecordsBothSides)
{
    // Selection holds z-order indices, and PrimaryIndex indexes into Selection, so the text is
    // primary here.
    document->Selection = {2, 5};
    document->PrimaryIndex = 0;
    TDrawRect *text = document->ZOrder[2];
    TDrawRect *address = document->ZOrder[5];
    const DesignRectangle textBefore = text->GetDesignRect();
    // Tag 1 centres horizontally only, so Top is unchanged while Left becomes (paper width -
    // width) / 2.
    const std::unique_ptr<TUndoDatas> action = CentreOnPaper(*document, 1);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Kind, 3);
    ASSERT_EQ(action->Count(), 2);
    EXPECT_EQ(text->GetDesignRect().Left, (SamplePaperWidth - textBefore.width()) / 2);
    EXPECT_EQ(text->GetDesignRect().Top, textBefore.Top);
    EXPECT_EQ(address->GetDesignRect().Left, (SamplePaperWidth - address->GetDesignRect().width()) / 2);
    // Rects holds the before and after rectangles. The text records FrameIndex -1, whereas frame
    // objects record their index in the frame set.
    auto &first = dynamic_cast<TRectUndoData &>(*action->Item(0));
    EXPECT_EQ(first.Rects[0], textBefore);
    EXPECT_EQ(first.Rects[1], text->GetDesignRect());
    EXPECT_EQ(first.ZIndex, 2);
    EXPECT_EQ(first.FrameIndex, -1);
    // Selection[0] holds the selection as it was when the action was made.
    EXPECT_EQ(action->Selection[0], (QList<qint32>{2, 5}));
    // Centred again: nothing moves, nothing is recorded.
    EXPECT_FALSE(CentreOnPaper(*document, 1));
}

TEST_F(ArrangeCommandsTest, AFixedSizeObjectOnlyMovesWhenAligned)
{
    document->Selection = {2, 0}; // the text is primary, the QR code follows
    document->PrimaryIndex = 0;
    TDrawRect *qrCode = document->ZOrder[0];
    document->ZOrder[2]->SetDesignRect({100, 100, 300, 250});
    const DesignRectangle before = qrCode->GetDesignRect();
    // Tag 7 matches the primary's width, which a QR code does not take, so nothing moves and no
    // action is made. Tag 3 only aligns Left to the primary's 100.
    EXPECT_FALSE(UniteWithPrimary(*document, 7)); // width: a QR code keeps its size and place
    EXPECT_EQ(qrCode->GetDesignRect(), before);
    ASSERT_TRUE(UniteWithPrimary(*document, 3));
    EXPECT_EQ(qrCode->GetDesignRect().Left, 100);
    EXPECT_EQ(qrCode->GetDesignRect().width(), before.width());
}

TEST_F(ArrangeCommandsTest, ToTheTopKeepsTheOrderAndTheSelectionFollows)
{
    TDrawRect *text = document->ZOrder[2];
    TDrawRect *name = document->ZOrder[4];
    document->Selection = {4, 2};
    document->PrimaryIndex = 1;
    // Moving to the top keeps the selected objects' relative order, so the text at z 2 lands at 0
    // and the name at z 4 lands at 1. The selection is rewritten to {1, 0} in its old order, so
    // PrimaryIndex 1 still names the text. A second call changes nothing and returns no action.
    const std::unique_ptr<TUndoDatas> action = MoveInDrawingOrder(*document, 0);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Kind, 4);
    EXPECT_EQ(document->ZOrder[0], text);
    EXPECT_EQ(document->ZOrder[1], name);
    EXPECT_EQ(document->Selection, (QList<qint32>{1, 0}));
    EXPECT_EQ(document->PrimaryIndex, 1);
    EXPECT_FALSE(MoveInDrawingOrder(*document, 0));
}

TEST_F(ArrangeCommandsTest, DefaultPlacementTakesAllFramesOrTheSelectedOnesAndCentresTheBarcode)
{
    // Frame i becomes a 200x40 rectangle at (10i, 20i). Set entry 3 is the barcode.
    for (int i = 0; i < 9; ++i)
        document->Paper.SetNormalFrame(i, {10 * i, 20 * i, 10 * i + 200, 20 * i + 40});
    document->Paper.SetNormalFrameCount(9);
    const QList<TFrame> &set = document->frames().Current();
    auto *barcode = dynamic_cast<TBarcodeRect *>(set[3].Object);
    const qint32 width = barcode->GetDesignRect().width();
    const qint32 height = barcode->GetDesignRect().height();

    document->Selection = {5}; // the address frame only
    document->PrimaryIndex = 0;
    // The selected address object belongs to frame 1 only, so only that frame is restored and
    // frame 0 stays where it was.
    std::unique_ptr<TUndoDatas> action = RestoreDefaultPlacement(*document);
    ASSERT_EQ(action->Count(), 1);
    EXPECT_EQ(dynamic_cast<TRectUndoData &>(*action->Item(0)).FrameIndex, 1);
    EXPECT_EQ(set[1].Object->GetDesignRect(), document->Paper.NormalFrame(1));
    EXPECT_NE(set[0].Object->GetDesignRect(), document->Paper.NormalFrame(0));

    document->Selection.clear();
    document->PrimaryIndex = -1;
    action = RestoreDefaultPlacement(*document);
    ASSERT_EQ(action->Count(), 9);
    for (int i = 0; i < 9; ++i) {
        auto &entry = dynamic_cast<TRectUndoData &>(*action->Item(i));
        EXPECT_EQ(entry.FrameIndex, i);
        EXPECT_EQ(entry.ZIndex, document->ZIndexOf(set[i].Object));
    }
    // With no selection, all nine frames are restored. The barcode keeps its size and is centred
    // in frame 3's rectangle at (30, 60).
    EXPECT_EQ(barcode->GetDesignRect().Left, 30 + (200 - width) / 2);
    EXPECT_EQ(barcode->GetDesignRect().Top, 60 + (40 - height) / 2);

    document->Selection = {0}; // only a free object: no frame is concerned, the action is still made
    document->PrimaryIndex = 0;
    action = RestoreDefaultPlacement(*document);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Count(), 0);
}

TEST_F(ArrangeCommandsTest, TheSenderToggleTakesTheSenderFramesOutAndBackInSetOrder)
{
    const QList<TFrame> &set = document->frames().Current();
    // Set entries 4 to 8 are the sender frames. Hiding entry 8 leaves four of them to show.
    for (int i = 4; i < 9; ++i)
        set[i].Object->setVisible(i != 8);
    document->PrintTarget = 1;
    document->Selection = {1};
    document->PrimaryIndex = 0;

    // Showing inserts the four visible sender frames at z 0 to 3 in set order, each entry carrying
    // stored stream bytes. It switches PrintTarget from 1 to 0 and clears the selection.
    std::unique_ptr<TUndoDatas> shown = ToggleSender(*document, true);
    EXPECT_EQ(shown->Kind, 0);
    EXPECT_EQ(document->PrintTarget, 0);
    ASSERT_EQ(shown->Count(), 4);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(document->ZOrder[j], set[4 + j].Object) << j;
        auto &entry = dynamic_cast<TDrawRectUndoData &>(*shown->Item(j));
        EXPECT_EQ(entry.ZIndex, j);
        EXPECT_EQ(entry.KindListIndex, 4 + j);
        EXPECT_FALSE(entry.Streams[1].Bytes.isEmpty());
    }
    EXPECT_TRUE(document->Selection.isEmpty());
    EXPECT_EQ(shown->SelectionCount(0), 0);

    // Hiding removes the same four objects again, leaving seven, and restores PrintTarget to 1.
    // The objects keep their visible flag.
    std::unique_ptr<TUndoDatas> hidden = ToggleSender(*document, false);
    EXPECT_EQ(hidden->Kind, 1);
    EXPECT_EQ(document->PrintTarget, 1);
    EXPECT_EQ(hidden->Count(), 4);
    EXPECT_EQ(document->ZOrder.size(), 7);
    EXPECT_TRUE(set[4].Object->visible()); // the frames keep their data
    // Hidden again: an empty action, still made.
    EXPECT_EQ(ToggleSender(*document, false)->Count(), 0);
}

} // namespace
