// The horizontal layout of the address: up to three lines set left and right of the middle, joined
// and fitted until they hold.
#include "drawing/model/AddressRect.h"

#include "common/units/Rounding.h"

void TAddressRect::DrawHorizontal(TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    const QPoint margin = TextMargin();
    const int aW = Size.width() - 2 * margin.x();
    const int aH = Size.height() - 2 * margin.y();
    if (aW <= 0 || aH <= 0)
        return;
    QStringList lines;
    for (const QString &line : Lines)
        if (!line.isEmpty())
            lines.append(AsShiftJis(line));

    TextFont font = PrinterFontHeight();
    SetHorizontalFont(font.face);
    const qint32 fullHeight = font.height;
    const auto th = [&] { return Metrics.TextHeight(font); };
    const auto tw = [&] { return Metrics.TextWidth(font, QStringLiteral("一")); };
    const auto width = [&](const QString &text) { return qint64(Metrics.TextWidth(font, text)); };
    const auto g = [&] { return th() / 10; };
    const auto joinNext = [&](int index) {
        lines[index] += lines[index + 1];
        lines.removeAt(index + 1);
    };
    const auto draw = [&](const QString &text, qint64 x, qint64 y) {
        TextOutput output;
        output.text = text;
        output.font = font;
        output.x = int(x);
        output.y = int(y);
        Output(Sink, output, Size);
    };

    // Each join takes one line away, so the loop ends.
    for (;;) {
        const auto c = lines.size();
        if (c == 0)
            return;
        font.height = fullHeight;
        if (c == 1) {
            if (!FitFont(font, aH, th() + g(), false) || !FitFont(font, aW, double(width(lines[0])), false))
                return;
            draw(lines[0], margin.x(), Div(aH - th(), 2) + margin.y());
            return;
        }
        // A short first line (a prefecture) is no line of its own.
        if (lines[0].size() < 5) {
            joinNext(0);
            continue;
        }
        if (c == 2) {
            if (!FitFont(font, aH, 2.0 * (th() + g()), false)) {
                joinNext(0);
                continue;
            }
            const QString &wider = width(lines[0]) >= width(lines[1]) ? lines[0] : lines[1];
            if (!FitFont(font, aW, double(width(wider + u'一')), false))
                return;
            if (width(lines[0] + lines[1]) - tw() < aW) {
                joinNext(0);
                continue;
            }
            // The first line left-aligned just above the middle, the second right-aligned below it.
            draw(lines[0], margin.x(), Div(aH, 2) + margin.y() - g() - th());
            draw(lines[1], margin.x() + aW - width(lines[1]), Div(aH, 2) + margin.y());
            return;
        }
        // Three lines: the widest one, line 2 against line 3 first.
        int k = width(lines[1]) >= width(lines[2]) ? 1 : 2;
        if (width(lines[0]) > width(lines[k]))
            k = 0;
        const auto joinThree = [&] { joinNext(k == 0 || width(lines[0]) > width(lines[2]) ? 1 : 0); };
        if (!FitFont(font, aH, 3.0 * (th() + g()), false)) {
            joinThree();
            continue;
        }
        if (!FitFont(font, aW, double(width(lines[k] + QStringLiteral("一一"))), false))
            return;
        if (width(lines[0] + lines[1]) - tw() < aW) {
            joinThree();
            continue;
        }
        if (width(lines[1] + lines[2] + u'一') < aW) {
            joinNext(1);
            continue;
        }
        const qint64 y2 = Div(aH - th(), 2) + margin.y();
        draw(lines[1], margin.x() + aW - width(lines[1] + u'一'), y2);
        draw(lines[0], margin.x(), y2 - g() - th());
        draw(lines[2], margin.x() + aW - width(lines[2]), y2 + g() + th());
        return;
    }
}
