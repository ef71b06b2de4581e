/*
 * Tests the functions that keep a design document's placed frames, its ZOrder list, in step with
 * each frame's visible flag. They also keep Selection (indices into ZOrder) and PrimaryIndex (an
 * index into Selection) pointing at the same objects. BringSplitFramesIntoLine removes placed
 * hidden split frames and places shown unplaced ones on top; in the Address designer, PrintTarget
 * decides which frames it handles. ApplyBarcodeSetting and ApplyAdditionSetting change one frame
 * and record an undo entry in a TUndoDatas, and ShowHideDataFrame places or removes a single data
 * frame. Each test builds a sample document, arranges frames and selection by hand, makes one call
 * and checks ZOrder, Selection and PrimaryIndex.
 */
#include "designers/model/FrameVisibility.h"

#include "DocumentSamples.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/UndoList.h"

#include <gtest/gtest.h>

namespace {

// The split address set: 0 postal code, 1-3 address lines, 4 company, 5 department, 6 post, 7 name,
// 8 barcode, then the sender's from 9 (14 its department).
constexpr int SplitDepartment = 5;
// 14 is 9 + 5: the sender's department sits at the same offset from 9 as the recipient's does from
// 0.
constexpr int SplitSenderDepartment = 14;

TDrawRect *SplitFrame(const TDesignDocument &document, int index)
{
    return document.frames().Split()[index].Object;
}

// Every split frame shown exactly when it is placed.
void SplitFramesInLine(TDesignDocument &document)
{
    // ZIndexOf gives a negative index for an object not in ZOrder, so every unplaced split frame
    // ends up hidden.
    for (const TFrame &frame : document.frames().Split())
        frame.Object->setVisible(document.ZIndexOf(frame.Object) >= 0);
}

TEST(BringSplitFramesIntoLine, HiddenFramesLeaveShownFramesComeOnTopByPrintTarget)
{
    struct Case
    {
        quint8 target;
        bool recipientMoves;
        bool senderMoves;
    } const cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.target));
        auto document = SampleDocument(DesignerKind::Address, true);
        document->PrintTarget = c.target;
        // A newly placed frame is expected to take this ratio, checked below as 0.5.
        document->ZoomRatio = 0.5;
        SplitFramesInLine(*document);
        TDrawRect *department = SplitFrame(*document, SplitDepartment);
        TDrawRect *senderDepartment = SplitFrame(*document, SplitSenderDepartment);
        TDrawRect *address = SplitFrame(*document, 1);
        // The department is placed while visible and then hidden, which leaves a placed hidden
        // frame. The sender's department is shown but not placed, the opposite mismatch.
        document->ZOrder.append(department);
        department->setVisible(true);
        // Selected: the address line, the department (primary), the top object.
        document->Selection = {document->ZIndexOf(address), document->ZIndexOf(department), 0};
        // PrimaryIndex counts within Selection, so 1 names the department entry.
        document->PrimaryIndex = 1;
        department->setVisible(false);
        senderDepartment->setVisible(true);

        EXPECT_EQ(BringSplitFramesIntoLine(*document), c.recipientMoves || c.senderMoves);
        EXPECT_EQ(document->ZIndexOf(department) < 0, c.recipientMoves);
        EXPECT_EQ(document->ZIndexOf(senderDepartment), c.senderMoves ? 0 : -1);
        if (c.senderMoves) {
            EXPECT_DOUBLE_EQ(senderDepartment->ratio(), 0.5);
        }
        // The selection stays on the same objects; a removed primary leaves none.
        QList<TDrawRect *> selected;
        for (const qint32 z : document->Selection)
            selected.append(document->ZOrder[z]);
        // Placing the sender's department at z 0 shifts every existing z index up by one, so the
        // old top object is then ZOrder[1].
        TDrawRect *top = c.senderMoves ? document->ZOrder[1] : document->ZOrder[0];
        EXPECT_EQ(selected, c.recipientMoves ? (QList<TDrawRect *>{address, top})
                                             : (QList<TDrawRect *>{address, department, top}));
        // Removing the primary's object drops its entry from Selection and resets PrimaryIndex to
        // -1 rather than choosing another entry.
        EXPECT_EQ(document->PrimaryIndex, c.recipientMoves ? -1 : 1);
        // A second run finds everything in line.
        EXPECT_FALSE(BringSplitFramesIntoLine(*document));
    }
}

// In the Label designer PrintTarget is not consulted. The second-to-last split frame, the last
// addition line before the barcode, is shown while unplaced and must end up at z 0.
TEST(BringSplitFramesIntoLine, TheLabelDesignerTakesEveryFrame)
{
    auto document = SampleDocument(DesignerKind::Label, true);
    document->PrintTarget = 1; // not looked at
    SplitFramesInLine(*document);
    const QList<TFrame> &set = document->frames().Split();
    TDrawRect *lastLine = set[set.size() - 2].Object;
    lastLine->setVisible(true);
    ASSERT_LT(document->ZIndexOf(lastLine), 0);
    EXPECT_TRUE(BringSplitFramesIntoLine(*document));
    EXPECT_EQ(document->ZIndexOf(lastLine), 0);
}

// One row per barcode case: the state before, the requested shown flag and size index, the
// expected return value, the z index in the undo entry, and the selection afterwards.
struct BarcodeCase
{
    const char *name;
    bool visibleBefore;
    int sizeBefore;
    bool shown;
    int size;
    int selectedBefore; // where the barcode stands in the selection (-1 not selected)
    qint32 primaryBefore;
    bool changed;
    qint32 recordedZ;  // -2: nothing recorded
    int selectionSize; // after
    qint32 primaryAfter;
};

TEST(ApplyBarcodeSetting, ShownHiddenResizedOrLeftAlone)
{
    // Hiding removes the barcode from ZOrder and its entry from Selection, recording its old z 1.
    // PrimaryIndex drops by one when the removed entry came before it ({1, 0} with primary 1
    // becomes 0) and becomes -1 when the barcode was the primary. Showing an unplaced barcode puts
    // it at z 0 as the only selection. A resize alone records z 1.
    const BarcodeCase cases[] = {
        {"unchanged", true, 1, true, 1, 1, 0, false, -2, 2, 0},
        {"resized", true, 1, true, 2, 1, 0, true, 1, 2, 0},
        {"shown", false, 1, true, 1, -1, 1, true, 0, 1, 0},
        {"hidden while primary", true, 1, false, 1, 1, 1, true, 1, 1, -1},
        {"hidden before the primary", true, 1, false, 1, 0, 1, true, 1, 1, 0},
        {"hidden after the primary", true, 1, false, 1, 1, 0, true, 1, 1, 0},
    };
    for (const BarcodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = SampleDocument(DesignerKind::Address);
        auto *barcode = document->frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
        barcode->setVisible(c.visibleBefore);
        barcode->SetSizeIndex(quint8(c.sizeBefore));
        // The sample document's top object, which every case must leave in ZOrder.
        TDrawRect *other = document->ZOrder[0];
        if (c.visibleBefore) {
            // The visible barcode goes to z 1, under that object. It is selected first ({1, 0}) or
            // second ({0, 1}) in Selection, so PrimaryIndex names either the barcode or the other
            // object.
            document->ZOrder.insert(1, barcode);
            document->Selection = c.selectedBefore == 0 ? QList<qint32>{1, 0} : QList<qint32>{0, 1};
        } else {
            document->Selection = {0, 1};
        }
        document->PrimaryIndex = c.primaryBefore;

        TUndoDatas action(2);
        TShownFrames shownFrames;
        EXPECT_EQ(ApplyBarcodeSetting(*document, action, *barcode, c.shown, c.size, shownFrames), c.changed);
        EXPECT_EQ(barcode->visible(), c.shown);
        EXPECT_EQ(barcode->sizeIndex(), c.size);
        EXPECT_EQ(document->ZIndexOf(barcode), c.shown ? (c.visibleBefore ? 1 : 0) : -1);
        // An unchanged setting records nothing; every other case records exactly one entry.
        ASSERT_EQ(action.Count(), c.recordedZ == -2 ? 0 : 1);
        if (action.Count() == 1) {
            auto *entry = static_cast<TDrawRectUndoData *>(action.Item(0));
            EXPECT_EQ(entry->ZIndex, c.recordedZ);
            EXPECT_EQ(entry->KindListIndex, 3); // its place in the normal set
            EXPECT_FALSE(entry->Streams[0].Bytes.isEmpty());
            EXPECT_FALSE(entry->Streams[1].Bytes.isEmpty());
        }
        EXPECT_EQ(document->Selection.size(), c.selectionSize);
        EXPECT_EQ(document->PrimaryIndex, c.primaryAfter);
        if (c.shown && !c.visibleBefore) {
            EXPECT_EQ(document->Selection, QList<qint32>{0});
        }
        // Whatever changed, each remaining selection index must still point into ZOrder.
        for (const qint32 z : document->Selection)
            EXPECT_TRUE(z >= 0 && z < document->ZOrder.size());
        EXPECT_GE(document->ZIndexOf(other), 0);
    }
}

// From a three-entry selection, the first frame shown replaces the selection with itself alone.
// The second goes to z 0, pushing the first to z 1, and joins as primary, giving Selection {1, 0}
// with PrimaryIndex 1. Hiding a never-placed frame leaves it out of ZOrder.
TEST(ShowHideDataFrame, TheFirstShownFrameReplacesTheSelectionTheNextJoinAsPrimary)
{
    auto document = SampleDocument(DesignerKind::Label);
    document->Selection = {0, 1, 2};
    document->PrimaryIndex = 2;
    const QList<TFrame> &set = document->frames().Normal();
    QList<TDrawRect *> lines;
    for (const TFrame &frame : set)
        if (frame.Slot.Role == TFrameRole::Addition)
            lines.append(frame.Object);
    TShownFrames shownFrames;
    ShowHideDataFrame(*document, *lines[0], true, false, shownFrames);
    ShowHideDataFrame(*document, *lines[1], true, false, shownFrames);
    ShowHideDataFrame(*document, *lines[2], false, false, shownFrames);
    EXPECT_EQ(document->ZOrder.mid(0, 2), (QList<TDrawRect *>{lines[1], lines[0]}));
    EXPECT_EQ(document->Selection, (QList<qint32>{1, 0}));
    EXPECT_EQ(document->PrimaryIndex, 1);
    EXPECT_LT(document->ZIndexOf(lines[2]), 0);
}

// A fixed-text line (code 0) counts a new text as a change, storing it as the value and clearing
// the head. For other codes the text is ignored, so only the shown flag or the code can change.
TEST(ApplyAdditionSetting, AFixedTextChangesByItsTextOtherItemsOnlyByFlagOrCode)
{
    struct Case
    {
        const char *name;
        int codeBefore;
        bool shown;
        int code;
        const char *text;
        bool changed;
    } const cases[] = {
        {"fixed text, same", 0, true, 0, "本日休業", false},
        {"fixed text, new text", 0, true, 0, "定休日", true},
        {"telephone, other text", 5, true, 5, "定休日", false},
        {"telephone to fixed text", 5, true, 0, "本日休業", true},
        {"hidden", 5, false, 5, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = SampleDocument(DesignerKind::Label);
        auto *line = document->frames().FindAs<TAdditionRect>(false, {TFrameRole::Addition, false, 1});
        // Each case starts from a shown, placed line that holds a head, a value and the case's
        // code.
        line->setVisible(true);
        line->SetItemKind(quint8(c.codeBefore));
        line->SetHead(QStringLiteral("見出し"));
        line->SetValue(QStringLiteral("本日休業"));
        document->ZOrder.prepend(line);

        TUndoDatas action(2);
        TShownFrames shownFrames;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ApplyAdditionSetting(*document, action, *line, c.shown, c.code, text, shownFrames), c.changed);
        // A change records exactly one undo entry; no change records none.
        EXPECT_EQ(action.Count(), c.changed ? 1 : 0);
        EXPECT_EQ(line->visible(), c.shown);
        EXPECT_EQ(line->itemKind(), c.code);
        if (c.changed && c.code == 0) {
            EXPECT_EQ(line->value(), text);
            EXPECT_TRUE(line->head().isEmpty());
        }
    }
}

} // namespace
