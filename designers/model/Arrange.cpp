/*
 * Pure rectangle arithmetic for the arranging commands, with no document involved. Each function
 * takes design rectangles and, where needed, the paper size W × H, and returns new rectangles or a
 * list of moves for its caller to apply. Shifts go through translated, so sizes are kept, except
 * for UnitedRect's size tags, ScaledToPaper and CentredIn. Halves use Div and scaling uses
 * RoundOff.
 */
#include "designers/model/Arrange.h"

#include <algorithm>

namespace {

DesignRectangle WithLeft(const DesignRectangle &rect, qint32 left)
{
    // The rectangle moves so that its Left becomes left, and its width stays.
    return rect.translated(left - rect.Left, 0);
}

DesignRectangle WithTop(const DesignRectangle &rect, qint32 top)
{
    return rect.translated(0, top - rect.Top);
}

// Pasted objects beyond the right or bottom edge come back onto the paper.
qint32 PullBack(qint32 low, qint32 high, qint32 limit)
{
    // Only an object starting beyond the limit moves. For example, with low 600, high 700 and
    // limit 500 it shifts by -200 to 400..500. With a width of 600 instead it shifts by -low, to
    // 0.
    if (low <= limit)
        return 0;
    return high - low > limit ? -low : limit - high;
}

// Free objects beyond either edge come back onto the paper.
qint32 MoveBack(qint32 low, qint32 high, qint32 limit)
{
    // A negative low is checked first, so an object beyond both edges goes to 0. For example, low
    // -30 shifts by +30.
    if (low < 0)
        return -low;
    if (high > limit)
        return high - low > limit ? -low : limit - high;
    return 0;
}

qint32 Scaled(qint32 value, TenthMm oldSide, TenthMm newSide)
{
    // An old side of 0 keeps the coordinate, avoiding a division by zero.
    if (oldSide.value() == 0)
        return value;
    // For example, value 100 with old side 1000 and new side 1480 gives 148.
    return qint32(RoundOff(double(value) * newSide.value() / oldSide.value()));
}

} // namespace

DesignRectangle CentredOnPaper(const DesignRectangle &rect, int tag, qint32 W, qint32 H)
{
    DesignRectangle result = rect;
    // Tags 0 and 2 centre vertically. For example, H 1000 and height 300 give top 350. Any tag
    // other than 0, 1 or 2 returns the rectangle unchanged.
    if (tag == 0 || tag == 2)
        result = WithTop(result, qint32(Div(H - rect.height(), 2)));
    if (tag == 1 || tag == 2)
        result = WithLeft(result, qint32(Div(W - rect.width(), 2)));
    return result;
}

QList<TSpacedRect> EqualSpacing(const QList<DesignRectangle> &rects, int tag, qint32 W, qint32 H)
{
    const qsizetype n = rects.size();
    if (n < 2)
        return {};
    const bool horizontal = tag == 0 || tag == 2;
    const auto start = [horizontal](const DesignRectangle &r) { return horizontal ? r.Left : r.Top; };
    const auto end = [horizontal](const DesignRectangle &r) { return horizontal ? r.Right : r.Bottom; };
    const auto extent = [horizontal](const DesignRectangle &r) { return horizontal ? r.width() : r.height(); };

    QList<TSpacedRect> working;
    for (int i = 0; i < n; ++i)
        working.append({i, rects[i]});
    // A stable sort keeps objects with the same start in the order given.
    std::stable_sort(working.begin(), working.end(),
                     [&start](const TSpacedRect &x, const TSpacedRect &y) { return start(x.Rect) < start(y.Rect); });

    // The sum is a 64-bit value, so many large extents cannot overflow.
    qint64 sum = 0;
    for (const TSpacedRect &item : working)
        sum += extent(item.Rect);
    const qint32 limit = horizontal ? W : H;
    const bool acrossPaper = tag == 0 || tag == 1;
    const qint64 a = acrossPaper ? 0 : start(working.first().Rect);
    const qint64 b = acrossPaper ? limit : end(working.last().Rect);
    // Across the paper, n + 1 gaps surround the objects while they fit. For example, width 1000
    // and three widths of 100 give gap 175 and lefts 175, 450 and 725. Otherwise n − 1 gaps are
    // used, which is negative when the objects overlap the span. Between the outer objects,
    // [0,100], [150,200] and [400,500] give gap 125 and a middle rectangle of 225..275.
    const qint64 gap = acrossPaper && sum < b - a ? Div(b - a - sum, n + 1) : Div(b - a - sum, n - 1);

    // Across the paper, a negative gap does not start the first object before 0.
    qint64 p = acrossPaper ? std::max<qint64>(gap, 0) : a;
    for (TSpacedRect &item : working) {
        DesignRectangle r = horizontal ? WithLeft(item.Rect, qint32(p)) : WithTop(item.Rect, qint32(p));
        // An object lying wholly before 0 goes to 0. One starting beyond the limit ends at the
        // limit.
        if (end(r) < 0)
            r = horizontal ? WithLeft(r, 0) : WithTop(r, 0);
        else if (start(r) > limit)
            r = horizontal ? WithLeft(r, limit - r.width()) : WithTop(r, limit - r.height());
        item.Rect = r;
        // The next object starts one gap after this one's end, measured after any clamping.
        p = end(r) + gap;
    }
    return working;
}

DesignRectangle UnitedRect(const DesignRectangle &rect, const DesignRectangle &primary, int tag)
{
    // The width and height come from rect, so the alignment tags keep the object's size.
    const qint32 w = rect.width();
    const qint32 h = rect.height();
    DesignRectangle r = rect;
    switch (tag) {
    case 0:
        return WithTop(r, primary.Top);
    case 1:
        return WithTop(r, primary.Bottom - h);
    case 2:
        return WithLeft(r, primary.Right - w);
    case 3:
        return WithLeft(r, primary.Left);
    case 4:
        // For example, primary top 100, height 200 and h 50 give top 175.
        return WithTop(r, primary.Top + qint32(Div(primary.height() - h, 2)));
    case 5:
        return WithLeft(r, primary.Left + qint32(Div(primary.width() - w, 2)));
    case 6:
        r = WithTop(r, primary.Top + qint32(Div(primary.height() - h, 2)));
        return WithLeft(r, primary.Left + qint32(Div(primary.width() - w, 2)));
    case 7:
        // The size tags keep the top-left and set only Right and/or Bottom. An unknown tag returns
        // the rectangle unchanged.
        r.Right = r.Left + primary.width();
        return r;
    case 8:
        r.Bottom = r.Top + primary.height();
        return r;
    case 9:
        r.Right = r.Left + primary.width();
        r.Bottom = r.Top + primary.height();
        return r;
    default:
        return r;
    }
}

QList<TZMove> ZOrderMoves(const QList<bool> &selected, int tag)
{
    // The copy of the flags is moved with each step, so every later test sees the order the
    // earlier moves left.
    QList<bool> flags = selected;
    QList<TZMove> moves;
    const qint32 last = qint32(flags.size()) - 1;
    const auto move = [&](qint32 from, qint32 to) {
        flags.move(from, to);
        // Each move is recorded as {to, from}, matching TZMove's NewIndex and OldIndex.
        moves.append({to, from});
    };
    switch (tag) {
    case 0: {
        // p is the next slot from index 0. For example, [F,T,F,T] gives moves (1→0) and then
        // (3→1), ending as [T,T,F,F].
        qint32 p = 0;
        for (qint32 i = 0; i <= last; ++i)
            if (flags[i]) {
                if (i != p)
                    move(i, p);
                ++p;
            }
        break;
    }
    case 1:
        // A selected entry whose neighbour toward 0 is also selected stays put. This keeps a block
        // in its order, and nothing passes index 0: [F,T,T] gives 1→0 and then 2→1.
        for (qint32 i = 1; i <= last; ++i)
            if (flags[i] && !flags[i - 1])
                move(i, i - 1);
        break;
    case 2:
        // Mirrors the one-up walk from the other end, so no entry passes the last index.
        for (qint32 i = last - 1; i >= 0; --i)
            if (flags[i] && !flags[i + 1])
                move(i, i + 1);
        break;
    case 3: {
        // Fills slots downward from the last index, in reverse scanning order.
        qint32 p = last;
        for (qint32 i = last; i >= 0; --i)
            if (flags[i]) {
                if (i != p)
                    move(i, p);
                --p;
            }
        break;
    }
    default:
        break;
    }
    return moves;
}

DesignRectangle PastedRect(const DesignRectangle &rect, qint32 dx, qint32 dy, qint32 W, qint32 H)
{
    // Left or top edges below 0 stay; only overflow beyond W or H is pulled back.
    const DesignRectangle r = rect.translated(-dx, -dy);
    return r.translated(PullBack(r.Left, r.Right, W), PullBack(r.Top, r.Bottom, H));
}

DesignRectangle ScaledToPaper(const DesignRectangle &rect, TenthMm oldWidth, TenthMm oldHeight, TenthMm newWidth,
                              TenthMm newHeight)
{
    return {Scaled(rect.Left, oldWidth, newWidth), Scaled(rect.Top, oldHeight, newHeight),
            Scaled(rect.Right, oldWidth, newWidth), Scaled(rect.Bottom, oldHeight, newHeight)};
}

DesignRectangle MovedOntoPaper(const DesignRectangle &rect, qint32 W, qint32 H)
{
    return rect.translated(MoveBack(rect.Left, rect.Right, W), MoveBack(rect.Top, rect.Bottom, H));
}

DesignRectangle CentredIn(const DesignRectangle &box, qint32 width, qint32 height)
{
    // For example, a box spanning 0..100 and width 40 give left 30.
    const qint32 left = box.Left + qint32(Div(box.width() - width, 2));
    const qint32 top = box.Top + qint32(Div(box.height() - height, 2));
    return {left, top, left + width, top + height};
}
