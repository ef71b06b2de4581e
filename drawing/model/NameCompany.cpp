// The company layout of the name object: up to four company lines in reduced fonts beside the name
// line, a short post in front of the name, long lines broken at a full-width space and sizes reduced
// until every line fits. Nothing stored in the object changes.
#include "drawing/model/NameRect.h"

#include "common/units/Rounding.h"
#include "drawing/model/CompanyBreak.h"
#include "drawing/model/PersonName.h"

#include <algorithm>

namespace {

// A company line as drawn through code page 932, with its second part once broken.
struct CompanyLine
{
    QString first;
    QString second;
};

void Rejoin(QString &first, QString &second)
{
    first += u'　' + second;
    second.clear();
}

} // namespace

void TNameRect::DrawCompany(TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    const QString &post = SubLines[2];
    const bool shortPost = !post.isEmpty() && post.size() <= 6;
    int lineCount =
        int(!Company.isEmpty()) + int(!SubLines[0].isEmpty()) + int(!SubLines[1].isEmpty()) + int(!post.isEmpty());
    if (Name.isEmpty() && lineCount == 0)
        return;
    const auto area = LineAreaOf(Size);
    if (!area)
        return;
    const auto [margin, aL, aC] = *area;
    TextFont font = DirectedPrinterFont();
    const auto th = [&](const TextFont &f) { return Metrics.TextHeight(f); };
    const auto tw = [&](const TextFont &f) { return Metrics.TextWidth(f, QStringLiteral("一")); };
    const auto width = [&](const TextFont &f, const QString &text) { return qint64(Metrics.TextWidth(f, text)); };
    if (!FitFont(font, aC, th(font), false))
        return;
    qint32 h0 = font.height;

    // The working ratios; the layout may lower them, the object's fields stay.
    double r[4] = {CompanyRatio, DepartmentRatio, DepartmentRatio, PostRatio};
    // The line font of line i at the name height h; a height that truncates to 0 is never used.
    const auto lineFont = [&](qint32 h, int i, TextFont &line) {
        line = font;
        line.height = qint32(Trunc(h * r[i]));
        return line.height != 0;
    };
    const QString honorific = PrintHonorific ? AsShiftJis(Honorific) : QString();
    // The honorific follows the name after a third of a character.
    const auto allowance = [&](const TextFont &f) {
        return honorific.isEmpty() ? 0 : RoundOff(tw(f) / 3.0) + width(f, honorific);
    };
    const QString postText = AsShiftJis(post);
    const auto [fam, giv] = NameParts(Name);
    const int n = fam + giv;
    // The spacing between the characters of a person's name; a company name has none.
    const auto spacing = [&](const TextFont &f) { return NameIsCompany ? 0 : int(RoundOff(tw(f) / 6.0)); };
    // The name line's length: the name, the honorific, and before it the short post.
    const auto nameLength = [&](const TextFont &f) {
        qint64 len = qint64(tw(f)) * n + qint64(n - 1) * spacing(f);
        if (fam > 0)
            len += width(f, QStringLiteral(" "));
        len += allowance(f);
        if (lineCount > 0) {
            len += tw(f) / 2;
            TextFont postFont;
            if (shortPost && lineFont(f.height, 3, postFont))
                len += width(postFont, postText);
        }
        return len;
    };

    QString nameText, nameSecond;
    if (NameIsCompany && Name.contains(u'　')) {
        nameText = AsShiftJis(Name);
    } else {
        if (!FitFont(font, aL, double(nameLength(font)), false))
            return;
        h0 = font.height;
    }

    CompanyLine lines[4];
    lines[0].first = AsShiftJis(Company);
    lines[1].first = AsShiftJis(SubLines[0]);
    lines[2].first = AsShiftJis(SubLines[1]);
    if (!shortPost)
        lines[3].first = postText;

    if (CompanyBreak) {
        if (!nameText.isEmpty() &&
            width(font, nameText) + (lineCount > 0 ? tw(font) / 2 : 0) + allowance(font) - 2 * tw(font) > aL)
            BreakAtMiddleSpace(nameText, nameSecond);
        int indent = 0;
        for (int i = 0; i < 4 && lineCount > 0; ++i) {
            CompanyLine &line = lines[i];
            if (line.first.isEmpty())
                continue;
            TextFont f;
            if (!lineFont(h0, i, f)) {
                lineCount = 0;
                break;
            }
            if (i < 3) {
                if (width(f, line.first) - tw(f) + indent > aL)
                    BreakAtMiddleSpace(line.first, line.second);
                indent += tw(f) / 4;
            } else if (width(f, line.first) - tw(f) > aL) {
                BreakAtMiddleSpace(line.first, line.second);
            }
        }
    }

    // The height of the company lines with the name at height h.
    const auto subLinesHeight = [&](qint32 h) -> qint64 {
        TextFont nameFont = font;
        nameFont.height = h;
        const int nameTH = th(nameFont);
        qint64 height = 0;
        bool first = true;
        for (int i = 0; i < 4; ++i) {
            if (lines[i].first.isEmpty())
                continue;
            TextFont f;
            if (!lineFont(h, i, f)) {
                lineCount = 0;
                return 0;
            }
            height += th(f) + (first ? nameTH / 4 : nameTH / 16);
            if (!lines[i].second.isEmpty())
                height += th(f);
            first = false;
        }
        return height;
    };

    // Fitting; each pass joins one broken line again, so the loop ends.
    for (;;) {
        font.height = h0;
        if (!nameText.isEmpty()) {
            const qint64 needed = std::max(width(font, nameText), width(font, nameSecond)) + tw(font) +
                                  allowance(font) + (lineCount > 0 ? tw(font) / 2 : 0);
            if (!FitFont(font, aL, double(needed), false))
                return;
        }
        const qint64 sub = lineCount > 0 ? subLinesHeight(font.height) : 0;
        if (!FitFont(font, aC, double(th(font) + (nameSecond.isEmpty() ? 0 : th(font)) + sub), false))
            return;
        const qint32 h1 = font.height;
        // The narrowest joined candidate that fits goes first (the earliest on a tie).
        int best = -2; // -1: the name line
        qint64 bestWidth = 0;
        if (!nameSecond.isEmpty()) {
            const qint64 joined = width(font, nameText) + width(font, nameSecond) - tw(font) + allowance(font);
            if (joined < aL) {
                best = -1;
                bestWidth = joined;
            }
        }
        int indent = 0;
        for (int i = 0; i < 4; ++i) {
            const CompanyLine &line = lines[i];
            TextFont f;
            if (line.second.isEmpty() || !lineFont(h1, i, f))
                continue;
            const qint64 joined = width(f, line.first) + width(f, line.second) - tw(f) + indent;
            if (i < 3)
                indent += tw(f) / 4;
            if (joined < aL && (best == -2 || joined < bestWidth)) {
                best = i;
                bestWidth = joined;
            }
        }
        if (best == -2) {
            h0 = h1;
            break;
        }
        if (best == -1)
            Rejoin(nameText, nameSecond);
        else
            Rejoin(lines[best].first, lines[best].second);
    }

    // Ratio limits: a line wider than the room lowers its ratio, and the department lines follow.
    font.height = h0;
    bool firstLine = true;
    for (int i = 0; i < 4; ++i) {
        const CompanyLine &line = lines[i];
        if (line.first.isEmpty())
            continue;
        qint64 w;
        if (line.second.isEmpty())
            w = width(font, line.first);
        else
            w = width(font, (width(font, line.first) > width(font, line.second) ? line.first : line.second) + u'一');
        if (i < 3 && !firstLine)
            w += tw(font) / 4;
        firstLine = false;
        w += tw(font);
        const double limit = double(aL) / double(w);
        if (r[i] > limit) {
            r[i] = limit;
            if (i == 0) {
                r[1] = std::min(r[1], r[0]);
                r[2] = std::min(r[2], r[0]);
            } else if (i == 1) {
                r[2] = std::min(r[2], r[1]);
            } else if (i == 2) {
                r[1] = std::min(r[1], r[2]);
            }
        }
    }

    const qint64 sub = lineCount > 0 ? subLinesHeight(h0) : 0;
    const int TH = th(font);
    const int TW = tw(font);
    const qint64 across = TH + (nameSecond.isEmpty() ? 0 : TH) + sub;
    const qint64 side = Div(aC - across, 2); // the room left on either side of the block
    const auto output = [&](const QString &text, const TextFont &f, qint64 along, qint64 acrossAt) {
        TextOutput o;
        o.text = text;
        o.font = f;
        o.x = int(Horizontal ? along : acrossAt);
        o.y = int(Horizontal ? acrossAt : along);
        Output(Sink, o, Size);
    };
    const int mAlong = Horizontal ? margin.x() : margin.y();

    // The company lines from the near side of the block: leftwards in vertical writing, downwards in
    // horizontal writing.
    if (lineCount > 0) {
        const int direction = Horizontal ? 1 : -1;
        qint64 position = Horizontal ? side + margin.y() : margin.x() + aC - side;
        const int gap16 = TW / 16;
        const int gap4 = TW / 4;
        int indent = 0;
        for (int i = 0; i < 4; ++i) {
            const CompanyLine &line = lines[i];
            TextFont f;
            if (line.first.isEmpty() || !lineFont(h0, i, f))
                continue;
            if (i == 3 && lineCount > 1) {
                position += direction * (gap4 - gap16);
                indent = 0;
            }
            const int lineTH = th(f);
            output(line.first, f, mAlong + indent, position);
            if (!line.second.isEmpty()) {
                const qint64 end = mAlong + aL - width(f, line.second) - tw(f);
                output(line.second, f, end, position + direction * lineTH);
                position += direction * lineTH;
            }
            position += direction * (lineTH + gap16);
            indent += gap4;
        }
    }

    // The name line at the far side of the block, after the short post.
    const qint64 nameAt = Horizontal ? margin.y() + aC - side - TH : TH + side + margin.x();
    qint64 nameStart = mAlong + (lineCount > 0 ? TW / 2 : 0);
    TextFont postFont;
    if (shortPost && lineFont(h0, 3, postFont)) {
        const qint64 centre = RoundOff(TH / 2.0) - RoundOff(th(postFont) / 2.0);
        output(postText, postFont, mAlong, Horizontal ? nameAt + centre : nameAt - centre);
        nameStart = mAlong + width(postFont, postText) + TW / 2;
    }

    const qint64 honorificWidth = honorific.isEmpty() ? 0 : width(font, honorific);
    if (NameIsCompany && !nameSecond.isEmpty()) {
        // Two name lines: the second ends before the honorific, which ends at the far end.
        const int direction = Horizontal ? 1 : -1;
        const qint64 firstAt = Horizontal ? margin.y() + aC - side - 2 * TH : 2 * TH + side + margin.x();
        output(nameText, font, nameStart, firstAt);
        output(nameSecond, font, mAlong + aL - width(font, nameSecond) - allowance(font), firstAt + direction * TH);
        if (!honorific.isEmpty())
            output(honorific, font, mAlong + aL - honorificWidth, firstAt + direction * TH);
        return;
    }

    const int s0 = spacing(font);
    const int s = CharSpacing ? SpreadSpacing(s0, aL - nameLength(font), n, !honorific.isEmpty()) : s0;
    const int famW = fam > 0 ? (TW + s) * fam + int(width(font, QStringLiteral(" "))) : 0;
    QList<int> advances;
    const qsizetype spaceAt = Name.indexOf(u' ');
    int sum = 0;
    for (qsizetype k = 0; k < Name.size(); ++k) {
        const int advance = k == spaceAt ? famW - sum : TW + s;
        advances.append(advance);
        sum += advance;
    }
    TextOutput name;
    name.text = Name;
    name.font = font;
    name.advances = advances;
    name.x = int(Horizontal ? nameStart : nameAt);
    name.y = int(Horizontal ? nameAt : nameStart);
    if (!Name.isEmpty())
        Output(Sink, name, Size);
    if (!honorific.isEmpty()) {
        const qint64 honOff = famW + qint64(TW + s) * giv + RoundOff(TW / 3.0) - s0;
        output(honorific, font, nameStart + honOff, nameAt);
    }
}
