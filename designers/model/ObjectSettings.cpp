/*
 * Copies settings between objects: the templates of new texts, the looks of figures and QR codes,
 * a text's lines and orientation, and what the text and font dialogs pass on. Type dispatch runs
 * by dynamic_cast, and the first cast that matches decides.
 */
#include "designers/model/ObjectSettings.h"

#include "designers/model/DesignDocument.h"

namespace {

// The font new texts take when the chosen one cannot write Japanese.
const QString JapaneseFontName = QStringLiteral("ＭＳ Ｐゴシック");

bool IsSelected(const TDesignDocument &document, const TDrawRect *object)
{
    // Selection holds z-order indices, each compared by the object at that index; FontTargets
    // calls this once per candidate.
    for (const qint32 index : document.Selection)
        if (document.ZOrder.value(index) == object)
            return true;
    return false;
}

} // namespace

DesignRectangle NewTextRect(bool horizontal)
{
    return horizontal ? DesignRectangle{50, 50, 300, 200} : DesignRectangle{50, 50, 200, 300};
}

DesignRectangle NewFigureRect()
{
    return {50, 50, 300, 300};
}

void TakeTextDefaults(TWordRect &defaults, const TWordRect &text)
{
    TFont font = text.font();
    // Only the name and character set change; the size, style and colour of the text's font are
    // kept.
    if (font.Charset != SHIFTJIS_CHARSET) {
        font.Name = JapaneseFontName;
        font.Charset = SHIFTJIS_CHARSET;
    }
    defaults.SetFont(font);
    defaults.SetHorizontal(text.horizontal());
    defaults.SetAlignment(text.alignment());
    defaults.SetWordWrap(text.wordWrap());
    defaults.SetFontSizeIndex(text.fontSizeIndex());
    defaults.SetLineSpacing(text.lineSpacing());
}

void TakeFigureSettings(TFigureRect &target, const TFigureRect &source)
{
    target.SetKind(source.kind());
    target.SetLineDirections(source.lineDirections());
    target.SetCornerSize(0, source.GetCornerSize(0));
    target.SetCornerSize(1, source.GetCornerSize(1));
    target.SetOutline(source.outline());
    target.SetFill(source.fill());
    target.SetGradient(source.gradient());
    target.SetLineType(source.lineType());
    target.SetLineWidth(source.lineWidth());
    target.SetLineColor(source.lineColor());
    target.SetColor1(source.color1());
    target.SetColor2(source.color2());
    target.SetGradientAngle(source.gradientAngle());
}

void TakeQRCodeLook(TQRCodeRect &target, const TQRCodeRect &source)
{
    target.SetCellSize(source.CellSize);
    target.SetForeColor(source.ForeColor);
    target.SetBackColor(source.BackColor);
}

QStringList TextLines(const TWordRect &text)
{
    QStringList lines;
    for (int i = 0; i < text.LineCount(); ++i)
        lines.append(text.GetLine(i));
    return lines;
}

void SetTextLines(TWordRect &text, const QStringList &lines)
{
    // The count comes first, so every index written exists; an empty list leaves the text without
    // lines.
    text.SetLineCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        text.SetLine(i, lines[i]);
}

void ExchangeSides(TDrawRect &object)
{
    const DesignRectangle rect = object.GetDesignRect();
    // Example: {10, 20, 110, 70}, 100 wide and 50 high, becomes {10, 20, 60, 120}.
    object.SetDesignRect({rect.Left, rect.Top, rect.Left + rect.height(), rect.Top + rect.width()});
}

bool TurnText(TWordRect &text, bool horizontal)
{
    // A text already in that orientation keeps its rectangle, so repeating the call does not swap
    // the sides back.
    if (text.horizontal() == horizontal)
        return false;
    text.SetHorizontal(horizontal);
    ExchangeSides(text);
    return true;
}

bool TakesTextSettings(const TDrawRect &object)
{
    return dynamic_cast<const TMetaRect *>(&object) || dynamic_cast<const TIllustRect *>(&object);
}

void TakeTextSettings(TDrawRect &object, const TWordRect &primary)
{
    // An object of none of the three classes is left unchanged; the text cast is tried before the
    // TMetaRect one.
    if (auto *text = dynamic_cast<TWordRect *>(&object)) {
        // The text is turned first: its rectangle swaps sides only when the orientations differ,
        // and before the font and frame are copied.
        TurnText(*text, primary.horizontal());
        text->SetFont(primary.font());
        text->SetAlignment(primary.alignment());
        text->SetWordWrap(primary.wordWrap());
        text->frame().Assign(primary.frame());
    } else if (auto *illust = dynamic_cast<TIllustRect *>(&object)) {
        illust->frame().Assign(primary.frame());
    } else if (auto *frame = dynamic_cast<TMetaRect *>(&object)) {
        frame->SetFont(primary.font());
    }
}

QList<TDrawRect *> FontTargets(const TDesignDocument &document, const TDrawRect *primary, bool applyToAll)
{
    QList<TDrawRect *> targets;
    const auto take = [&](TDrawRect *object) {
        // The primary is never a target, also with applyToAll; an unselected object becomes one
        // only with applyToAll.
        if (object != primary && (applyToAll || IsSelected(document, object)))
            targets.append(object);
    };
    for (const TFrame &frame : document.frames().Current())
        if (dynamic_cast<TMetaRect *>(frame.Object))
            take(frame.Object);
    for (const auto &text : document.Words)
        take(text.get());
    return targets;
}
