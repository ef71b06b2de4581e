/*
 * Places a barcode picture whose size comes from SizeIndex and Horizontal, not from the rectangle
 * it is given. SetDesignRect forces that size unless Resizing is set. SetViewRect and SetSizeIndex
 * set Resizing just before they call SetDesignRect, and SetDesignRect clears it on every call.
 * Make loads the barcode library once per object, has it write a bitmap into a private folder and
 * reads the file back into Bitmap. Draw and Print paint that bitmap into the view or print
 * rectangle, and Turned rotates it.
 */
#include "drawing/model/BarRect.h"

#include "common/text/WidthConversion.h"
#include "common/units/Rounding.h"
#include "drawing/model/CellPicture.h"
#include "drawing/model/Dlbarckj.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrivateFolder.h"
#include "platform/Cp932.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

const TDrawClass TBarcodeRect::DrawClass = {"TBarcodeRect",
                                            [] { return std::unique_ptr<TDrawRect>(new TBarcodeRect); }};

namespace {

// A stored size index beyond the table draws as the largest size; the record keeps it raw.
int TableIndex(int sizeIndex)
{
    // Negative indexes draw as the first size.
    return std::clamp(sizeIndex, 0, int(BarcodeSizeTable.size()) - 1);
}

// The library's bitmap: a picture of a few hundred pixels at most.
constexpr int LargestBarcodePicture = 4096;

QImage ReadBarcodeFile(const QString &file)
{
    QImageReader reader(file, "BMP");
    const QSize size = reader.size();
    // Only the header size is read at this point, so an oversized or unreadable file is refused
    // before any decoding.
    if (!size.isValid() || size.width() > LargestBarcodePicture || size.height() > LargestBarcodePicture)
        return {};
    const QImage loaded = reader.read();
    return loaded.isNull() ? QImage() : CellImage(loaded, qRgb(255, 255, 255), qRgb(0, 0, 0));
}

} // namespace

qint32 BarcodeShortSide(int sizeIndex)
{
    // Scales the table entry by 96/72 and rounds; for example, an entry of 36 gives 48.
    return qint32(RoundOff(BarcodeSizeTable[std::size_t(TableIndex(sizeIndex))] * 96.0 / 72.0));
}

qint32 BarcodeLongSide(int sizeIndex)
{
    return qint32(RoundOff(BarcodeShortSide(sizeIndex) * BarcodeLengthRatio));
}

bool ChooseBarcodeSize(qint32 LengthLimit, quint8 &SizeIndex)
{
    // Returns at the first size whose length reaches LengthLimit, so SizeIndex ends on the last
    // size below the limit. It returns false, with SizeIndex unchanged, when even the first size
    // reaches the limit.
    bool result = false;
    for (int i = 0; i < int(BarcodeSizeTable.size()); ++i) {
        // From the rounded short side, as the paper dialogs have always measured it.
        const double length = std::ceil(BarcodeShortSide(i) / 96.0 * 254.0 * BarcodeLengthRatio);
        if (length >= LengthLimit)
            return result;
        SizeIndex = quint8(i);
        result = true;
    }
    return result;
}

bool MovedByView(const DesignRectangle &design, const ViewRectangle &view, const ViewRectangle &R, double ratio,
                 DesignRectangle &moved)
{
    if (ratio == 0) // no design move follows from a view at ratio 0
        return false;
    // Only the top-left offset is used, divided by the ratio; for example, a view move of 10 at
    // ratio 0.5 moves the design by 20. R's size is ignored.
    const auto dx = qint32(RoundOff((R.Left - view.Left) / ratio));
    const auto dy = qint32(RoundOff((R.Top - view.Top) / ratio));
    moved = design.translated(dx, dy);
    return true;
}

TBarcodeRect::~TBarcodeRect()
{
    // Unloads only when this object has counted a load.
    if (DllLoaded)
        UnloadBarcodeDll();
}

void TBarcodeRect::SetDesignRect(const DesignRectangle &Rect)
{
    DesignRectangle rect = Rect;
    // Keeps the top-left corner and takes the size from the table: the long side runs across when
    // the barcode is horizontal and down when it is vertical.
    if (!Resizing) {
        const qint32 w = Horizontal ? BarcodeLongSide(SizeIndex) : BarcodeShortSide(SizeIndex);
        const qint32 h = Horizontal ? BarcodeShortSide(SizeIndex) : BarcodeLongSide(SizeIndex);
        rect = {Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + h};
    }
    // Reset on every call, so a Resizing set by a caller covers exactly one SetDesignRect.
    Resizing = false;
    TDrawRect::SetDesignRect(rect);
}

void TBarcodeRect::SetViewRect(const ViewRectangle &Rect)
{
    DesignRectangle moved;
    if (!MovedByView(DesignRect, ViewRect, Rect, Ratio, moved))
        return;
    // The translated rectangle already has the design size, so it is kept as given.
    Resizing = true;
    SetDesignRect(moved);
}

void TBarcodeRect::Draw(QPainter &Canvas, int X, int Y)
{
    DrawCellPicture(Canvas, Bitmap, QRectF(ViewRect.translated(X, Y).toQRect()));
}

void TBarcodeRect::Print(QPainter &Canvas, int X, int Y)
{
    DrawCellPicture(Canvas, Bitmap, QRectF(PrintRect.translated(X, Y).toQRect()));
}

void TBarcodeRect::LoadFromStream(ObjectReader &Stream)
{
    TDrawRect::LoadFromStream(Stream);
    // Before version 200 a Visible byte comes ahead of the size index.
    const bool visible = Stream.version() < 200 ? Stream.readBool() : Visible;
    const quint8 sizeIndex = Stream.readByte();
    const bool horizontal = Stream.readBool();
    Visible = visible;
    SizeIndex = sizeIndex;
    Horizontal = horizontal;
}

void TBarcodeRect::SaveToStream(ObjectWriter &Stream) const
{
    TDrawRect::SaveToStream(Stream);
    // Writes no Visible byte.
    Stream.writeByte(SizeIndex);
    Stream.writeBool(Horizontal);
}

void TBarcodeRect::ClearImage()
{
    Bitmap = QImage();
}

void TBarcodeRect::Make(const QString &PostCode, const QString &Address, const QString &ProgramFolder,
                        const QString &DicFolder, const QString & /*WorkFolder*/)
{
    if (!DllLoaded) {
        // Counted once, loaded or not: a failed load is reported once per object.
        LoadBarcodeDll(ProgramFolder);
        DllLoaded = true;
    }
    // Tells the library 0 for horizontal and 1 for vertical.
    const int direction = Horizontal ? 0 : 1;
    // At most 255 bytes, never half a character.
    const QString address = Cp932::Cut(ToFullWidth(Address), 255);
    try {
        QImage picture;
        // A fixed name in the shared settings folder could be planted or swapped by another user.
        const PrivateFolder folder;
        // With no usable folder the picture stays null and Bitmap is cleared.
        if (folder.isValid()) {
            const QString file = folder.path() + QStringLiteral("Barcode.bmp");
            // Any nonzero result from the library leaves the picture null.
            if (MakeBarcodeBitmap(PostCode, address, direction, ProgramFolder, DicFolder, file) == 0)
                picture = ReadBarcodeFile(file);
        }
        // A fresh picture gets the same rotation that Turn180 applies, so the Turned state
        // survives remaking.
        if (Turned && !picture.isNull())
            picture = RotateBitmap(picture, 2);
        Bitmap = picture;
    } catch (...) {
        Bitmap = QImage();
    }
}

void TBarcodeRect::SetSizeIndex(quint8 Index)
{
    // Setting the same index again does nothing, so the rectangle is not moved.
    if (Index == SizeIndex)
        return;
    SizeIndex = Index;
    const qint32 w = Horizontal ? BarcodeLongSide(Index) : BarcodeShortSide(Index);
    const qint32 h = Horizontal ? BarcodeShortSide(Index) : BarcodeLongSide(Index);
    const DesignRectangle &d = DesignRect;
    // Keeps the centre; for example, going from width 100 to 61 moves the left edge by (100 - 61)
    // / 2 = 19.
    const qint32 left = d.Left + (d.width() - w) / 2; // truncating toward zero
    const qint32 top = d.Top + (d.height() - h) / 2;
    Resizing = true;
    SetDesignRect({left, top, left + w, top + h});
}

void TBarcodeRect::SetHorizontal(bool Value)
{
    // Only stores the flag; the rectangle keeps its old shape until the next SetDesignRect or
    // SetSizeIndex.
    Horizontal = Value;
}

void TBarcodeRect::Turn180()
{
    Turned = !Turned;
    // Rotates the current bitmap at once, and the toggled Turned flag covers later calls to Make.
    if (!Bitmap.isNull())
        Bitmap = RotateBitmap(Bitmap, 2);
}
