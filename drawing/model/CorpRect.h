// TCorpRect: one company, department or post line of the split frame set, with an optional
// honorific after it. A long line may be broken in two at a full-width space (CompanyBreak).
#pragma once

#include "drawing/model/MetaRect.h"

#include <QString>

class TCorpRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TCorpRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    // 2, or 6 for the sender.
    TDrawKind GetKind() const override;
    // Base, then SizeLevel.
    void Assign(const TDrawRect &Source) override;
    // The base record, then SizeLevel from version 500 (else 3).
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    // Base, then the text and the honorific emptied.
    void ClearData() override;
    // BaseHeight from the name entries of FontHeightTable by SizeLevel, IsSender and UseRecipientSize.
    void ResetFontSize() override;

    // Each setter stores a different value and invalidates the cache.
    void SetText(const QString &Value);
    // Invalidates only while the honorific is printed.
    void SetHonorific(const QString &Value);
    void SetCompanyBreak(bool Value);
    void SetPrintHonorific(bool Value);
    void SetIsSender(bool Value);
    void SetSizeLevel(qint32 Level);
    void SetUseRecipientSize(bool Value);

    const QString &text() const { return Text; }
    const QString &honorific() const { return Honorific; }
    bool companyBreak() const { return CompanyBreak; }
    bool printHonorific() const { return PrintHonorific; }
    bool isSender() const { return IsSender; }
    qint32 sizeLevel() const { return SizeLevel; }
    bool useRecipientSize() const { return UseRecipientSize; }

private:
    bool CompanyBreak = false;
    QString Honorific;
    QString Text;
    bool PrintHonorific = true;
    bool IsSender = false;
    qint32 SizeLevel = 3;
    bool UseRecipientSize = false;
};
