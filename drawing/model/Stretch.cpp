/*
 * Resamples RGB888 images to a new size by bilinear interpolation, bicubic interpolation or area
 * averaging, all in 16.16 fixed point. ResampleSteps maps each target pixel to a source position;
 * per-column data is computed once per call and reused by every row. ResampleBitmapRect checks the
 * arguments, converts both images to RGB888 and picks the kernel. It can produce only a part of
 * the target and place it at an offset in the destination, and without a separate destination the
 * result replaces the source.
 */
#include "drawing/model/Stretch.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Positions and sums are 64-bit (bicubic sums excepted: they cannot overflow): 32-bit 16.16 positions
// overflow for sources from about 21,846 pixels, and the results are otherwise the same.

namespace {

// 1.0 in 16.16 fixed point.
constexpr qint64 One = 65536;

qint64 Trunc(long double value)
{
    // Truncates toward zero; callers add 0.5 first, which rounds non-negative values to the
    // nearest integer.
    return qint64(std::trunc(value));
}

// The integer part of a position; a negative position counts as beyond every index, as an unsigned
// reading of it would.
qint64 Whole(qint64 position)
{
    return position < 0 ? std::numeric_limits<qint64>::max() : position >> 16;
}

// A bicubic sum back to 8 bits. The sums fit 32 bits: four 8-bit values times weights whose
// magnitudes add up to less than 1.5 × 65536.
uchar Clamp255(int sum)
{
    // Negative sums from the kernel's negative lobes become 0; otherwise the sum is rounded out of
    // 16.16, e.g. 200 × 65536 gives 200.
    return sum < 0 ? 0 : uchar(std::min(255, (sum + 32768) >> 16));
}

// The rows of an RGB888 image, fetched from row 0 and the row distance.
struct Rows
{
    uchar *first;
    qsizetype distance;

    // The row distance comes from two scan lines, so indexing needs no further scanLine calls; a
    // single-row image gets distance 0 and only row 0 is ever read.
    explicit Rows(QImage &image)
        : first(image.scanLine(0)), distance(image.height() > 1 ? image.scanLine(1) - image.scanLine(0) : 0)
    {}
    explicit Rows(const QImage &image)
        : first(const_cast<uchar *>(image.constScanLine(0))),
          distance(image.height() > 1 ? image.constScanLine(1) - image.constScanLine(0) : 0)
    {}
    uchar *operator[](qint64 y) const { return first + y * distance; }
};

// Bilinear: per target column its class and its source column and fraction.
struct Tap
{
    int edge = 0; // -1 first pixel, 1 last pixel, 0 between
    qint64 index = 0;
    qint64 fraction = 0;
};

// How many positions from the start are at or below 0, and from the end reach the last index.
std::pair<qint64, qint64> EdgeCounts(qint64 origin, qint64 step, int count, int sourceLength)
{
    // Example: a 4-pixel source stretched to 8 has step 32768 and origin -16383; target 0 lies at
    // or below 0 and target 7 at 3.26, so both counts are 1.
    qint64 low = 0;
    while (low < count && origin + low * step <= 0)
        ++low;
    qint64 high = 0;
    while (high < count && Whole(origin + (count - 1 - high) * step) >= sourceLength - 1)
        ++high;
    return {low, high};
}

std::vector<Tap> BilinearTaps(qint64 origin, qint64 step, int count, int sourceLength, int from, int to)
{
    const auto [low, high] = EdgeCounts(origin, step, count, sourceLength);
    // The larger count marks both ends, so interior taps lie strictly inside the source and their
    // index + 1 is still a source pixel.
    const qint64 edge = std::max(low, high);
    std::vector<Tap> taps;
    taps.reserve(size_t(to - from));
    for (qint64 j = from; j < to; ++j) {
        Tap tap;
        const qint64 u = origin + j * step;
        if (j < edge)
            tap.edge = -1;
        else if (j >= count - edge)
            tap.edge = 1;
        else {
            tap.index = std::min<qint64>(u >> 16, sourceLength - 1);
            tap.fraction = u & 0xffff;
        }
        taps.push_back(tap);
    }
    return taps;
}

uchar Blend(qint64 a, qint64 b, qint64 fraction)
{
    // Example: a 100, b 200 and fraction 16384 (a quarter) give 125.
    return uchar((a * (One - fraction) + b * fraction + 32768) >> 16);
}

void Copy(const QImage &src, QImage &dst, const QRect &part, QPoint dstPos)
{
    QPainter painter(&dst);
    // Source mode replaces the target's pixels instead of blending onto them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dstPos, src, part);
}

} // namespace

TResampleSteps ResampleSteps(QSize source, int newWidth, int newHeight)
{
    // Both sizes must be positive; ResampleBitmapRect checks them before any kernel runs.
    const double sx = double(source.width()) / newWidth;
    const double sy = double(source.height()) / newHeight;
    TResampleSteps steps;
    steps.dx = Trunc((long double)sx * 65536 + 0.5L);
    steps.dy = Trunc((long double)sy * 65536 + 0.5L);
    // The origin is the centre of target pixel 0 in source coordinates, so pixel centres line up.
    // For example, 100 → 50 pixels gives step 2.0 (131072) and origin 0.5 (32768).
    steps.x0 = Trunc((0.5L * sx - 0.5L) * 65536 + 0.5L);
    steps.y0 = Trunc((0.5L * sy - 0.5L) * 65536 + 0.5L);
    return steps;
}

std::array<int, 4> CubicWeight(long double x, int scale)
{
    // This is the cubic convolution kernel with a = -1, taken at the four taps' distances. The
    // outer taps lie at x and 3 - x (1 to 2 away), the inner ones at x - 1 and 2 - x. At x = 1 the
    // weights are 0, scale, 0, 0, because the position lies exactly on a source pixel.
    const long double e = x - 1, g = 2 - x, l = 3 - x;
    const long double k[4] = {4 - 8 * x + 5 * x * x - x * x * x, 1 - 2 * e * e + e * e * e, 1 - 2 * g * g + g * g * g,
                              4 - 8 * l + 5 * l * l - l * l * l};
    std::array<int, 4> weights{};
    for (int i = 0; i < 4; ++i)
        weights[size_t(i)] = int(Trunc(k[i] * scale + 0.5L));
    return weights;
}

void ResampleBilinear(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos)
{
    const int srcW = src.width(), srcH = src.height();
    const TResampleSteps s = ResampleSteps(src.size(), newWidth, newHeight);
    // Tap data covers only the part's columns and rows, indexed from the part's left and top.
    const std::vector<Tap> columns = BilinearTaps(s.x0, s.dx, newWidth, srcW, part.left(), part.left() + part.width());
    const std::vector<Tap> rows = BilinearTaps(s.y0, s.dy, newHeight, srcH, part.top(), part.top() + part.height());
    const Rows from(src);
    const Rows to(dst);
    const size_t width = columns.size();
    // The horizontal values of a source row, 8 bits per channel.
    auto horizontal = [&](qint64 y, std::vector<uchar> &out) {
        const uchar *line = from[y];
        for (size_t j = 0; j < width; ++j) {
            const Tap &t = columns[j];
            for (int c = 0; c < 3; ++c) {
                out[j * 3 + c] = t.edge < 0   ? line[c]
                                 : t.edge > 0 ? line[(srcW - 1) * 3 + c]
                                              : Blend(line[t.index * 3 + c], line[(t.index + 1) * 3 + c], t.fraction);
            }
        }
    };
    // upper and lower hold the horizontally interpolated source rows index and index + 1. Moving
    // down one source row swaps them, so each source row is interpolated once per run of target
    // rows.
    std::vector<uchar> upper(width * 3), lower(width * 3);
    qint64 upperRow = -1, lowerRow = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Tap &r = rows[i];
        uchar *out = to[dstPos.y() + qint64(i)] + qint64(dstPos.x()) * 3;
        // Rows at the top or bottom edge take one source row unblended. Caching it under its row
        // number lets a following interior row on that source row reuse it.
        if (r.edge != 0) {
            const qint64 y = r.edge < 0 ? 0 : srcH - 1;
            if (upperRow != y) {
                horizontal(y, upper);
                upperRow = y;
            }
            std::memcpy(out, upper.data(), upper.size());
            continue;
        }
        if (upperRow != r.index) {
            if (lowerRow == r.index) {
                upper.swap(lower);
                upperRow = lowerRow;
            } else {
                horizontal(r.index, upper);
                upperRow = r.index;
            }
        }
        if (lowerRow != r.index + 1) {
            horizontal(r.index + 1, lower);
            lowerRow = r.index + 1;
        }
        const uchar *line0 = from[r.index];
        const uchar *line1 = from[r.index + 1];
        for (size_t j = 0; j < width; ++j) {
            const Tap &t = columns[j];
            for (int c = 0; c < 3; ++c) {
                // Edge columns blend the raw first or last source pixel of the two rows, the same
                // values horizontal stored for them.
                if (t.edge != 0) {
                    const qint64 at = (t.edge < 0 ? 0 : srcW - 1) * 3 + c;
                    out[j * 3 + c] = Blend(line0[at], line1[at], r.fraction);
                } else {
                    out[j * 3 + c] = Blend(upper[j * 3 + c], lower[j * 3 + c], r.fraction);
                }
            }
        }
    }
}

namespace {

// Bicubic: four tap indexes and their weights, or a single index for the edges.
struct CubicTap
{
    bool single = false;
    qint64 index[4] = {};
    const std::array<int, 4> *weights = nullptr;
};

CubicTap CubicTapAt(qint64 position, int sourceLength, const std::vector<std::array<int, 4>> &table)
{
    CubicTap tap;
    // At or before the first pixel, or at or past the last, a single pixel is used without
    // weights.
    if (position <= 0 || Whole(position) >= sourceLength - 1) {
        tap.single = true;
        tap.index[0] = position <= 0 ? 0 : sourceLength - 1;
        return tap;
    }
    const qint64 c = position >> 16;
    for (int k = 0; k < 4; ++k)
        tap.index[k] = std::clamp<qint64>(c - 1 + k, 0, sourceLength - 1);
    // The top eight bits of the fraction pick one of 256 weight entries; e.g. position 2.5
    // (163840) gives taps 1 to 4 and entry 128, x = 1.5.
    tap.weights = &table[size_t((position >> 8) & 255)];
    return tap;
}

// A target column of the horizontal pass: byte offsets into a row of source values that starts at
// source column `first`, and the weights, side by side for the inner loop.
struct CubicColumn
{
    bool single = false;
    qsizetype at[4] = {};
    std::array<int, 4> w = {};
};

CubicColumn CubicColumnOf(const CubicTap &tap, qint64 first)
{
    CubicColumn column;
    column.single = tap.single;
    for (int k = 0; k < (tap.single ? 1 : 4); ++k)
        column.at[k] = qsizetype(tap.index[k] - first) * 3;
    if (!tap.single)
        column.w = *tap.weights;
    return column;
}

} // namespace

void ResampleBicubic(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos)
{
    const int srcW = src.width(), srcH = src.height();
    const TResampleSteps s = ResampleSteps(src.size(), newWidth, newHeight);
    std::vector<std::array<int, 4>> table(256);
    // Entry i holds the weights for x = 1 + i / 256, the distance from the leftmost tap.
    long double x = 1;
    for (auto &entry : table) {
        entry = CubicWeight(x, 65536);
        x += 1.0L / 256;
    }
    const int left = part.left(), right = part.left() + part.width();
    // The source columns that the part's target pixels reach.
    const qint64 first = std::max<qint64>(0, (s.x0 + left * s.dx - One) >> 16);
    const qint64 last = std::min<qint64>(srcW - 1, (qint64(right) * s.dx + s.x0 + 2 * One) >> 16);
    std::vector<CubicColumn> columns;
    columns.reserve(size_t(part.width()));
    for (qint64 j = left; j < right; ++j)
        columns.push_back(CubicColumnOf(CubicTapAt(s.x0 + j * s.dx, srcW, table), first));
    // One source row after the vertical pass, from column first to last.
    std::vector<uchar> between(size_t(std::max<qint64>(0, last - first + 1)) * 3);
    const Rows from(src);
    const Rows to(dst);
    for (qint64 i = part.top(); i < part.top() + part.height(); ++i) {
        const CubicTap row = CubicTapAt(s.y0 + i * s.dy, srcH, table);
        if (row.single) {
            // A single row is copied as it is. Otherwise the four rows are weighted column by
            // column and rounded back to 8 bits before the horizontal pass.
            std::memcpy(between.data(), from[row.index[0]] + first * 3, between.size());
        } else {
            const uchar *taps[4] = {from[row.index[0]] + first * 3, from[row.index[1]] + first * 3,
                                    from[row.index[2]] + first * 3, from[row.index[3]] + first * 3};
            const std::array<int, 4> w = *row.weights;
            for (size_t at = 0; at < between.size(); ++at)
                between[at] =
                    Clamp255(taps[0][at] * w[0] + taps[1][at] * w[1] + taps[2][at] * w[2] + taps[3][at] * w[3]);
        }
        const uchar *line = between.data();
        uchar *out = to[dstPos.y() + (i - part.top())] + qint64(dstPos.x()) * 3;
        for (const CubicColumn &c : columns) {
            if (c.single) {
                std::memcpy(out, line + c.at[0], 3);
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    out[ch] = Clamp255(line[c.at[0] + ch] * c.w[0] + line[c.at[1] + ch] * c.w[1] +
                                       line[c.at[2] + ch] * c.w[2] + line[c.at[3] + ch] * c.w[3]);
            }
            out += 3;
        }
    }
}

namespace {

// Area averaging: the source span of one target column or row, weights in 1/256.
struct Span
{
    qint64 first = 0, last = 0; // source indexes; the ones between count whole
    qint64 firstWeight = 0, lastWeight = 0;
};

Span SpanOf(qint64 from, qint64 to, int sourceLength)
{
    Span span;
    span.first = from >> 16;
    // Weights are the covered share of a pixel in 1/256. For example, from 1.25 to 3.5 gives pixel
    // 1 at 192, pixel 2 whole and pixel 3 at 128, a total of 2.25 pixels.
    span.firstWeight = 256 - ((from & 0xffff) >> 8);
    span.last = to >> 16;
    span.lastWeight = (to & 0xffff) >> 8;
    // Rounded steps can carry the span's end to or past the source's end: nothing is read there.
    if (span.last >= sourceLength) {
        span.last = sourceLength;
        span.lastWeight = 0;
    }
    return span;
}

} // namespace

void ResampleAreaAverage(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos)
{
    const int srcW = src.width(), srcH = src.height();
    const TResampleSteps s = ResampleSteps(src.size(), newWidth, newHeight);
    const double sx = double(srcW) / newWidth;
    const double sy = double(srcH) / newHeight;
    // These are the reciprocals of the scale factors in 16.16; multiplying the weighted total by
    // both divides it by the span's area.
    const qint64 ix = Trunc(65536.0L / sx + 0.5L);
    const qint64 iy = Trunc(65536.0L / sy + 0.5L);
    const int width = part.width();
    std::vector<Span> columns;
    columns.reserve(size_t(width));
    for (qint64 j = part.left(); j < part.left() + width; ++j)
        columns.push_back(SpanOf(j * s.dx, (j + 1) * s.dx, srcW));
    const Rows from(src);
    const Rows to(dst);
    std::vector<qint64> rowSum(size_t(width) * 3), total(size_t(width) * 3);
    // The sums across every column span of one source row.
    auto sumRow = [&](qint64 y) {
        const uchar *line = from[y];
        for (size_t j = 0; j < columns.size(); ++j) {
            const Span &c = columns[j];
            for (int ch = 0; ch < 3; ++ch) {
                qint64 sum = (qint64(line[c.first * 3 + ch]) * c.firstWeight + 128) >> 8;
                for (qint64 x = c.first + 1; x < c.last && x < srcW; ++x)
                    sum += line[x * 3 + ch];
                // The last pixel counts only when it lies inside the source and differs from the
                // first.
                if (c.last < srcW && c.last > c.first)
                    sum += (qint64(line[c.last * 3 + ch]) * c.lastWeight + 128) >> 8;
                rowSum[j * 3 + ch] = sum;
            }
        }
    };
    for (qint64 i = part.top(); i < part.top() + part.height(); ++i) {
        const Span r = SpanOf(i * s.dy, (i + 1) * s.dy, srcH);
        sumRow(r.first);
        for (size_t k = 0; k < total.size(); ++k)
            total[k] = (rowSum[k] * r.firstWeight + 128) >> 8;
        for (qint64 y = r.first + 1; y < r.last && y < srcH; ++y) {
            sumRow(y);
            for (size_t k = 0; k < total.size(); ++k)
                total[k] += rowSum[k];
        }
        if (r.last < srcH && r.last > r.first) {
            sumRow(r.last);
            for (size_t k = 0; k < total.size(); ++k)
                total[k] += (rowSum[k] * r.lastWeight + 128) >> 8;
        }
        uchar *out = to[dstPos.y() + (i - part.top())] + qint64(dstPos.x()) * 3;
        for (size_t k = 0; k < total.size(); ++k) {
            // Example: a uniform value of 200 over a 2.25 × 2.25 span totals about 1012. With ix =
            // iy = 29127, 1012 × 29127 ≫ 16 gives 450, and 450 × 29127 ≫ 16 gives 200.
            const qint64 value = (((total[k] * ix + 32768) >> 16) * iy + 32768) >> 16;
            out[k] = uchar(std::min<qint64>(255, value));
        }
    }
}

void ResampleBitmapRect(QImage &src, QImage *dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos,
                        int mode)
{
    // A Dst that is the source itself counts as absent: the kernels would read pixels they wrote.
    if (dst == &src)
        dst = nullptr;
    // These checks, and the ones below up to the mode test, return before either image is touched.
    if (src.isNull() || src.width() <= 0 || src.height() <= 0 || newWidth <= 0 || newHeight <= 0)
        return;
    // An empty part has nothing to produce (and no temporary image to become the source).
    if (part.left() < 0 || part.top() < 0 || part.width() <= 0 || part.height() <= 0 ||
        qint64(part.left()) + part.width() > newWidth || qint64(part.top()) + part.height() > newHeight ||
        dstPos.x() < 0 || dstPos.y() < 0)
        return;
    // A given destination must hold the part at dstPos.
    if (dst && (dst->width() < qint64(part.width()) + dstPos.x() || dst->height() < qint64(part.height()) + dstPos.y()))
        return;
    if (mode < 0 || mode > 2)
        return;
    QImage temporary;
    if (!dst) {
        // Without a destination the result goes to a new image as large as dstPos plus the part;
        // the margin left of and above dstPos stays black.
        temporary = QImage(part.width() + dstPos.x(), part.height() + dstPos.y(), QImage::Format_RGB888);
        if (temporary.isNull())
            return;
        temporary.fill(Qt::black);
    }
    // The caller's own images are converted, both the source and a given destination.
    if (src.format() != QImage::Format_RGB888)
        src = src.convertToFormat(QImage::Format_RGB888);
    QImage &target = dst ? *dst : temporary;
    if (target.format() != QImage::Format_RGB888)
        target = target.convertToFormat(QImage::Format_RGB888);
    if (src.isNull() || target.isNull())
        return;
    // An unchanged size copies the part. Otherwise mode 0 is bilinear, mode 2 is area averaging
    // only when both sides shrink, and every other case is bicubic.
    if (newWidth == src.width() && newHeight == src.height())
        Copy(src, target, part, dstPos);
    else if (mode == 0)
        ResampleBilinear(src, target, newWidth, newHeight, part, dstPos);
    else if (mode == 2 && newWidth < src.width() && newHeight < src.height())
        ResampleAreaAverage(src, target, newWidth, newHeight, part, dstPos);
    else
        ResampleBicubic(src, target, newWidth, newHeight, part, dstPos);
    // The source is replaced only here, after the kernel has finished reading it.
    if (!dst)
        src = temporary;
}

void ResampleBitmap(QImage &src, QImage *dst, int newWidth, int newHeight, int mode)
{
    // The whole target, placed at the origin.
    ResampleBitmapRect(src, dst, newWidth, newHeight, QRect(0, 0, newWidth, newHeight), QPoint(0, 0), mode);
}
