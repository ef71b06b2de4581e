// TWordRect: the free text, lines of text with a 3 × 3 alignment, automatic or fixed size, wrapping,
// line spacing, a character width and a frame.
#pragma once

#include "drawing/model/MetaRect.h"
#include "drawing/model/RectFrame.h"

#include <QStringList>

// Points by FontSizeIndex: 0 automatic, 1-24 give 7-30, 25 36, 26 48, 27 72.
qint32 TextSizeTable(int index);
// The gap between lines as a multiple of the line height by LineSpacing.
double LineSpacingTable(int index);

class TWordRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TWordRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    TDrawKind GetKind() const override { return TDrawKind::Word; }
    // Base, then the lines, FontSizeIndex, AspectRatio, Alignment, WordWrap, LineSpacing and the frame.
    void Assign(const TDrawRect &Source) override;
    // The TMetaRect record, the lines (8-bit up to version 500, 16-bit from 501), FontSizeIndex from
    // 200, AspectRatio from 400, Alignment, WordWrap, LineSpacing from 200, the frame.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    void ClearData() override;

    void SetLineCount(int N);
    int LineCount() const { return int(Lines.size()); }
    QString GetLine(int I) const;
    // Ignored beyond the list.
    void SetLine(int I, const QString &Text);
    void SetAlignment(qint32 Value); // vertical × 3 + horizontal (0 right, 1 centre, 2 left)
    void SetWordWrap(bool Value);
    void SetFontSizeIndex(qint32 Value);
    void SetAspectRatio(qint32 Value);
    void SetLineSpacing(quint8 Value);

    qint32 alignment() const { return Alignment; }
    bool wordWrap() const { return WordWrap; }
    qint32 fontSizeIndex() const { return FontSizeIndex; }
    qint32 aspectRatio() const { return AspectRatio; }
    quint8 lineSpacing() const { return LineSpacing; }
    TRectFrame &frame() { return Frame; }
    const TRectFrame &frame() const { return Frame; }

    // The longest leading part of Text whose width fits into Length (never splitting a surrogate pair)
    // into Text; the rest is returned.
    static QString BreakLine(const TextMetrics &Metrics, const TextFont &Font, QString &Text, int Length);

private:
    QStringList Lines;
    qint32 Alignment = 0;
    bool WordWrap = false;
    TRectFrame Frame;
    qint32 FontSizeIndex = 0;
    quint8 LineSpacing = 0;
    qint32 AspectRatio = 100;
};
