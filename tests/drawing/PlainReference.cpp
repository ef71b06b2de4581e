/*
 * Draws the plain reference for rendering tests and compares pictures with it. DrawObjectPlainly
 * lets the object draw its contents into the painter while an OutputRecorder collects its text
 * outputs, then redraws each output one character at a time through DrawOutputPlainly.
 * PicturesAlike and PicturesEqual share the size and ink checks and, on a fault, save both
 * pictures to a folder under the system temporary directory. The grey tolerance and the
 * stray-pixel ratio set how far PicturesAlike lets the two rasterisers differ.
 */
#include "tests/drawing/PlainReference.h"

#include "common/units/Lengths.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/MetaRect.h"
#include "drawing/model/ObjectCache.h"
#include "platform/VerticalText.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Keeps each text output in the order the layout gives it, so the reference draws them in that
// same order.
class OutputRecorder : public DrawSink
{
public:
    void Output(const TextOutput &output) override { outputs.append(output); }
    QList<TextOutput> outputs;
};

// Grey levels apart by more than half the scale are a difference; anti-aliased edges of the same
// stroke, half a pixel apart, stay within it or find their like one pixel away.
constexpr int GreyTolerance = 128;
// Where the two rasterisers' edges disagree in a single pixel: at most one pixel in 500 of ink.
constexpr int InkPerStrayPixel = 500;

bool LikePixelNear(const QImage &image, int x, int y, int grey)
{
    // Scans the 3 by 3 block around (x, y), the pixel itself included, and skips positions outside
    // the image; it returns true at the first grey within the tolerance.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && std::abs(qGray(image.pixel(x + dx, y + dy)) - grey) <= GreyTolerance)
                return true;
    return false;
}

// Pixels of a that have no like pixel near them in b.
int Unexplained(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int grey = qGray(a.pixel(x, y));
            // A pixel counts only when it is far from its counterpart and has no like pixel near
            // it. The test is one-sided, so PicturesAlike runs it both ways.
            if (std::abs(grey - qGray(b.pixel(x, y))) > GreyTolerance && !LikePixelNear(b, x, y, grey))
                ++count;
        }
    return count;
}

int InkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

} // namespace

void DrawOutputPlainly(QPainter &painter, const TextOutput &output)
{
    const QFont font = QtFont(output.font);
    const QFontMetricsF metrics(font);
    // A width ratio of zero means unscaled; any other ratio stretches each character along the
    // line and widens its cell with it.
    const double scale = output.font.face.widthRatio == 0 ? 1.0 : output.font.face.widthRatio;
    QStringList characters;
    QList<double> advances, cells; // cells: each character's own length along the line
    for (qsizetype i = 0; i < output.text.size(); ++i) {
        // A surrogate pair is kept as one character with one cell and one advance; a lone high
        // surrogate at the end stays a single unit.
        const qsizetype length = output.text[i].isHighSurrogate() && i + 1 < output.text.size() ? 2 : 1;
        characters.append(output.text.mid(i, length));
        cells.append(metrics.horizontalAdvance(characters.last()) * scale);
        double advance = 0;
        // With no advances given, a character moves the pen by its own cell. Otherwise it moves by
        // the sum of its code units' advances, so a pair's two entries add up, and units beyond
        // the list add nothing.
        if (output.advances.isEmpty())
            advance = cells.last();
        else
            for (qsizetype k = i; k < i + length && k < output.advances.size(); ++k)
                advance += output.advances[k];
        advances.append(advance);
        // Steps over the low surrogate already taken.
        i += length - 1;
    }
    double length = 0;
    for (double advance : advances)
        length += advance;

    painter.save();
    painter.setFont(font);
    painter.setPen(ColorFromTColor(output.font.color));
    painter.translate(output.x, output.y);
    // Escapement is in tenths of a degree, counterclockwise, while Qt's rotation with y pointing
    // down turns clockwise, hence the minus.
    painter.rotate(-output.font.face.escapement / 10.0);
    if ((output.alignment & TA_CENTER) == TA_CENTER)
        painter.translate(-length / 2, 0);
    else if (output.alignment & TA_RIGHT)
        painter.translate(-length, 0);
    // Bottom alignment lifts the line by the font's whole integer height.
    if (output.alignment & TA_BOTTOM)
        painter.translate(0, -QFontMetrics(font).height());
    // Upright characters of a vertical line stand in a square whose side is the font's ascent plus
    // descent.
    const double cell = metrics.ascent() + metrics.descent();
    double offset = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        painter.save();
        if (output.font.face.vertical && VerticalText::StandsUpright(characters[i].toUcs4().value(0))) {
            // The character's own cell from its origin, the character standing in its middle.
            painter.translate(offset + cells[i] / 2, cell / 2);
            painter.scale(scale, 1);
            painter.rotate(-90);
            painter.drawText(QRectF(-cell / 2, -cell / 2, cell, cell), Qt::AlignCenter, characters[i]);
        } else {
            painter.translate(offset, 0);
            painter.scale(scale, 1);
            // The origin is the line's top, so the baseline lies the ascent below it.
            painter.drawText(QPointF(0, metrics.ascent()), characters[i]);
        }
        painter.restore();
        offset += advances[i];
    }
    painter.restore();
}

int DrawObjectPlainly(TMetaRect &object, QPainter &painter, QPoint origin)
{
    const int dpiX = RenderDpiX(), dpiY = RenderDpiY();
    const DesignRectangle rect = object.GetDesignRect();
    // The device size comes from the design rectangle at the render resolution, the same
    // resolution the metrics below use.
    const QSize size(DesignToDevice(DesignPx(rect.width()), dpiX).value(),
                     DesignToDevice(DesignPx(rect.height()), dpiY).value());
    painter.save();
    painter.translate(origin);
    PainterText metrics(painter, dpiX, dpiY);
    OutputRecorder recorder;
    // The object draws frames and lines into the painter directly; its texts reach only the
    // recorder and are drawn plainly afterwards, over them.
    object.DrawContents(painter, metrics, recorder, size);
    for (const TextOutput &output : recorder.outputs)
        DrawOutputPlainly(painter, output);
    painter.restore();
    return int(recorder.outputs.size());
}

namespace {

// Fails with both pictures saved as PNG files, named in the message.
testing::AssertionResult PicturesDiffer(const QImage &ours, const QImage &reference, const QString &name,
                                        const QString &fault)
{
    // Files go to a fixed folder under the system temporary directory, and a later failure under
    // the same name overwrites them.
    const QDir folder(QDir::temp().filePath(QStringLiteral("qvd-rendering")));
    folder.mkpath(QStringLiteral("."));
    const QString oursFile = folder.filePath(name + QStringLiteral("-ours.png"));
    const QString referenceFile = folder.filePath(name + QStringLiteral("-reference.png"));
    ours.save(oursFile);
    reference.save(referenceFile);
    return testing::AssertionFailure() << name.toStdString() << ": " << fault.toStdString() << " ("
                                       << oursFile.toStdString() << ", " << referenceFile.toStdString() << ")";
}

} // namespace

testing::AssertionResult PicturesAlike(const QImage &ours, const QImage &reference, const QString &name)
{
    QString fault;
    // The reference's ink sets the allowance by integer division: with 1500 pixels of ink up to 3
    // unexplained pixels pass, and with under 500 none do.
    const int ink = InkPixels(reference);
    // Sizes are checked first because Unexplained reads the second picture at the first one's
    // coordinates.
    if (ours.size() != reference.size())
        fault = QStringLiteral("sizes differ");
    else if (InkPixels(ours) == 0 || ink == 0)
        fault = QStringLiteral("a picture has no ink");
    else if (const int count = Unexplained(ours, reference) + Unexplained(reference, ours);
             count > ink / InkPerStrayPixel)
        fault = QStringLiteral("%1 pixels differ, of %2 of ink").arg(count).arg(ink);
    return fault.isEmpty() ? testing::AssertionSuccess() : PicturesDiffer(ours, reference, name, fault);
}

testing::AssertionResult PicturesEqual(const QImage &ours, const QImage &reference, const QString &name)
{
    QString fault;
    // Only the reference must have ink here; an empty picture of ours then fails as different.
    if (ours.size() != reference.size())
        fault = QStringLiteral("sizes differ");
    else if (InkPixels(reference) == 0)
        fault = QStringLiteral("the reference has no ink");
    else if (ours != reference)
        fault = QStringLiteral("the pictures differ");
    return fault.isEmpty() ? testing::AssertionSuccess() : PicturesDiffer(ours, reference, name, fault);
}
