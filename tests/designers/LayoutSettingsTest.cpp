/*
 * Tests TakeDetailPart, which copies chosen byte ranges of a TLayoutDetail block from a scratch
 * block into a target, and StepRow, which maps a list step and the current row to the row to
 * select. Different byte patterns in the two blocks make every copied byte show.
 */
#include "designers/model/LayoutSettings.h"

#include "drawing/model/LayoutDetail.h"

#include <gtest/gtest.h>

namespace {

// Two blocks whose bytes differ everywhere.
TLayoutDetail DetailOfPattern(int seed)
{
    TLayoutDetail detail;
    for (int i = 0; i < TLayoutDetail::Size; ++i)
        detail.SetByteAt(i, uint8_t(seed + 7 * i));
    return detail;
}

// Half-open range: from is included and to is excluded.
bool OffsetInRange(int offset, int from, int to)
{
    return offset >= from && offset < to;
}

TEST(TakeDetailPart, OnlyTheDialogsFieldsAreTakenAndTheLabelKeepsItsSenderLevels)
{
    using D = TLayoutDetail;
    for (const DesignerKind kind : {DesignerKind::Address, DesignerKind::Label, DesignerKind::Card}) {
        SCOPED_TRACE(int(kind));
        const TLayoutDetail before = DetailOfPattern(1);
        const TLayoutDetail scratch = DetailOfPattern(100);
        TLayoutDetail detail = before;
        TakeDetailPart(detail, scratch, kind);
        for (int offset = 0; offset < D::Size; ++offset) {
            // Bytes from the address size level up to Reserved98, and from the company break to
            // the end, are taken. For Label and Card the sender levels inside the first range keep
            // their old bytes.
            const bool senderLevel = OffsetInRange(offset, D::SenderAddressSizeLevelAt, D::CorpRatioIndexAt);
            const bool taken = (OffsetInRange(offset, D::AddressSizeLevelAt, D::Reserved98At) ||
                                OffsetInRange(offset, D::CompanyBreakAt, D::DetailEnd)) &&
                               (kind == DesignerKind::Address || !senderLevel);
            EXPECT_EQ(detail.ByteAt(offset), (taken ? scratch : before).ByteAt(offset)) << "byte " << offset;
        }
    }
}

// Rows are 0-based. From no selection (-1), Prior gives -2 and Next gives 0, and Last on an empty
// list gives -1.
TEST(Stepping, RowAskedOfTheListByStepAndCurrentRow)
{
    struct Case
    {
        TStep step;
        int selected;
        int count;
        int row;
    } const cases[] = {
        {TStep::First, 7, 12, 0},   {TStep::Prior, 5, 12, 4}, {TStep::Next, 5, 12, 6},  {TStep::Last, 0, 12, 11},
        {TStep::Prior, -1, 12, -2}, {TStep::Next, -1, 12, 0}, {TStep::Last, -1, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StepRow(c.step, c.selected, c.count), c.row) << int(c.step) << " from " << c.selected;
}

} // namespace
