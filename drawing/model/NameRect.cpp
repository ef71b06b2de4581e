/*
 * Keeps a name block's texts (addressee name, honorific, joint names, company and sub lines) and
 * lays out a person's name as positioned text outputs. Setters store through SetField or call
 * Invalidate, so the drawn cache is rebuilt after a change. Only PrintHonorific and SizeLevel are
 * added to the base stream record. DrawContents picks the company or person layout by
 * CustomerKind. DrawPerson first fits the font across all lines and then along the longest name,
 * and emits each line with explicit per-character advances so that family parts, given parts and
 * honorifics line up in columns.
 */
#include "drawing/model/NameRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PersonName.h"
#include "platform/Cp932.h"

#include <algorithm>

// The creator returns a default-constructed TNameRect through the TDrawRect base, so the object
// starts with the defaults and the font height that the constructor sets.
const TDrawClass TNameRect::DrawClass = {"TNameRect", [] { return std::unique_ptr<TDrawRect>(new TNameRect); }};

namespace {

// The separator rule of names: a text that holds a half-width space in its Shift-JIS form is kept.
QString PersonName(const QString &text)
{
    return Cp932::FromUnicode(text).contains(' ') ? text : NormalizePersonName(text);
}

} // namespace

TNameRect::TNameRect()
{
    // IsSender and UseRecipientSize start false, so BaseHeight comes from the recipient entry at
    // the default SizeLevel 3.
    ResetFontSize();
}

TDrawKind TNameRect::GetKind() const
{
    return IsSender ? TDrawKind::SenderName : TDrawKind::RecipientName;
}

void TNameRect::Assign(const TDrawRect &Source)
{
    TMetaRect::Assign(Source);
    // Only another name block carries these two fields; from any other rect, only the base part is
    // copied.
    if (const auto *source = dynamic_cast<const TNameRect *>(&Source)) {
        PrintHonorific = source->PrintHonorific;
        SizeLevel = source->SizeLevel;
    }
}

void TNameRect::LoadFromStream(ObjectReader &Stream)
{
    TMetaRect::LoadFromStream(Stream);
    // Both values are read before either is stored, so a short record that throws on the SizeLevel
    // read also leaves PrintHonorific unchanged.
    const bool printHonorific = Stream.version() >= 200 ? Stream.readBool() : true;
    const qint32 sizeLevel = Stream.version() >= 500 ? Stream.readInt32() : 3;
    PrintHonorific = printHonorific;
    SizeLevel = sizeLevel;
}

void TNameRect::SaveToStream(ObjectWriter &Stream) const
{
    TMetaRect::SaveToStream(Stream);
    // Written unconditionally at the current version, in the same order as the reads in
    // LoadFromStream.
    Stream.writeBool(PrintHonorific);
    Stream.writeInt32(SizeLevel);
}

void TNameRect::ClearData()
{
    TMetaRect::ClearData();
    // Only content is cleared; layout settings such as NameAlign, the ratios and SizeLevel keep
    // their values, and the joint list is emptied rather than blanked, so JointNameCount drops to
    // 0.
    Name.clear();
    Honorific.clear();
    JointNames.clear();
    Company.clear();
    for (QString &line : SubLines)
        line.clear();
    NameIsCompany = false;
}

void TNameRect::ResetFontSize()
{
    // A level outside 1-5 from a stream is drawn at the nearest one and kept as stored.
    BaseHeight = LeveledFontHeight(IsSender && !UseRecipientSize ? fhSenderName : fhRecipientName, SizeLevel);
    TMetaRect::ResetFontSize();
}

void TNameRect::SetCustomerKind(quint8 Kind)
{
    SetField(CustomerKind, Kind);
}

void TNameRect::SetName(const QString &Text)
{
    // The company flag must be set before the name, because a later SetNameIsCompany does not
    // rework a name that was already normalised.
    Name = NameIsCompany ? Text : PersonName(Text);
    Invalidate();
}

void TNameRect::SetHonorific(const QString &Text)
{
    // The early return avoids an invalidation when nothing changed; while PrintHonorific is false
    // the honorific is not drawn, so the cache stays valid.
    if (Text == Honorific)
        return;
    Honorific = Text;
    if (PrintHonorific)
        Invalidate();
}

void TNameRect::SetJointNameCount(int Count)
{
    // A negative count empties the list; growing appends entries with an empty name and honorific,
    // and shrinking drops the tail.
    JointNames.resize(std::max(0, Count));
    Invalidate();
}

void TNameRect::SetJointName(int Index, const QString &Text)
{
    if (Index < 0 || Index >= JointNames.size())
        return;
    JointNames[Index].Name = PersonName(Text);
    Invalidate();
}

QString TNameRect::GetJointName(int Index) const
{
    return Index >= 0 && Index < JointNames.size() ? JointNames[Index].Name : QString();
}

void TNameRect::SetJointHonorific(int Index, const QString &Text)
{
    if (Index < 0 || Index >= JointNames.size())
        return;
    SetField(JointNames[Index].Honorific, Text);
}

void TNameRect::SetNameAlign(quint8 Align)
{
    SetField(NameAlign, Align);
}

void TNameRect::SetNameIsCompany(bool Value)
{
    SetField(NameIsCompany, Value);
}

void TNameRect::SetCompany(const QString &Text)
{
    SetField(Company, Text);
}

void TNameRect::SetSubLine(int Index, const QString &Text)
{
    // Only indices 0 to 2 exist; other indices are ignored here and read back as empty.
    if (Index >= 0 && Index < 3)
        SetField(SubLines[Index], Text);
}

QString TNameRect::GetSubLine(int Index) const
{
    return Index >= 0 && Index < 3 ? SubLines[Index] : QString();
}

void TNameRect::SetPost(const QString &Text)
{
    SetSubLine(2, Text);
}

void TNameRect::SetCompanyRatio(double Ratio)
{
    SetField(CompanyRatio, Ratio);
}

void TNameRect::SetDepartmentRatio(double Ratio)
{
    SetField(DepartmentRatio, Ratio);
}

void TNameRect::SetPostRatio(double Ratio)
{
    SetField(PostRatio, Ratio);
}

void TNameRect::SetCharSpacing(bool Value)
{
    SetField(CharSpacing, Value);
}

void TNameRect::SetCompanyBreak(bool Value)
{
    SetField(CompanyBreak, Value);
}

void TNameRect::SetPrintHonorific(bool Value)
{
    SetField(PrintHonorific, Value);
}

void TNameRect::SetIsSender(bool Value)
{
    SetField(IsSender, Value);
}

void TNameRect::SetSizeLevel(qint32 Level)
{
    SetField(SizeLevel, Level);
}

void TNameRect::SetUseRecipientSize(bool Value)
{
    SetField(UseRecipientSize, Value);
}

void TNameRect::DrawContents(QPainter &, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    // Any CustomerKind other than 2, including 0 and 1, takes the person layout.
    if (CustomerKind == 2)
        DrawCompany(Metrics, Sink, Size);
    else
        DrawPerson(Metrics, Sink, Size);
}

// Example with s = 4 and slack = 40 over n = 5 characters: without an honorific the 4 gaps share
// the slack, giving 14; with one, the 5 characters share it, giving 12. A single character without
// an honorific takes the whole slack; with one, it keeps s.
int TNameRect::SpreadSpacing(int s, qint64 slack, int n, bool withHonorific)
{
    // With an honorific the slack is shared by every character, the last one's gap before it included.
    if (withHonorific)
        return n - 1 > 0 ? s + int(Div(slack, n)) : s;
    return s + int(n - 1 > 0 ? Div(slack, n - 1) : slack);
}

void TNameRect::DrawPerson(TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    // Nothing is emitted for an empty main name, even when joint names are set.
    if (Name.isEmpty())
        return;
    const auto area = LineAreaOf(Size);
    if (!area)
        return;
    // margin is the text origin, aL is the room along a line, and aC is the room across all lines.
    const auto [margin, aL, aC] = *area;
    TextFont font = DirectedPrinterFont();

    const int joints = int(JointNames.size());
    int th = Metrics.TextHeight(font);
    // The font is fitted across first: joints + 1 lines of height th with a th/8 gap between
    // neighbours. For example, th = 80 with two joint names needs 3·80 + 2·10 = 260 of aC. If the
    // font cannot fit, nothing is drawn.
    if (!FitFont(font, aC, double(th) * (joints + 1) + double(th / 8) * joints, false))
        return;

    auto [fam, giv] = NameParts(Name);
    QString hon = PrintHonorific ? Honorific : QString();
    // With joint addressees, the columns take the longest family and given parts of all names. The
    // honorific slot is sized by the widest honorific as measured in the font, so every line
    // shares one layout.
    if (CustomerKind == 1) {
        for (const TJointName &joint : JointNames) {
            const auto [jointFam, jointGiv] = NameParts(joint.Name);
            fam = std::max(fam, jointFam);
            giv = std::max(giv, jointGiv);
            if (PrintHonorific &&
                Metrics.TextWidth(font, AsShiftJis(joint.Honorific)) > Metrics.TextWidth(font, AsShiftJis(hon)))
                hon = joint.Honorific;
        }
    }
    const int n = fam + giv;
    // The estimated line length is n full-width cells, n - 1 gaps, a half-width space after any
    // family part, and the honorific slot. The slot is a tw/3 gap plus the honorific's width when
    // it has up to two characters; longer ones count three quarters of their width, since they are
    // drawn at 0.75 width. For example, tw = 60 and a two-character honorific 120 wide add 20 +
    // 120 = 140.
    const auto length = [&](int tw, int s0) {
        qint64 len = qint64(tw) * n + qint64(n - 1) * s0;
        if (fam > 0)
            len += Metrics.TextWidth(font, QStringLiteral(" "));
        if (!hon.isEmpty()) {
            const int width = Metrics.TextWidth(font, AsShiftJis(hon));
            len += hon.size() <= 2 ? RoundOff(tw / 3.0) + width : RoundOff(width / 4.0 * 3) + RoundOff(tw / 3.0);
        }
        return len;
    };
    // The width of a full-width character is the cell width; the base gap s0 is a sixth of it, so
    // 10 for tw = 60.
    int tw = Metrics.TextWidth(font, QStringLiteral("一"));
    qint64 len = length(tw, int(RoundOff(tw / 6.0)));
    // The font shrinks only when the estimate overruns aL; otherwise the size from the across fit
    // stands.
    if (len > aL && !FitFont(font, aL, double(len), false))
        return;
    // Either fit may have changed the font, so the cell, height and gap are measured again before
    // layout.
    th = Metrics.TextHeight(font);
    tw = Metrics.TextWidth(font, QStringLiteral("一"));
    const int s0 = int(RoundOff(tw / 6.0));
    len = length(tw, s0);
    // With CharSpacing, the gap widens to fill the leftover aL - len.
    const int s = CharSpacing ? SpreadSpacing(s0, aL - len, n, !hon.isEmpty()) : s0;
    const int space = Metrics.TextWidth(font, QStringLiteral(" "));
    // Worked with tw = 60, s = s0 = 10, space = 30, fam = 2 and giv = 2: famW = 2·70 + 30 = 170,
    // where the given column starts; givExt = 130; and honOff = 170 + 140 - 10 + 20 = 320.
    const int famW = fam > 0 ? (tw + s) * fam + space : 0;
    const int givExt = tw * giv + (giv - 1) * s;
    const int honOff = famW + (tw + s) * giv - s0 + int(RoundOff(tw / 3.0));

    // The lines: the main name, then the joint names of a person with joint addressees (six at most).
    QList<const TJointName *> lines;
    // The main line prints Honorific as stored; the widest honorific hon only sized the slot.
    TJointName main{Name, Honorific};
    lines.append(&main);
    if (CustomerKind == 1)
        for (const TJointName &joint : JointNames)
            if (lines.size() < 6)
                lines.append(&joint);
    const int count = int(lines.size());
    const int g8 = th / 8;
    const int centre = (count - 1) / 2; // the middle line, or the one before the centre
    int first;                          // across position of line 0
    // An odd count centres the middle line in aC, and an even count centres the g8 gap between the
    // two middle lines. Horizontally, with aC = 300, th = 80, g8 = 10 and margin.y = 0: three
    // lines give top 110 and first 20, so the lines sit at 20, 110 and 200; two lines sit at 65
    // and 155 around the gap 145–155.
    if (Horizontal) {
        const int top = count % 2 ? Div(aC - th, 2) + margin.y() : Div(aC - g8, 2) + margin.y() - th;
        first = top - centre * (th + g8);
    } else {
        const int right = count % 2 ? Div(aC - th, 2) + margin.x() + th : Div(aC + g8, 2) + margin.x() + th;
        first = right + centre * (th + g8);
    }

    for (int i = 0; i < count; ++i) {
        const TJointName &line = *lines[i];
        const int g = NameParts(line.Name).second;
        int lead = 0, gs = s;
        // A line whose given part differs from the column width giv is placed inside givExt by
        // NameAlign. Value 0 centres a single character or stretches the gap gs until the
        // characters fill givExt (givExt = 200, tw = 60, g = 2 gives gs = 80). Value 2 shifts the
        // part by the whole leftover, value 3 by half of it, and other values keep it at the
        // start.
        if (g != giv) {
            switch (NameAlign) {
            case 0:
                if (g == 1)
                    lead = Div(givExt - tw, 2);
                else if (g > 1)
                    gs = Div(givExt - tw * g, g - 1);
                break;
            case 2:
                lead = givExt - (tw * g + (g - 1) * s);
                break;
            case 3:
                lead = Div(givExt - (tw * g + (g - 1) * s), 2);
                break;
            default:
                break;
            }
        }
        QList<int> advances;
        // At the first half-width space, the advance jumps to famW plus lead, so every given part
        // starts in the same column. With two family cells, sum is 140 there and famW is 170, so
        // the space advances 30 + lead. A name without a space has spaceAt -1, and every character
        // takes the given-part advance.
        const qsizetype spaceAt = line.Name.indexOf(u' ');
        int sum = 0;
        for (qsizetype k = 0; k < line.Name.size(); ++k) {
            int advance;
            if (k == spaceAt)
                advance = famW - sum + lead;
            else if (k < spaceAt) // the family name
                advance = tw + s;
            else
                advance = NameAlign == 0 && g != giv ? tw + gs : tw + s;
            advances.append(advance);
            sum += advance;
        }
        // Horizontal lines step down by th + g8 from first, while vertical columns step left.
        const int across = Horizontal ? first + i * (th + g8) : first - i * (th + g8);
        TextOutput output;
        output.text = line.Name;
        output.font = font;
        output.advances = advances;
        output.x = Horizontal ? margin.x() : across;
        output.y = Horizontal ? across : margin.y();
        Output(Sink, output, Size);
        // Each line prints its own honorific at the same offset honOff, so the honorifics form one
        // column. An honorific over two characters is drawn at 0.75 width, matching the slot
        // reserved in length.
        if (PrintHonorific && !line.Honorific.isEmpty()) {
            TextOutput honorific;
            honorific.text = AsShiftJis(line.Honorific);
            honorific.font = font;
            if (line.Honorific.size() > 2)
                SetFontWidthRatio(honorific.font.face, 0.75);
            honorific.x = Horizontal ? margin.x() + honOff : across;
            honorific.y = Horizontal ? across : margin.y() + honOff;
            Output(Sink, honorific, Size);
        }
    }
}
