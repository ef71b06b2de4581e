// The paper records of the designers: a paper (TPaperFormat, 656 bytes), the arrangement of a
// multi-up sheet (TSheetLayout, 32 bytes) and a custom paper (TCustomPaper, 668 bytes), as the paper
// files store them, and the paper index by which a document names its paper.
#pragma once

#include "common/units/Lengths.h"
#include "designers/model/ByteRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The kind byte of a paper.
enum PaperKind : uint8_t { PaperPostcard = 0, PaperEnvelope = 1, PaperLabelSheet = 2, PaperCardSheet = 3 };

// The category of every custom paper.
inline const QString CustomCategory = QStringLiteral("カスタム");

class TPaperFormat : public TByteRecord<656>
{
public:
    enum Offset : int {
        KindAt = 0,
        CategoryAt = 1,
        NameAt = 22,
        DirectionAt = 56,
        WidthAt = 60,
        HeightAt = 64,
        BackgroundAt = 68,
        NormalCountAt = 84,
        NormalFramesAt = 88,
        SplitCountAt = 296,
        SplitFramesAt = 300,
        SheetIndexAt = 652,
    };
    static constexpr int CategoryBytes = 20;
    static constexpr int NameBytes = 30;
    static constexpr int BackgroundBytes = 15;
    static constexpr int NormalCapacity = 13;
    static constexpr int SplitCapacity = 22;
    // The customer barcode's place in the address designer's two frame sets.
    static constexpr int NormalBarcode = 3;
    static constexpr int SplitBarcode = 8;

    uint8_t Kind() const { return ByteAt(KindAt); }
    void SetKind(uint8_t kind) { SetByteAt(KindAt, kind); }
    QString Category() const { return StringAt(CategoryAt, CategoryBytes); }
    void SetCategory(const QString &text) { SetStringAt(CategoryAt, CategoryBytes, text); }
    QString Name() const { return StringAt(NameAt, NameBytes); }
    QByteArray NameBytesStored() const { return StringBytesAt(NameAt, NameBytes); }
    void SetName(const QString &text) { SetStringAt(NameAt, NameBytes, text); }
    int32_t Direction() const { return Int32At(DirectionAt); }
    void SetDirection(int32_t direction) { SetInt32At(DirectionAt, direction); }
    TenthMm Width() const { return TenthMm(Int32At(WidthAt)); }
    void SetWidth(TenthMm width) { SetInt32At(WidthAt, width.value()); }
    TenthMm Height() const { return TenthMm(Int32At(HeightAt)); }
    void SetHeight(TenthMm height) { SetInt32At(HeightAt, height.value()); }
    QString BackgroundName() const { return StringAt(BackgroundAt, BackgroundBytes); }
    void SetBackgroundName(const QString &text) { SetStringAt(BackgroundAt, BackgroundBytes, text); }
    // 0 a single paper; k >= 1 one cell of sheet k (1-based) of its file's sheet table.
    int32_t SheetIndex() const { return Int32At(SheetIndexAt); }
    void SetSheetIndex(int32_t index) { SetInt32At(SheetIndexAt, index); }

    // The meaningful frames: the stored count kept within 0..capacity.
    int NormalFrameCount() const;
    int SplitFrameCount() const;
    void SetNormalFrameCount(int32_t count) { SetInt32At(NormalCountAt, count); }
    void SetSplitFrameCount(int32_t count) { SetInt32At(SplitCountAt, count); }
    // Default rectangle i (0..capacity - 1) of a set, in design pixels of the paper.
    DesignRectangle NormalFrame(int i) const { return RectAt(NormalFramesAt + 16 * i); }
    void SetNormalFrame(int i, const DesignRectangle &r) { SetRectAt(NormalFramesAt + 16 * i, r); }
    DesignRectangle SplitFrame(int i) const { return RectAt(SplitFramesAt + 16 * i); }
    void SetSplitFrame(int i, const DesignRectangle &r) { SetRectAt(SplitFramesAt + 16 * i, r); }

private:
    DesignRectangle RectAt(int offset) const;
    void SetRectAt(int offset, const DesignRectangle &r);
};

struct TSheetLayout
{
    static constexpr int Size = 32;

    TenthMm SheetWidth;
    TenthMm SheetHeight;
    int32_t Columns = 0;
    int32_t Rows = 0;
    TenthMm LeftMargin;
    TenthMm TopMargin;
    TenthMm HorizontalGap;
    TenthMm VerticalGap;

    // From exactly 32 bytes; all zero for any other length.
    static TSheetLayout FromBytes(QByteArrayView bytes);
    QByteArray ToBytes() const;

    bool operator==(const TSheetLayout &) const = default;
};

class TCustomPaper : public TByteRecord<668>
{
public:
    enum Offset : int { IdAt = 0, BaseIndexAt = 4, PaperAt = 8, WritingFlagAt = 664 };

    int32_t Id() const { return Int32At(IdAt); }
    void SetId(int32_t id) { SetInt32At(IdAt, id); }
    // The Lyt.fmt record the paper was made from.
    int32_t BaseIndex() const { return Int32At(BaseIndexAt); }
    void SetBaseIndex(int32_t index) { SetInt32At(BaseIndexAt, index); }
    TPaperFormat Paper() const;
    void SetPaper(const TPaperFormat &paper);
    int32_t WritingFlag() const { return Int32At(WritingFlagAt); }
    void SetWritingFlag(int32_t flag) { SetInt32At(WritingFlagAt, flag); }
};

// A zeroed record with the category "カスタム", the name trimmed and cut to 30 bytes on a character
// boundary, the paper copied in (its category and name replaced) and the base index.
TCustomPaper NewCustomPaper(const TPaperFormat &paper, int32_t baseIndex, const QString &name);
// The name as a custom paper stores it: trimmed and cut to 30 bytes.
QByteArray StoredPaperName(const QString &name);

// The paper index of a document: 0 or more a record of Lyt.fmt, negative minus a custom paper's id.
constexpr bool IsCustomPaperIndex(int32_t index)
{
    return index < 0;
}
// The custom id of a negative index (0 for the one index whose negation does not fit).
constexpr int32_t CustomPaperId(int32_t index)
{
    return index < 0 && index != INT32_MIN ? -index : 0;
}
constexpr int32_t CustomPaperIndex(int32_t id)
{
    return -id;
}
