#include "designers/model/LayoutSettings.h"

#include "designers/model/DesignDocument.h"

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
            const bool senderLevel = OffsetInRange(offset, D::SenderAddressSizeLevelAt, D::CorpRatioIndexAt);
            const bool taken = (OffsetInRange(offset, D::AddressSizeLevelAt, D::Reserved98At) ||
                                OffsetInRange(offset, D::CompanyBreakAt, D::DetailEnd)) &&
                               (kind == DesignerKind::Address || !senderLevel);
            EXPECT_EQ(detail.ByteAt(offset), (taken ? scratch : before).ByteAt(offset)) << "byte " << offset;
        }
    }
}

TEST(GridCells, PitchByLevelAndWholeCellsOfTheSurface)
{
    struct Case
    {
        int level;
        QSize surface;
        TGridCells cells;
    } const cases[] = {
        {0, {378, 559}, {0, 0, 0}},    {1, {378, 559}, {15, 25, 37}}, {2, {378, 559}, {25, 15, 22}},
        {3, {378, 559}, {35, 10, 15}}, {3, {34, 35}, {35, 0, 1}},     {4, {378, 559}, {0, 0, 0}},
        {-1, {378, 559}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GridCells(c.level, c.surface), c.cells);
        EXPECT_EQ(GridPitch(c.level), c.cells.Pitch);
    }
}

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

TEST(Stepping, AvailableByRowOnAnOpenLayoutTakingCustomers)
{
    TDesignDocument document(DesignerKind::Address);
    document.DocumentOpen = true;
    document.Paper.SetNormalFrameCount(5);
    // First, Prior, Next, Last.
    struct Case
    {
        int selected;
        int count;
        const char *enabled;
    } const cases[] = {
        {0, 12, "--XX"}, {5, 12, "XXXX"}, {11, 12, "XX--"}, {-1, 12, "--XX"}, {0, 1, "----"}, {-1, 0, "----"},
    };
    for (const Case &c : cases) {
        QString enabled;
        for (const TStep step : {TStep::First, TStep::Prior, TStep::Next, TStep::Last})
            enabled += StepEnabled(step, document, c.selected, c.count) ? u'X' : u'-';
        EXPECT_EQ(enabled, QString::fromLatin1(c.enabled)) << c.selected << " of " << c.count;
    }
}

TEST(Stepping, OnlyLayoutsThatShowCustomersStep)
{
    struct Case
    {
        DesignerKind kind;
        bool open;
        quint8 printTarget;
        quint8 dataSource;
        int normalFrames;
        bool takes;
    } const cases[] = {
        {DesignerKind::Address, true, 0, 1, 3, true},  {DesignerKind::Address, true, 1, 1, 5, true},
        {DesignerKind::Address, true, 1, 1, 4, false}, {DesignerKind::Address, true, 2, 1, 5, false},
        {DesignerKind::Label, true, 0, 1, 1, true},    {DesignerKind::Label, true, 0, 2, 1, false},
        {DesignerKind::Card, true, 0, 1, 1, true},     {DesignerKind::Address, false, 0, 1, 5, false},
    };
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.DocumentOpen = c.open;
        document.PrintTarget = c.printTarget;
        document.DataSource = c.dataSource;
        document.Paper.SetNormalFrameCount(c.normalFrames);
        SCOPED_TRACE(testing::Message() << int(c.kind) << " target " << int(c.printTarget) << " source "
                                        << int(c.dataSource) << " frames " << c.normalFrames);
        if (c.open) {
            EXPECT_EQ(TakesCustomerData(document), c.takes);
        }
        for (const TStep step : {TStep::First, TStep::Prior, TStep::Next, TStep::Last})
            EXPECT_EQ(StepEnabled(step, document, 5, 12), c.takes);
    }
}

} // namespace
