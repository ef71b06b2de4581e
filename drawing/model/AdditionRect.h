// TAdditionRect: one additional-information line (a head, two spaces, the value). The item kind says
// what the merge fills in; kind 0 is a fixed text that the user typed and that the record keeps.
#pragma once

#include "drawing/model/MetaRect.h"

#include <QString>

class TAdditionRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TAdditionRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    TDrawKind GetKind() const override { return TDrawKind::Addition; }
    // Base, then ItemKind, the fixed text of kind 0 and SizeLevel.
    void Assign(const TDrawRect &Source) override;
    // The base record; a Visible byte up to version 200; ItemKind from 103 (else 23), renumbered up
    // to 200; the fixed text for kind 0; SizeLevel from 500 (else 3).
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    // Base; head and value are emptied unless the kind is the fixed text 0.
    void ClearData() override;
    // BaseHeight from the additional-information entries of FontHeightTable by SizeLevel.
    void ResetFontSize() override;

    // Each setter stores a different value and invalidates the cache.
    void SetHead(const QString &Text);
    void SetValue(const QString &Text);
    void SetItemKind(quint8 Kind);
    void SetSizeLevel(qint32 Level);

    const QString &value() const { return Value; }
    const QString &head() const { return Head; }
    quint8 itemKind() const { return ItemKind; }
    qint32 sizeLevel() const { return SizeLevel; }

private:
    QString Value;
    QString Head;
    quint8 ItemKind = 0;
    qint32 SizeLevel = 3;
};
