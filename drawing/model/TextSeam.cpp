/*
 * Turns text fonts into Qt fonts, places characters along an escapement and passes wide text to a
 * sink as a TextOutput. PainterText is both the metrics and the sink. It measures a string as the
 * length of a vertical-text run built without advances. Output builds the same run, moves the
 * output point by the alignment in the turned frame, and draws either the whole run or one
 * character at a time at the origins CharacterOrigins sums from the advances. The installed-face
 * cache is per thread, so no locking is needed.
 */
#include "drawing/model/TextSeam.h"

#include "common/units/Rounding.h"
#include "drawing/model/DrawColor.h"
#include "platform/Cp932.h"
#include "platform/VerticalText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

VerticalText::Run RunOf(const TextFont &font, const QString &text, const QList<int> &advances)
{
    VerticalText::Run run;
    run.text = text;
    run.font = QtFont(font);
    run.escapement = font.face.escapement;
    run.vertical = font.face.vertical;
    // A width ratio of 0 means no scaling along the line.
    run.scale = font.face.widthRatio == 0 ? 1.0 : font.face.widthRatio;
    run.advances = advances;
    return run;
}

// Whether a face is installed. The font database answers through fontconfig's substitution every
// time, which took most of the time of drawing texts; the answer is kept per face name (a layout
// uses a handful), within a bound.
bool FaceInstalled(const QString &family)
{
    thread_local QHash<QString, bool> installed;
    if (const auto it = installed.constFind(family); it != installed.cend())
        return *it;
    // Clearing the whole cache once it holds 64 faces keeps it bounded without tracking which
    // faces are used.
    if (installed.size() >= 64)
        installed.clear();
    return *installed.insert(family, QFontDatabase::hasFamily(family));
}

} // namespace

QFont QtFont(const TextFont &font)
{
    QFont qt = font.face.font;
    QString family = qt.family();
    if (family.startsWith(u'@'))
        family.remove(0, 1);
    if (!FaceInstalled(family) && QFont::substitutes(family).isEmpty())
        family = QStringLiteral("ＭＳ 明朝"); // a face that is not installed
    qt.setFamily(family);
    qt.setPixelSize(qMax(1, std::abs(font.height)));
    qt.setStretch(QFont::Unstretched); // the width ratio is a scale along the line, applied when drawing
    return qt;
}

QString AsShiftJis(const QString &text)
{
    return Cp932::ToUnicode(Cp932::FromUnicode(text));
}

int TextWidthW(const TextMetrics &metrics, const TextFont &font, const QString &text)
{
    return metrics.TextWidth(font, text);
}

QList<QPoint> CharacterOrigins(QPoint origin, int escapement, const QList<int> &advances, int dpiX, int dpiY)
{
    // Escapement is in tenths of a degree. For 2700 the angle is 3π/2, so fx rounds to 0 and fy is
    // +1 times dpiY / dpiX: with dpiX 96, dpiY 192 and an advance of 10, the next character is 20
    // pixels lower.
    const double angle = escapement * M_PI / 1800.0;
    const double fx = std::cos(angle);
    // A dpiX of 0 falls back to a ratio of 1 rather than dividing by zero.
    const double fy = -std::sin(angle) * (dpiX == 0 ? 1.0 : double(dpiY) / dpiX);
    QList<QPoint> origins;
    // The running offset is 64-bit, so summing many advances cannot overflow.
    qint64 offset = 0;
    for (int advance : advances) {
        // Each origin uses the offset before its own advance, so the first character sits at
        // origin and the last advance moves nothing.
        origins.append(origin + QPoint(int(RoundHalfEven(offset * fx)), int(RoundHalfEven(offset * fy))));
        offset += advance;
    }
    return origins;
}

bool ExtTextOutWide(DrawSink &sink, int x, int y, const TextFont &font, const QString &text, const QList<int> &advances,
                    int alignment)
{
    // One advance per UTF-16 unit, so a surrogate pair needs two.
    if (advances.size() != text.size())
        return false;
    TextOutput output;
    output.text = text;
    output.x = x;
    output.y = y;
    output.font = font;
    output.advances = advances;
    output.alignment = alignment;
    sink.Output(output);
    return true;
}

PainterText::PainterText(QPainter &painter, int dpiX, int dpiY) : painter(painter), dpiX(dpiX), dpiY(dpiY) {}

int PainterText::TextHeight(const TextFont &font) const
{
    return QFontMetrics(QtFont(font)).height();
}

int PainterText::TextWidth(const TextFont &font, const QString &text) const
{
    return int(RoundOff(VerticalText::Length(RunOf(font, text, {}))));
}

void PainterText::Output(const TextOutput &output)
{
    const VerticalText::Run run = RunOf(output.font, output.text, output.advances);
    const QColor color = ColorFromTColor(output.font.color);
    // The run is built before this check, but nothing is drawn for an invalid colour or an empty
    // text.
    if (!color.isValid() || output.text.isEmpty())
        return;
    // The output point placed against the text, in the frame turned by the escapement.
    const double length = VerticalText::Length(run);
    double along = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so centre is tested first against the full
    // mask; otherwise a centred text would be taken as right-aligned.
    if ((output.alignment & TA_CENTER) == TA_CENTER)
        along = -length / 2;
    else if (output.alignment & TA_RIGHT)
        along = -length;
    const double across = (output.alignment & TA_BOTTOM) ? -TextHeight(output.font) : 0;
    const double angle = output.font.face.escapement * M_PI / 1800.0;
    // Rotates (along, across) by the escapement with y pointing down, hence the minus on the sine.
    // For 900 and a right-aligned length L, the point moves L downward, so the upward text ends at
    // the output point.
    const QPointF origin(output.x + along * std::cos(angle) + across * std::sin(angle),
                         output.y - along * std::sin(angle) + across * std::cos(angle));
    // Saving and restoring keeps the pen and font set here from leaking into later painting.
    painter.save();
    painter.setPen(color);
    const QFont font = QtFont(output.font);
    painter.setFont(font);
    if (output.advances.isEmpty()) {
        VerticalText::Draw(painter, origin, run);
    } else {
        // Each character at the sum of the advances before it.
        const QList<QPoint> origins =
            CharacterOrigins(origin.toPoint(), output.font.face.escapement, output.advances, dpiX, dpiY);
        for (qsizetype i = 0; i < output.text.size(); ++i) {
            // A low surrogate after another unit was already drawn together with its high
            // surrogate.
            if (output.text[i].isLowSurrogate() && i > 0)
                continue;
            // A high surrogate at the very end has no partner and is drawn alone.
            const qsizetype length = output.text[i].isHighSurrogate() && i + 1 < output.text.size() ? 2 : 1;
            VerticalText::Run one = run;
            one.text = output.text.mid(i, length);
            one.advances = output.advances.mid(i, length);
            // A pair is drawn at the origin of its high surrogate, with both of its advances.
            VerticalText::Draw(painter, origins[i], one);
        }
    }
    painter.restore();
}
