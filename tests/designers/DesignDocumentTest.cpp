/*
 * Checks how ApplyDetailToFrames copies the size levels, name ratios and vertical-numeral flag
 * held in a document's Detail onto the frame objects of both the normal and the split frame set,
 * and how ClearLayout empties a document. Each test builds a TDesignDocument for a designer kind,
 * calls CreateFrames so the two frame sets exist, writes Detail fields by offset and reads the
 * frames back. LevelOf and LevelTables together give the expected level at every frame position,
 * and FieldOffset turns a table letter into the Detail offset that feeds it.
 */
#include "designers/model/DesignDocument.h"

#include "DocumentSamples.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/NameRect.h"

#include <gtest/gtest.h>

namespace {

// The size level a frame holds; 0 for frames without one.
int LevelOf(const TDrawRect *frame)
{
    if (auto *address = dynamic_cast<const TAddressRect *>(frame))
        return address->sizeLevel();
    if (auto *name = dynamic_cast<const TNameRect *>(frame))
        return name->sizeLevel();
    if (auto *corp = dynamic_cast<const TCorpRect *>(frame))
        return corp->sizeLevel();
    if (auto *addition = dynamic_cast<const TAdditionRect *>(frame))
        return addition->sizeLevel();
    return 0;
}

// The detail field each frame's level comes from, by set position ('-' none): A address, N name,
// D additional lines, a/n/d the sender's.
struct LevelTable
{
    // Each string must be exactly as long as its frame set, which the test asserts before
    // comparing positions.
    DesignerKind kind;
    const char *normal;
    const char *split;
} const LevelTables[] = {
    {DesignerKind::Address, "-AN--andd", "-AAANNNN--aaannnndddd"},
    {DesignerKind::Label, "-ANDDDD-", "-AAANNNNDDDD-"},
    {DesignerKind::Card, "-ANDDDD", "-AAANNNNDDDD"},
};

// Maps a table letter to its Detail offset. Any letter not listed, which covers 'd', falls to the
// sender's additional lines. '-' is never passed.
int FieldOffset(char field)
{
    switch (field) {
    case 'A':
        return TLayoutDetail::AddressSizeLevelAt;
    case 'N':
        return TLayoutDetail::NameSizeLevelAt;
    case 'D':
        return TLayoutDetail::AdditionSizeLevelAt;
    case 'a':
        return TLayoutDetail::SenderAddressSizeLevelAt;
    case 'n':
        return TLayoutDetail::SenderNameSizeLevelAt;
    default:
        return TLayoutDetail::SenderAdditionSizeLevelAt;
    }
}

TEST(ApplyDetailToFrames, EachSizeLevelReachesExactlyTheFramesOfItsField)
{
    // Five levels for six fields: two assignments, so that every field differs from every other in one.
    const int assignments[2][6] = {{1, 2, 3, 4, 5, 1}, {5, 4, 1, 2, 3, 2}};
    const char fields[] = "ANDand";
    for (const LevelTable &table : LevelTables)
        for (const auto &levels : assignments) {
            TDesignDocument document(table.kind);
            document.CreateFrames();
            for (int f = 0; f < 6; ++f)
                document.Detail.SetInt32At(FieldOffset(fields[f]), levels[f]);
            ApplyDetailToFrames(document);
            // One ApplyDetailToFrames call has to fill both sets.
            for (const bool split : {false, true}) {
                const char *expected = split ? table.split : table.normal;
                const QList<TFrame> &set = document.frames().Set(split);
                ASSERT_EQ(qsizetype(strlen(expected)), set.size());
                for (int i = 0; i < set.size(); ++i) {
                    const char field = expected[i];
                    // A letter's position in "ANDand" picks its level. For example, 'D' is at
                    // index 2, so with the first assignment it expects 3.
                    const int want = field == '-' ? 0 : levels[strchr(fields, field) - fields];
                    EXPECT_EQ(LevelOf(set[i].Object), want)
                        << int(table.kind) << " split " << split << " frame " << i << " levels " << levels[0];
                }
            }
        }
}

TEST(ApplyDetailToFrames, RatiosGoToTheNormalNamesAndNumeralsToEveryAddressFrame)
{
    for (const LevelTable &table : LevelTables) {
        TDesignDocument document(table.kind);
        document.CreateFrames();
        // Ratio indices 0, 1 and 2 give 1.0, 0.9 and 0.8 on the normal names and 0.7, 0.6 and 0.5
        // on the split ones.
        document.Detail.SetInt32At(TLayoutDetail::CorpRatioIndexAt, 0);
        document.Detail.SetInt32At(TLayoutDetail::DptmntRatioIndexAt, 1);
        document.Detail.SetInt32At(TLayoutDetail::PostRatioIndexAt, 2);
        document.Detail.SetByteAt(TLayoutDetail::VerticalNumeralsAt, 1);
        document.Detail.SetInt32At(TLayoutDetail::AddressSizeLevelAt, 5);
        ApplyDetailToFrames(document);
        int names = 0, addresses = 0;
        for (const bool split : {false, true})
            for (const TFrame &frame : document.frames().Set(split)) {
                if (auto *name = dynamic_cast<TNameRect *>(frame.Object)) {
                    EXPECT_DOUBLE_EQ(name->companyRatio(), split ? 0.7 : 1.0);
                    EXPECT_DOUBLE_EQ(name->departmentRatio(), split ? 0.6 : 0.9);
                    EXPECT_DOUBLE_EQ(name->postRatio(), split ? 0.5 : 0.8);
                    ++names;
                }
                if (auto *address = dynamic_cast<TAddressRect *>(frame.Object)) {
                    EXPECT_TRUE(address->verticalNumerals());
                    ++addresses;
                }
            }
        // The counts cover both sets together. The address designer has twice as many name and
        // address frames as the other kinds.
        EXPECT_EQ(names, table.kind == DesignerKind::Address ? 4 : 2);
        EXPECT_EQ(addresses, table.kind == DesignerKind::Address ? 8 : 4);
        // The font sizes follow the levels just set.
        auto *recipientAddress = document.frames().FindAs<TAddressRect>(false, {TFrameRole::Address});
        // Level 5 also sets the recipient address font height, which is computed with
        // LeveledFontHeight.
        EXPECT_EQ(recipientAddress->fontHeight(), LeveledFontHeight(fhRecipientAddress, 5));
    }
}

TEST(ClearLayout, EmptiesTheDocumentAndLeavesPaperAndPathAlone)
{
    for (const DesignerKind kind : {DesignerKind::Address, DesignerKind::Label, DesignerKind::Card}) {
        auto document = SampleDocument(kind, true);
        AddFreeObjects(*document, 2);
        // Paper index and file path are given values here only so the test can see that they are
        // left as they were.
        document->PaperIndex = -7;
        document->FilePath = QStringLiteral("/tmp/x.gpl");
        document->Selection = {0, 1};
        document->PrimaryIndex = 1;
        document->ZoomRatio = 1.5;
        document->Detail.SetByteAt(TLayoutDetail::VerticalNumeralsAt, 1);
        ApplyDetailToFrames(*document);
        for (const bool split : {false, true})
            for (const TFrame &frame : document->frames().Set(split)) {
                // Only additional lines and barcodes are made visible before clearing, so the
                // visibility rules checked afterwards show a change.
                frame.Object->setVisible(frame.Slot.Role == TFrameRole::Addition ||
                                         frame.Slot.Role == TFrameRole::Barcode);
                if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
                    line->SetItemKind(15);
                    line->SetHead(QStringLiteral("ＴＥＬ"));
                    line->SetValue(QStringLiteral("０３"));
                }
            }

        ClearLayout(*document);

        EXPECT_TRUE(document->ZOrder.isEmpty());
        EXPECT_TRUE(document->Selection.isEmpty());
        EXPECT_EQ(document->PrimaryIndex, -1);
        EXPECT_EQ(document->ZoomRatio, 0);
        EXPECT_TRUE(document->Illusts.empty() && document->Words.empty() && document->Figures.empty() &&
                    document->QRCodes.empty());
        EXPECT_EQ(document->Detail, TLayoutDetail());
        EXPECT_EQ(document->PaperIndex, -7);
        EXPECT_EQ(document->FilePath, QStringLiteral("/tmp/x.gpl"));
        for (const bool split : {false, true})
            for (const TFrame &frame : document->frames().Set(split)) {
                const bool address = kind == DesignerKind::Address;
                // After clearing, a frame is visible only in the split set. Additional lines stay
                // visible only for the address designer, and barcodes are always hidden.
                bool visible = split;
                if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
                    EXPECT_TRUE(line->head().isEmpty() && line->value().isEmpty());
                    // Head and value are emptied for every additional line, but the item kind 15
                    // is kept only by the address designer.
                    EXPECT_EQ(line->itemKind(), address ? 15 : 0);
                    visible = address && split;
                }
                if (frame.Slot.Role == TFrameRole::Barcode)
                    visible = false;
                EXPECT_EQ(frame.Object->visible(), visible) << int(kind) << " " << split << " " << int(frame.Slot.Role);
                if (auto *addressFrame = dynamic_cast<TAddressRect *>(frame.Object)) {
                    EXPECT_FALSE(addressFrame->verticalNumerals());
                }
            }
    }
}

} // namespace
