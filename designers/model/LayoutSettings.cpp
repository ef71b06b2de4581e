/*
 * Copies the layout-detail dialog's fields into a layout's detail block by their offsets, and maps
 * a customer-list step to a row. The offset tables split the fields by their width, 32-bit or
 * byte. SenderLevels names the 32-bit fields that only the address designer takes.
 */
#include "designers/model/LayoutSettings.h"

#include "drawing/model/LayoutDetail.h"

#include <array>

namespace {

using D = TLayoutDetail;

constexpr std::array<int, 3> SenderLevels{D::SenderAddressSizeLevelAt, D::SenderNameSizeLevelAt,
                                          D::SenderAdditionSizeLevelAt};

constexpr std::array<int, 9> DetailInt32Fields{
    D::AddressSizeLevelAt,       D::NameSizeLevelAt,       D::AdditionSizeLevelAt,
    D::SenderAddressSizeLevelAt, D::SenderNameSizeLevelAt, D::SenderAdditionSizeLevelAt,
    D::CorpRatioIndexAt,         D::DptmntRatioIndexAt,    D::PostRatioIndexAt,
};

constexpr std::array<int, 3> DetailByteFields{D::CharSpacingAt, D::NameAlignAt, D::CompanyBreakAt};

bool IsSenderLevel(int offset)
{
    for (const int sender : SenderLevels)
        if (sender == offset)
            return true;
    return false;
}

} // namespace

void TakeDetailPart(TLayoutDetail &detail, const TLayoutDetail &scratch, DesignerKind kind)
{
    for (const int offset : DetailInt32Fields)
        if (kind == DesignerKind::Address || !IsSenderLevel(offset))
            detail.SetInt32At(offset, scratch.Int32At(offset));
    for (const int offset : DetailByteFields)
        detail.SetByteAt(offset, scratch.ByteAt(offset));
}

int StepRow(TStep step, int selectedIndex, int count)
{
    switch (step) {
    case TStep::First:
        return 0;
    case TStep::Prior:
        // Prior and Next may leave the range. Example: Prior at row 0 gives -1, and Next at the
        // last row gives count.
        return selectedIndex - 1;
    case TStep::Next:
        return selectedIndex + 1;
    case TStep::Last:
        break;
    }
    // With an empty list, Last gives -1.
    return count - 1;
}
