/*
 * Checks ApplyPaperChange, which runs after document.Paper already holds the new paper and is
 * given the old one. When free objects exist and the size changed, it asks once through the
 * callback: yes scales them, no pulls back only those past the new edges. The frames take the new
 * paper's default rectangles, and the normal frames are stacked on top by print target. The
 * barcode is fitted, and pixel size and the global font scale follow the new paper.
 * PrintTargetForPaper is checked on its own at the end.
 */
#include "designers/model/PaperChange.h"

#include "DocumentSamples.h"
#include "designers/model/DocumentObjects.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/FontHeights.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

namespace {

// A paper of the kind and size with default rectangles that differ per frame.
TPaperFormat ChangePaper(PaperKind kind, qint32 width, qint32 height, int normal, int split)
{
    TPaperFormat paper;
    paper.SetKind(kind);
    paper.SetWidth(TenthMm(width));
    paper.SetHeight(TenthMm(height));
    paper.SetDirection(0);
    paper.SetNormalFrameCount(normal);
    paper.SetSplitFrameCount(split);
    // Frame i gets a 60 × 30 rectangle moved by (3i, 5i), so no two defaults match; i = 2 gives
    // {7, 12, 67, 42}. Split frames are 50 × 20 moved by (2i, 4i).
    for (int i = 0; i < normal; ++i)
        paper.SetNormalFrame(i, {3 * i + 1, 5 * i + 2, 3 * i + 61, 5 * i + 32});
    for (int i = 0; i < split; ++i)
        paper.SetSplitFrame(i, {2 * i + 4, 4 * i + 6, 2 * i + 54, 4 * i + 26});
    return paper;
}

class PaperChangeTest : public ::testing::Test
{
protected:
    // FontScaleLength is global, and each change rewrites it.
    void TearDown() override { FontScaleLength = savedScale; }

    // Changes document's paper from old to paper, answering the question with answer; counts questions.
    void Change(TDesignDocument &document, const TPaperFormat &old, const TPaperFormat &paper, bool answer)
    {
        // The new paper has to be in place before the call, since only the old one is passed in.
        document.Paper = paper;
        ApplyPaperChange(document, old, [&] {
            ++questions;
            return answer;
        });
        // The guard set for the change must be cleared again when it returns.
        EXPECT_FALSE(document.LoadingGuard);
    }

    TestFolders folders;
    ProgramStateGuard guard{folders};
    qint32 savedScale = FontScaleLength;
    int questions = 0;
};

TEST_F(PaperChangeTest, AnsweredYesScalesTheFreeObjectsAndTheFramesTakeTheDefaults)
{
    auto document = SampleDocument(DesignerKind::Address, true);
    AddFreeObjects(*document, 1);
    document->Words.front()->SetDesignRect({101, 40, 201, 91});
    document->Selection = {0, 2};
    document->PrimaryIndex = 1;
    const TPaperFormat old = ChangePaper(PaperPostcard, 1000, 1480, 9, 21);
    const TPaperFormat half = ChangePaper(PaperEnvelope, 500, 740, 9, 21);

    Change(*document, old, half, true);
    EXPECT_EQ(questions, 1);
    // Halving the paper halves the free text with halves rounded up: {101, 40, 201, 91} becomes
    // {51, 20, 101, 46}. The pixels 378 × 559 likewise become 189 × 280.
    EXPECT_EQ(document->Words.front()->GetDesignRect(), (DesignRectangle{51, 20, 101, 46}));
    EXPECT_EQ(document->PaperPixelWidth, 189);
    EXPECT_EQ(document->PaperPixelHeight, 280);
    // Font scale 740 is the new postcard height.
    EXPECT_EQ(FontScaleLength, 740);
    EXPECT_FALSE(document->frames().currentIsSplit());
    EXPECT_FALSE(document->SplitLayout);
    // The selection and primary are cleared, since the frames they pointed at were replaced.
    EXPECT_TRUE(document->Selection.isEmpty());
    EXPECT_EQ(document->PrimaryIndex, -1);
    // The barcodes (normal 3, split 8) keep their size: only their top-left is the default's.
    for (const bool split : {false, true})
        for (int i = 0; i < (split ? 21 : 9); ++i) {
            const DesignRectangle placed = document->frames().Set(split)[i].Object->GetDesignRect();
            const DesignRectangle expected = split ? half.SplitFrame(i) : half.NormalFrame(i);
            EXPECT_EQ(placed.Left, expected.Left) << split << " " << i;
            EXPECT_EQ(placed.Top, expected.Top) << split << " " << i;
            if (i != (split ? 8 : 3)) {
                EXPECT_EQ(placed, expected) << split << " " << i;
            }
        }
    // No split frame stays in the drawing order.
    for (const TFrame &frame : document->frames().Split())
        EXPECT_LT(document->ZIndexOf(frame.Object), 0);
}

// Answering no leaves objects inside the new 189 × 280 paper as they are. Objects past it are
// moved back, keeping their size.
TEST_F(PaperChangeTest, AnsweredNoMovesOnlyTheObjectsBeyondThePaperBack)
{
    auto document = SampleDocument(DesignerKind::Address);
    AddFreeObjects(*document, 2);
    const TPaperFormat old = ChangePaper(PaperPostcard, 1000, 1480, 9, 21);
    const TPaperFormat half = ChangePaper(PaperPostcard, 500, 740, 9, 21);
    document->Words[0]->SetDesignRect({10, 20, 60, 50});     // inside
    document->Words[1]->SetDesignRect({170, 260, 230, 300}); // beyond 189 × 280
    document->Figures[0]->SetDesignRect({-5, 10, 295, 40});  // wider than the new paper

    Change(*document, old, half, false);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(document->Words[0]->GetDesignRect(), (DesignRectangle{10, 20, 60, 50}));
    // {170, 260, 230, 300} is 60 × 40, so moved to the far corner it ends at 189 and 280, giving
    // {129, 240, 189, 280}.
    EXPECT_EQ(document->Words[1]->GetDesignRect(), (DesignRectangle{129, 240, 189, 280}));
    // At 300 it is wider than the paper, so only its left edge is moved, to 0.
    EXPECT_EQ(document->Figures[0]->GetDesignRect(), (DesignRectangle{0, 10, 300, 40}));
}

// A document with only frames, and a new paper of the same size, both go through without a
// question. The free text then keeps its rectangle even though the frame counts differ.
TEST_F(PaperChangeTest, NoQuestionWithoutFreeObjectsOrWithTheSameSize)
{
    const TPaperFormat old = ChangePaper(PaperPostcard, 1000, 1480, 9, 21);
    auto plain = SampleDocument(DesignerKind::Address);
    Change(*plain, old, ChangePaper(PaperPostcard, 500, 740, 9, 21), true);
    auto sameSize = SampleDocument(DesignerKind::Address);
    AddFreeObjects(*sameSize, 1);
    const DesignRectangle kept = sameSize->Words.front()->GetDesignRect();
    Change(*sameSize, old, ChangePaper(PaperEnvelope, 1000, 1480, 4, 4), true);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(sameSize->Words.front()->GetDesignRect(), kept);
}

// Print target 0 stacks all nine normal frames, 1 stacks frames 0 to 3, and 2 stacks frames 4 to
// 8. Each stack runs in reverse set order with hidden frames left out. The four remaining z-order
// entries are the objects that are not normal frames.
TEST_F(PaperChangeTest, TheNormalFramesGoOnTopInTheirOrderByPrintTarget)
{
    struct Case
    {
        quint8 printTarget;
        bool barcodeShown;
        bool secondContactShown;
        QList<int> top; // set indexes from z-order 0 down
    } cases[] = {
        {0, true, true, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {0, false, false, {7, 6, 5, 4, 2, 1, 0}},
        {1, true, true, {3, 2, 1, 0}},
        {2, true, true, {8, 7, 6, 5, 4}},
    };
    for (const Case &c : cases) {
        auto document = SampleDocument(DesignerKind::Address);
        AddFreeObjects(*document, 1);
        document->PrintTarget = c.printTarget;
        const QList<TFrame> &set = document->frames().Normal();
        set[3].Object->setVisible(c.barcodeShown);
        set[7].Object->setVisible(true);
        set[8].Object->setVisible(c.secondContactShown);
        const TPaperFormat paper = ChangePaper(PaperEnvelope, 1000, 1480, 9, 21);
        Change(*document, paper, paper, true);
        QList<int> top;
        for (const TDrawRect *object : document->ZOrder)
            if (KindListIndex(*document, object) >= 0 && !IsFreeObjectKind(int(object->GetKind())))
                top.append(KindListIndex(*document, object));
        EXPECT_EQ(top, c.top) << int(c.printTarget);
        EXPECT_EQ(document->ZOrder.size(), c.top.size() + 4) << int(c.printTarget);
        for (int i = 0; i < c.top.size(); ++i)
            EXPECT_EQ(document->ZOrder[i], set[c.top[i]].Object) << int(c.printTarget) << " " << i;
    }
}

// A barcode larger than the fit size 1 is shrunk to it, and a smaller one keeps its size. A
// barcode that does not fit, or an address document printing the sender only, hides it. A card
// sheet leaves it as it was.
TEST_F(PaperChangeTest, TheBarcodeFitsTheNewPaper)
{
    struct Case
    {
        const char *name;
        DesignerKind kind;
        PaperKind paperKind;
        quint8 printTarget;
        bool doesNotFit;
        quint8 sizeBefore;
        bool shownAfter;
        quint8 sizeAfter;
    } cases[] = {
        {"larger than the fit", DesignerKind::Address, PaperEnvelope, 1, false, 3, true, 1},
        {"smaller than the fit", DesignerKind::Address, PaperEnvelope, 1, false, 0, true, 0},
        {"sender only", DesignerKind::Address, PaperEnvelope, 2, false, 0, false, 0},
        {"does not fit", DesignerKind::Address, PaperEnvelope, 1, true, 0, false, 0},
        {"label sheet", DesignerKind::Label, PaperLabelSheet, 0, false, 3, true, 1},
        {"label sheet, does not fit", DesignerKind::Label, PaperLabelSheet, 0, true, 3, false, 3},
        {"card sheet: left alone", DesignerKind::Label, PaperCardSheet, 0, true, 3, true, 3},
    };
    for (const Case &c : cases) {
        auto document = SampleDocument(c.kind);
        document->PrintTarget = c.printTarget;
        document->BarcodeDoesNotFit = c.doesNotFit;
        document->BarcodeFitSize = 1;
        TBarcodeRect *barcode = document->frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
        barcode->setVisible(true);
        barcode->SetSizeIndex(c.sizeBefore);
        const TPaperFormat paper = ChangePaper(c.paperKind, 1000, 1480, 9, 21);
        Change(*document, paper, paper, true);
        EXPECT_EQ(barcode->visible(), c.shownAfter) << c.name;
        EXPECT_EQ(barcode->sizeIndex(), c.sizeAfter) << c.name;
    }
}

// 910 × 550 gives 910 / 2 × 3 = 1365. Hidden line set[4] stays out of the z-order. The barcode
// set[7] goes on top only on a label sheet, and is horizontal on both kinds.
TEST_F(PaperChangeTest, TheLabelDesignerPlacesItsLinesAndTheBarcodeOnlyOnLabelSheets)
{
    for (const PaperKind kind : {PaperLabelSheet, PaperCardSheet}) {
        auto document = SampleDocument(DesignerKind::Label);
        document->WritingDirection = true;
        const QList<TFrame> &set = document->frames().Normal();
        for (int i = 3; i < 8; ++i)
            set[i].Object->setVisible(i != 4); // lines 1, 3, 4 and the barcode shown
        const TPaperFormat card = ChangePaper(kind, 910, 550, 8, 13);
        Change(*document, card, card, true);
        EXPECT_EQ(FontScaleLength, 1365);
        QList<TDrawRect *> expected = {set[6].Object, set[5].Object, set[3].Object,
                                       set[2].Object, set[1].Object, set[0].Object};
        if (kind == PaperLabelSheet)
            expected.prepend(set[7].Object);
        EXPECT_EQ(document->ZOrder, expected) << int(kind);
        EXPECT_TRUE(dynamic_cast<TBarcodeRect &>(*set[7].Object).horizontal());
    }
}

// Envelopes give 2 with the sender and 1 without, whatever their frame count. A postcard gives 1
// with four frames and the sender, and 0 with nine frames and no sender.
TEST(PaperChange, PrintTargetByPaperAndSenderChoice)
{
    struct Case
    {
        PaperKind kind;
        int normalFrames;
        bool sender;
        quint8 expected;
    } cases[] = {
        {PaperPostcard, 4, true, 1},  {PaperPostcard, 9, false, 0}, {PaperEnvelope, 9, true, 2},
        {PaperEnvelope, 9, false, 1}, {PaperEnvelope, 4, true, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintTargetForPaper(ChangePaper(c.kind, 1000, 1480, c.normalFrames, 0), c.sender), c.expected)
            << int(c.kind) << " " << c.normalFrames << " " << c.sender;
}

} // namespace
