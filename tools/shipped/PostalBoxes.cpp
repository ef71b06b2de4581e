/*
 * Places the rows of postal-code boxes on postcards and small envelopes, in tenths of a
 * millimetre. The recipient's row hangs from the top near the right edge, and the sender's row
 * sits near the bottom left. Both rows take their box positions from the first row of the pitch
 * table.
 */
#include "tools/shipped/PostalBoxes.h"

#include "drawing/model/PosRect.h"

#include <numeric>

namespace {

// The sum of every pitch in the first table row, including the last pitch after the final box.
constexpr int32_t RowWidth = std::accumulate(std::begin(PostalBoxPitchTable[0]), std::end(PostalBoxPitchTable[0]), 0);
constexpr int32_t RecipientTop = 120;
constexpr int32_t RecipientRightMargin = 80;
// The sender's row stands under the sender's block, 6.0 mm from the left and the bottom edge.
constexpr int32_t SenderLeft = 60;
constexpr int32_t SenderBottomMargin = 60;

} // namespace

bool CarriesPostalBoxes(const TPaperFormat &paper)
{
    if (paper.Kind() == PaperPostcard)
        return true;
    // Envelopes qualify only with Direction 0 or 1 and at most 120.0 mm wide and 235.0 mm high.
    return paper.Kind() == PaperEnvelope && paper.Direction() < 2 && paper.Width() <= TenthMm(1200) &&
           paper.Height() <= TenthMm(2350);
}

QRect RecipientBoxRow(int32_t paperWidth)
{
    const int32_t right = paperWidth - RecipientRightMargin;
    // For example, a paper 1000 wide gives right = 920, so the row starts at 920 - RowWidth.
    return QRect(QPoint(right - RowWidth, RecipientTop), QSize(RowWidth, PostalBoxHeight));
}

QRect SenderBoxRow(int32_t paperHeight)
{
    return QRect(QPoint(SenderLeft, paperHeight - SenderBottomMargin - PostalBoxHeight),
                 QSize(RowWidth, PostalBoxHeight));
}

QList<QRect> PostalBoxes(const QRect &row)
{
    QList<QRect> boxes;
    int32_t left = row.left();
    // Each box starts where the previous pitch ended, beginning at the row's left edge.
    for (int32_t pitch : PostalBoxPitchTable[0]) {
        boxes.append(QRect(left, row.top(), PostalBoxWidth, PostalBoxHeight));
        left += pitch;
    }
    return boxes;
}
