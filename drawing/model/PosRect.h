// TPosRect: the postal code of the address data frames. A code of seven digits is set into the
// seven printed boxes of a postcard, one digit centred in each; a code with "〒" or written
// "123-4567" is drawn as one string centred in the object.
#pragma once

#include "drawing/model/MetaRect.h"

#include <QString>

// Pitches of the postcard's code boxes in 0.1 mm, one row for the recipient and one for the sender:
// entry i (i < 6) is from the left edge of box i to that of box i + 1, the last the seventh box's width.
constexpr qint32 PostalBoxPitchTable[2][7] = {
    {70, 70, 76, 68, 68, 68, 57},
    {70, 70, 76, 68, 68, 68, 57},
};
// The width of one box in 0.1 mm, both rows.
constexpr qint32 PostalBoxWidth = 57;

class TPosRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TPosRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    // 0, or 4 for the sender.
    TDrawKind GetKind() const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    void ClearData() override;
    // The recipient's height, or the sender's unless UseRecipientSize.
    void ResetFontSize() override;

    void SetText(const QString &Value);
    void SetIsSender(bool Value);
    void SetUseRecipientSize(bool Value);

    const QString &text() const { return Text; }
    bool isSender() const { return IsSender; }
    bool useRecipientSize() const { return UseRecipientSize; }

private:
    void DrawPlain(TextMetrics &Metrics, DrawSink &Sink, QSize Size, TextFont Font);
    void DrawBoxes(TextMetrics &Metrics, DrawSink &Sink, QSize Size, TextFont Font);

    QString Text;
    bool IsSender = false;
    bool UseRecipientSize = false;
};
