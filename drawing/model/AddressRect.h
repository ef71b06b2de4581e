// TAddressRect: the address of up to three lines. In vertical writing each line is a column whose
// short runs of full-width digits are set half-width across the column; lines are joined and the
// font reduced until the columns fit. In horizontal writing the lines are set left and right of the
// middle.
#pragma once

#include "drawing/model/MetaRect.h"

#include <QList>
#include <QString>

// One piece of a vertical line: set down the column, or a digit run set across it.
struct TAddressBlock
{
    enum TKind : quint8 { Vertical = 0, Horizontal = 1 };
    quint8 Kind = Vertical;
    QString Text;      // as drawn through code page 932
    qint32 Length = 0; // along the column
    qint32 Width = 0;  // across the column
};

class TAddressRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TAddressRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    // 1, or 5 for the sender.
    TDrawKind GetKind() const override;
    // Base, then SizeLevel.
    void Assign(const TDrawRect &Source) override;
    // The base record, then SizeLevel from version 500 (else 3).
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    // Base, then the three lines emptied.
    void ClearData() override;
    // BaseHeight from the address entries of FontHeightTable by SizeLevel, IsSender and UseRecipientSize.
    void ResetFontSize() override;

    // Each setter stores a different value and invalidates the cache; an index outside 0-2 is ignored.
    void SetLine(int Index, const QString &Text);
    QString GetLine(int Index) const;
    void SetVerticalNumerals(bool Value);
    void SetIsSender(bool Value);
    void SetSizeLevel(qint32 Level);
    void SetUseRecipientSize(bool Value);

    bool verticalNumerals() const { return VerticalNumerals; }
    bool isSender() const { return IsSender; }
    qint32 sizeLevel() const { return SizeLevel; }
    bool useRecipientSize() const { return UseRecipientSize; }

private:
    void DrawVertical(TextMetrics &Metrics, DrawSink &Sink, QSize Size);
    void DrawHorizontal(TextMetrics &Metrics, DrawSink &Sink, QSize Size);

    QString Lines[3];
    bool IsSender = false;
    qint32 SizeLevel = 3;
    bool UseRecipientSize = false;
    bool VerticalNumerals = false;
};

// The blocks of one vertical line: runs of up to four full-width digits become horizontal blocks of
// half-width digits, everything else vertical blocks; with VerticalNumerals the line is one block.
// Lengths and widths are left 0.
QList<TAddressBlock> AddressBlocks(const QString &Line, bool VerticalNumerals);
