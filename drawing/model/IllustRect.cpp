/*
 * Reads, keeps, paints and writes an illustration's picture. ReadPayload checks and decodes a
 * record's image bytes into a Payload, and LoadFromStream reads every field into locals before it
 * changes any of this class's fields. The setters that change the picture, mask, crop, ratio or
 * frame clear the view cache. Draw first draws the frame, then rebuilds the cache through
 * BuildViewCache whenever a mask or high quality is in use and the frame's inside has a different
 * size. SetPrintOffset must run before Print, because it computes PrintCropRect and the reduced
 * PrintBitmap that Print draws from.
 */
#include "drawing/model/IllustRect.h"

#include "common/app/AppError.h"
#include "drawing/model/BmpReader.h"
#include "drawing/model/BmpWriter.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/ObjectCache.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/Stretch.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <limits>

// The class record pairs the streamed class name with a factory that creates an empty
// illustration.
const TDrawClass TIllustRect::DrawClass = {"TIllustRect", [] { return std::unique_ptr<TDrawRect>(new TIllustRect); }};

namespace {

// 14 bytes of file header plus 40 of info header; a file that claims to be smaller cannot hold a
// bitmap.
constexpr int BitmapHeaderBytes = 54; // file header and info header

// Every payload that cannot be read is reported with this one error, whatever the cause.
EAppError ImageUnreadable()
{
    return EAppError(QStringLiteral("画像が読み込めませんでした  "));
}

// The comparison is exact, so callers pass types that are already lower-cased.
bool IsJpegType(const QString &type)
{
    return type == QLatin1String("jpg") || type == QLatin1String("jpeg");
}

// The image data of a record, read whole before anything of the object changes.
struct Payload
{
    QImage image;
    // Set only for a JPEG record; these bytes become the kept JPEG.
    std::optional<QByteArray> jpeg;
    // The whole bitmap file as stored, header included.
    QByteArray bitmapFile;
    bool flipH = false;
    bool flipV = false;
    // 3 is no turn; 0 to 2 are Rotate's modes.
    quint8 rotation = 3;
};

// The payload's claims (N, bfSize, the header's dimensions) are checked against the bytes that are
// there before anything is read or allocated from them.
Payload ReadPayload(ObjectReader &stream, const QString &type)
{
    Payload payload;
    try {
        if (IsJpegType(type)) {
            const qint32 count = stream.readInt32();
            // The count must be at least 1 and no more than the bytes that remain, so readBytes
            // never asks beyond the stream's end.
            if (count < 1 || count > stream.bytesLeft())
                throw ImageUnreadable();
            payload.jpeg = stream.readBytes(count);
            // A failed decode gives a null image, and the check after the try block rejects it;
            // the flips and the turn are still read first.
            payload.image = DecodeJpeg(*payload.jpeg);
            payload.flipH = stream.readBool();
            payload.flipV = stream.readBool();
            // A turn beyond the table cannot be made: it reads as none.
            payload.rotation = std::min<quint8>(stream.readByte(), 3);
        } else {
            // At least a full header must remain before the 6-byte peek at the signature and size.
            if (stream.bytesLeft() < BitmapHeaderBytes)
                throw ImageUnreadable();
            const QByteArray head = stream.readBytes(6);
            // bfSize, little-endian, just after the "BM" signature.
            const quint32 fileSize = qFromLittleEndian<quint32>(head.constData() + 2);
            // Because fileSize is at least 54, subtracting 6 cannot wrap. For example, a fileSize
            // of 1000 needs 994 bytes left.
            if (!head.startsWith("BM") || fileSize < BitmapHeaderBytes || fileSize - 6 > quint64(stream.bytesLeft()))
                throw ImageUnreadable();
            // The 6 bytes already read are put back in front, so bitmapFile holds the file exactly
            // as stored.
            payload.bitmapFile = head + stream.readBytes(qsizetype(fileSize) - 6);
            payload.image = ReadBitmapFile(payload.bitmapFile);
        }
    } catch (const EObjectStreamError &) {
        // A short stream or any other stream error is reported as the same unreadable-image error.
        throw ImageUnreadable();
    }
    if (payload.image.isNull())
        throw ImageUnreadable();
    // Later code relies on 3 bytes per pixel in R, G, B order; BuildViewCache indexes scan lines
    // by 3 * x.
    payload.image = payload.image.convertToFormat(QImage::Format_RGB888);
    if (payload.image.isNull())
        throw ImageUnreadable();
    return payload;
}

// The rotation after a turn by Mode, for each rotation before it.
constexpr quint8 RotationAfterTurn[3][4] = {
    {2, 3, 1, 0}, // mode 0: 3 to 0, 0 to 2, 2 to 1, 1 to 3
    {3, 2, 0, 1}, // mode 1: 3 to 1, 1 to 2, 2 to 0, 0 to 3
    {1, 0, 3, 2}, // mode 2: 3 and 2 swap, 0 and 1 swap
};

// A 1-bit mask with every bit clear; a set bit later marks a pixel where the canvas shows through.
// It is null when allocation fails.
QImage WhiteMono(QSize size)
{
    QImage mask(size, QImage::Format_Mono);
    if (mask.isNull())
        return mask;
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    return mask;
}

bool MaskBitSet(const uchar *line, int x)
{
    // Format_Mono puts the first pixel in the high bit. For example, x = 10 reads byte 1 with mask
    // 0x20.
    return line[x >> 3] & (0x80 >> (x & 7));
}

// The bitmap at Size by the nearest pixel on white.
QImage Stretched(const QImage &bitmap, QSize size)
{
    QImage result(size, QImage::Format_RGB888);
    if (result.isNull())
        return result;
    // The white fill means any pixels the drawing leaves uncovered are white rather than
    // uninitialised.
    result.fill(Qt::white);
    QPainter painter(&result);
    DrawBitmapHalftone(painter, bitmap, QRect(QPoint(0, 0), size));
    return result;
}

// The bitmap at Size by area averaging (bicubic where it grows); null when that fails.
QImage Resampled(const QImage &bitmap, QSize size)
{
    QImage result = bitmap;
    ResampleBitmap(result, nullptr, size.width(), size.height(), 2);
    // The result counts only if it came out at the requested size; callers treat the null image as
    // no result.
    return result.size() == size ? result : QImage();
}

} // namespace

TIllustRect::TIllustRect()
{
    // The inside rectangle the cache is built for comes from the frame, so any frame change drops
    // the cache.
    Frame.OnChange = [this](TRectFrame *) { ClearViewCache(); };
}

bool TIllustRect::JpegType() const
{
    return IsJpegType(ImageType);
}

void TIllustRect::ClearViewCache()
{
    // A null cache has size 0×0, which never matches a non-empty inside, so the next Draw that
    // uses caching rebuilds it.
    ViewCache = QImage();
    ViewMask = QImage();
}

void TIllustRect::ReleaseMask()
{
    Mask.reset();
}

void TIllustRect::UpdateViewCropRect()
{
    // At ratio 0 the view crop rectangle keeps its previous value.
    if (Ratio != 0)
        ViewCropRect = ViewFromDesign(CropRect, Ratio);
}

void TIllustRect::Assign(const TDrawRect &Source)
{
    TDrawRect::Assign(Source);
    if (const auto *source = dynamic_cast<const TIllustRect *>(&Source)) {
        SetImageType(source->ImageType);
        Image = source->Image;
        Resolution = source->Resolution;
        // SetImageType just above gave this object a kept JPEG exactly when the type is a JPEG;
        // the source's bytes then replace it.
        if (KeptJpeg && source->KeptJpeg)
            KeptJpeg = source->KeptJpeg;
        KeptBmp = source->KeptBmp;
        FlipH = source->FlipH;
        FlipV = source->FlipV;
        Rotation = source->Rotation;
        Reserved = source->Reserved;
        MaskIndex = source->MaskIndex;
        CropRect = source->CropRect;
        ViewCropRect = source->ViewCropRect;
        // The mask is a deep copy, so the two objects never share a shape.
        Mask = source->Mask ? std::make_unique<TMaskShape>(*source->Mask) : nullptr;
        TransparentColor = source->TransparentColor;
        Frame.Assign(source->Frame);
        LimitedPrinter = source->LimitedPrinter;
        MaskTurn = source->MaskTurn;
    }
    // Cleared even when the source is not an illustration.
    ClearViewCache();
}

void TIllustRect::SetRatio(double Value)
{
    TDrawRect::SetRatio(Value);
    UpdateViewCropRect();
    ClearViewCache();
}

void TIllustRect::FollowCrop(double fx, double fy, qint32 oldLeft, qint32 oldTop, bool wholeRect)
{
    if (wholeRect) {
        CropRect = DesignRect;
    } else if (!CropRect.isEmpty()) {
        // The crop is taken relative to the old origin, scaled, then placed at the new origin that
        // the base call already set. For example, old left 100, crop left 120, fx 2 and new left
        // 50 give a new crop left of 90. An empty crop stays empty unless wholeRect is set.
        const DesignRectangle r = CropRect.translated(-oldLeft, -oldTop);
        const auto x = [&](qint32 v) { return qint32(RoundOff(v * fx)) + DesignRect.Left; };
        const auto y = [&](qint32 v) { return qint32(RoundOff(v * fy)) + DesignRect.Top; };
        CropRect = {x(r.Left), y(r.Top), x(r.Right), y(r.Bottom)};
    }
    UpdateViewCropRect();
    ClearViewCache();
}

void TIllustRect::SetDesignRect(const DesignRectangle &Rect)
{
    const DesignRectangle old = DesignRect;
    TDrawRect::SetDesignRect(Rect);
    // An old rectangle without width or height gives no factors: the crop takes the whole new one.
    const bool whole = CropRect.isEmpty() || old.width() == 0 || old.height() == 0;
    FollowCrop(whole ? 0 : double(Rect.width()) / old.width(), whole ? 0 : double(Rect.height()) / old.height(),
               old.Left, old.Top, whole);
}

void TIllustRect::SetViewRect(const ViewRectangle &Rect)
{
    // At ratio 0 not even the base rectangle changes.
    if (Ratio == 0)
        return;
    const ViewRectangle oldView = ViewRect;
    // This design origin, captured before the base call, is the one the crop's offsets are
    // measured from.
    const DesignRectangle old = DesignRect;
    TDrawRect::SetViewRect(Rect);
    // Unlike SetDesignRect, an empty crop here stays empty, and the whole rectangle is taken only
    // when the old view had a zero side.
    const bool whole = !CropRect.isEmpty() && (oldView.width() == 0 || oldView.height() == 0);
    FollowCrop(whole ? 0 : double(Rect.width()) / oldView.width(), whole ? 0 : double(Rect.height()) / oldView.height(),
               old.Left, old.Top, whole);
}

void TIllustRect::SetGraphic(const TLoadedImage *Graphic)
{
    // Kinds other than 1 and 2 count as no picture.
    const bool usable = Graphic && (Graphic->kind == 1 || Graphic->kind == 2) && !Graphic->image.isNull();
    if (usable) {
        SetImageType(Graphic->kind == 2 ? QStringLiteral("jpg") : QStringLiteral("bmp"));
        // A kept JPEG exists only after the type was set to "jpg", so the bytes are kept only for
        // kind 2.
        if (KeptJpeg)
            KeptJpeg = Graphic->jpeg;
        Image = Graphic->image.convertToFormat(QImage::Format_RGB888);
    } else {
        SetImageType(QString());
        Image = QImage();
    }
    // Any kept bitmap file described the previous picture; with it cleared, saving writes a file
    // built from Image.
    KeptBmp.clear();
    TransparentColor = NoTransparentColor;
    ClearViewCache();
    FlipH = FlipV = false;
    Rotation = 3;
}

void TIllustRect::SetImageType(const QString &Type)
{
    ImageType = Type.toLower();
    if (!JpegType())
        KeptJpeg.reset();
    else if (!KeptJpeg)
        KeptJpeg = QByteArray();
}

void TIllustRect::SetMaskIndex(qint32 Index)
{
    if (Index == MaskIndex)
        return;
    MaskIndex = Index;
    ReleaseMask();
    // An index beyond MaskList still counts as a mask index, so hasMaskBitmap holds and the view
    // mask stays clear.
    if (Index >= 0 && Index < MaskList().size())
        Mask = TMaskShape::Load(MaskList().at(Index));
    // The colour is cleared directly, without SetTransparentColor, so the mask just loaded stays.
    TransparentColor = NoTransparentColor;
    ClearViewCache();
}

void TIllustRect::SetTransparentColor(qint32 Colour)
{
    if (Colour == TransparentColor)
        return;
    TransparentColor = Colour;
    // Setting NoTransparentColor leaves the mask index as it is.
    if (Colour != NoTransparentColor) {
        MaskIndex = -1;
        ReleaseMask();
    }
    ClearViewCache();
}

void TIllustRect::Mirror(int Mode)
{
    if (Image.isNull() || (Mode != 0 && Mode != 1))
        return;
    QImage mirrored = MirrorBitmap(Image, Mode == 0);
    if (mirrored.isNull())
        return;
    Image = std::move(mirrored);
    // A kept bitmap file no longer matches the pixels.
    KeptBmp.clear();
    ClearViewCache();
    // A bitmap just changes its pixels. A JPEG also records the flip, because saving writes the
    // unchanged file bytes together with the orientation.
    if (!KeptJpeg)
        return;
    if (Mode == 0)
        FlipH = !FlipH;
    else
        FlipV = !FlipV;
    // For example, a kept JPEG with FlipH set that is mirrored top to bottom ends with no flips,
    // and a Rotation of 3 becomes 2.
    if (FlipH && FlipV) {
        // Two mirrors make a half turn.
        FlipH = FlipV = false;
        if (Rotation == 2 || Rotation == 3)
            Rotation = Rotation == 2 ? 3 : 2;
    } else if (Rotation == 0 || Rotation == 1) {
        Rotation = Rotation == 0 ? 1 : 0;
    }
}

void TIllustRect::Rotate(int Mode)
{
    if (Image.isNull() || Mode < 0 || Mode > 2)
        return;
    QImage turned = RotateBitmap(Image, Mode);
    if (turned.isNull())
        return;
    Image = std::move(turned);
    KeptBmp.clear();
    ClearViewCache();
    if (KeptJpeg)
        Rotation = RotationAfterTurn[Mode][std::min<quint8>(Rotation, 3)];
}

void TIllustRect::SetCropViewRect(const ViewRectangle &Rect)
{
    if (Ratio == 0)
        return;
    ViewCropRect = Rect;
    // The design crop is converted back from the view rectangle at the current ratio.
    CropRect = DesignFromView(Rect, Ratio);
    ClearViewCache();
}

quint16 TIllustRect::CropHitTest(int X, int Y) const
{
    return RectHitTest(ViewCropRect, X, Y);
}

int TIllustRect::GetCropCursor(int X, int Y) const
{
    return HitCursor(CropHitTest(X, Y), ViewCropRect.contains(X, Y));
}

void TIllustRect::SetHighQuality(bool Value)
{
    if (Value == HighQuality)
        return;
    HighQuality = Value;
    ClearViewCache();
}

void TIllustRect::SetMaskTurn(bool Value)
{
    if (Value == MaskTurn)
        return;
    MaskTurn = Value;
    ClearViewCache();
}

void TIllustRect::BuildViewCache(const DeviceRectangle &Inner, int X, int Y)
{
    ClearViewCache();
    const QSize size(Inner.width(), Inner.height());
    // An oversized inside leaves the cache null. Because its size never matches, each later Draw
    // tries to build it again.
    if (!WithinImageAllocationLimit(size.width(), size.height()))
        return;
    if (!hasMaskBitmap()) {
        // Without a mask the cache serves only high quality drawing.
        ViewCache = Resampled(Image, size);
        ++CacheBuilds;
        return;
    }
    const QImage stretched = Stretched(Image, size);
    QImage mask = WhiteMono(size);
    if (stretched.isNull() || mask.isNull())
        return;
    if (MaskIndex >= 0) {
        // A mask index without a shape leaves the mask clear: the whole image shows.
        if (Mask) {
            // ViewCropRect is in view coordinates; adding the draw offset and subtracting the
            // inside origin places the shape relative to the cache.
            mask = Mask->monoMask(size, ViewCropRect.toQRect().translated(X - Inner.Left, Y - Inner.Top));
            // The whole mask bitmap is given a half turn; a failed turn leaves it null, which the
            // check below catches.
            if (MaskTurn)
                mask = RotateBitmap(mask, 2);
        }
    } else {
        // Set where the image, stretched like itself, has the transparent colour.
        const QRgb clear = ColorFromTColor(TransparentColor).rgb() & 0xffffff;
        for (int y = 0; y < size.height(); ++y) {
            const uchar *in = stretched.constScanLine(y);
            uchar *out = mask.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                if (qRgb(in[3 * x], in[3 * x + 1], in[3 * x + 2]) == (clear | 0xff000000))
                    out[x >> 3] |= uchar(0x80 >> (x & 7));
            }
        }
    }
    if (mask.isNull())
        return;
    QImage cache =
        (HighQuality ? Resampled(Image, size) : stretched).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cache.isNull())
        return;
    // Where the mask is set the canvas shows through.
    for (int y = 0; y < size.height(); ++y) {
        const uchar *bits = mask.constScanLine(y);
        auto *pixels = reinterpret_cast<QRgb *>(cache.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (MaskBitSet(bits, x))
                pixels[x] = 0;
        }
    }
    ViewMask = std::move(mask);
    ViewCache = std::move(cache);
    ++CacheBuilds;
}

void TIllustRect::Draw(QPainter &Canvas, int X, int Y)
{
    if (Image.isNull() || ViewRect.isEmpty())
        return;
    // The view rectangle is moved by the draw offset.
    const DeviceRectangle R = {ViewRect.Left + X, ViewRect.Top + Y, ViewRect.Right + X, ViewRect.Bottom + Y};
    DeviceRectangle Inner;
    Frame.Draw(Canvas, R, Ratio, Inner);
    if (Inner.isEmpty())
        return;
    const QSize size(Inner.width(), Inner.height());
    // A cache is needed only with a mask or high quality.
    const bool cached = hasMaskBitmap() || HighQuality;
    if (cached && ViewCache.size() != size)
        BuildViewCache(Inner, X, Y);
    if (!hasMaskBitmap()) {
        // Without a mask, high quality uses the cache when it was built, and otherwise the image
        // is scaled at draw time.
        DrawBitmapHalftone(Canvas, HighQuality && !ViewCache.isNull() ? ViewCache : Image, Inner.toQRect());
        return;
    }
    // With a mask the cache is drawn at its own size; if building failed, only the frame is drawn.
    if (!ViewCache.isNull())
        Canvas.drawImage(QPoint(Inner.Left, Inner.Top), ViewCache);
}

void TIllustRect::SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset)
{
    TDrawRect::SetPrintOffset(Offset, KeepPhysicalOffset);
    FreePrintCache();
    const double dpiX = RenderDpiX(), dpiY = RenderDpiY();
    // The crop is taken relative to the object's design origin and converted from 96-dpi units to
    // render pixels. For example, at 600 dpi a left of 48 becomes 300. The right edge is the
    // rounded left plus the separately rounded width.
    const DesignRectangle crop = CropRect.translated(-DesignRect.Left, -DesignRect.Top);
    const qint32 left = qint32(RoundOff(dpiX * crop.Left / 96));
    const qint32 top = qint32(RoundOff(dpiY * crop.Top / 96));
    PrintCropRect = {left, top, left + qint32(RoundOff(dpiX * crop.width() / 96)),
                     top + qint32(RoundOff(dpiY * crop.height() / 96))};
    DeviceRectangle inner = PrintRect;
    if (Frame.visible())
        Frame.GetInnerRect(PrintRect, inner, dpiY / 96);
    if (inner.isEmpty())
        return;
    if (TransparentColor == NoTransparentColor && !Image.isNull() && Image.width() > inner.width() &&
        Image.height() > inner.height())
        PrintBitmap = Resampled(Image, QSize(inner.width(), inner.height()));
}

void TIllustRect::FreePrintCache()
{
    PrintBitmap = QImage();
}

void TIllustRect::Print(QPainter &Canvas, int X, int Y)
{
    if (Image.isNull() || PrintRect.isEmpty())
        return;
    const DeviceRectangle R = PrintRect.translated(X, Y);
    DeviceRectangle Inner;
    Frame.Draw(Canvas, R, RenderDpiY() / 96.0, Inner);
    if (Inner.isEmpty())
        return;
    const QRect inner = Inner.toQRect();
    const QImage &source = PrintBitmap.isNull() ? Image : PrintBitmap;
    // A transparent colour always prints from Image; SetPrintOffset makes no reduced copy in that
    // case.
    if (TransparentColor != NoTransparentColor) {
        const QRgb colour = ColorFromTColor(TransparentColor).rgb();
        if (LimitedPrinter)
            DrawTransparentBitmapByRegion(Canvas, Image, colour, inner);
        else
            DrawTransparentBitmap(Canvas, Image, colour, inner);
        return;
    }
    // A mask index without a shape prints the whole picture, as the screen shows it.
    if (MaskIndex < 0 || !Mask) {
        DrawBitmapHalftone(Canvas, source, inner);
        return;
    }
    // PrintCropRect is relative to the print rectangle; shifting it by R minus Inner makes it
    // relative to the inside.
    QRect place = PrintCropRect.translated(R.Left - Inner.Left, R.Top - Inner.Top).toQRect();
    TMaskShape shape = *Mask;
    if (MaskTurn) {
        // The paper shows the mask turned as the screen does: the shape and its place given a half turn
        // inside the frame.
        shape = Mask->halfTurned();
        // The place is mirrored inside the inside rectangle. For example, an inside width of 1000
        // with left 100 and width 200 gives a new left of 700.
        place.moveTopLeft(
            QPoint(inner.width() - place.left() - place.width(), inner.height() - place.top() - place.height()));
    }
    if (LimitedPrinter)
        DrawMaskedBitmapByRegion(Canvas, source, shape, inner, place);
    else
        DrawMaskedBitmap(Canvas, source, shape, inner, place);
}

void TIllustRect::LoadFromStream(ObjectReader &Stream)
{
    TDrawRect::LoadFromStream(Stream);
    QString type;
    ReadInvertedString(Stream, type);
    type = type.toLower();
    Payload payload;
    // An empty type means the record carries no image data.
    if (!type.isEmpty())
        payload = ReadPayload(Stream, type);
    const qint32 reserved = Stream.readInt32();
    qint32 maskIndex = Stream.readInt32();
    // Older streams did not count the first shape; the largest index names no shape either way.
    if (Stream.version() < 300 && maskIndex > 0 && maskIndex < std::numeric_limits<qint32>::max())
        ++maskIndex;
    // Older streams have no crop, and the object's whole rectangle is used instead.
    const DesignRectangle crop = Stream.version() > 200 ? Stream.readRect() : DesignRect;
    const qint32 colour = Stream.readInt32();
    TRectFrame frame;
    frame.LoadFromStream(Stream);
    const bool maskTurn = Stream.version() > 300 ? Stream.readBool() : false;

    SetImageType(type);
    Image = payload.image;
    if (KeptJpeg)
        KeptJpeg = payload.jpeg.value_or(QByteArray());
    KeptBmp = payload.bitmapFile;
    // The resolution comes from the kept bytes, a JPEG's or a bitmap's.
    Resolution = ImageFileResolution(KeptJpeg ? *KeptJpeg : KeptBmp);
    FlipH = FlipV = false;
    Rotation = 3;
    // The decoded JPEG is the stored file as is. Replaying Mirror and Rotate applies the recorded
    // orientation to the pixels and rebuilds FlipH, FlipV and Rotation from none, flips first and
    // then the turn.
    if (KeptJpeg) {
        if (payload.flipH)
            Mirror(0);
        if (payload.flipV)
            Mirror(1);
        if (payload.rotation != 3)
            Rotate(payload.rotation);
    }
    Reserved = reserved;
    CropRect = crop;
    UpdateViewCropRect();
    Frame.Assign(frame);
    MaskTurn = maskTurn;
    // Both setters return early on an unchanged value, so resetting them first forces the shape to
    // reload. The colour is set last, so a stored colour removes any mask.
    SetMaskIndex(-1);
    SetTransparentColor(NoTransparentColor);
    SetMaskIndex(maskIndex);
    SetTransparentColor(colour);
    ClearViewCache();
}

// The picture as a bitmap file. A resolution other than the one a file without any reads back as is
// written into the header, so that saving and undo keep the natural size.
QByteArray TIllustRect::OwnBitmapFile() const
{
    QByteArray bytes = WriteBitmapFile(Image);
    // Offsets 38 and 42 hold the info header's horizontal and vertical pixels per metre; the size
    // check keeps both fields inside the bytes.
    if (Resolution > 0 && Resolution != ImageFileResolution(bytes) && bytes.size() >= 46) {
        // Dots per inch become pixels per metre; for example, 300 dpi gives 11811.
        const auto perMetre = qint32(RoundOff(Resolution / 25.4 * 1000));
        qToLittleEndian<qint32>(perMetre, bytes.data() + 38);
        qToLittleEndian<qint32>(perMetre, bytes.data() + 42);
    }
    return bytes;
}

void TIllustRect::SaveToStream(ObjectWriter &Stream) const
{
    TDrawRect::SaveToStream(Stream);
    // The type is empty exactly when there is no image; a picture without JPEG bytes is a bitmap.
    const bool hasImage = !Image.isNull();
    const bool jpeg = hasImage && KeptJpeg && !KeptJpeg->isEmpty();
    QString type = hasImage ? ImageType : QString();
    // A JPEG-typed picture without JPEG bytes is saved as "bmp", so that readers find bitmap data.
    if (hasImage && !jpeg && (type.isEmpty() || IsJpegType(type)))
        type = QStringLiteral("bmp");
    WriteInvertedString(type, Stream);
    if (jpeg) {
        Stream.writeInt32(qint32(KeptJpeg->size()));
        Stream.writeBytes(*KeptJpeg);
        Stream.writeBool(FlipH);
        Stream.writeBool(FlipV);
        // A reader takes any byte above 3 as no turn.
        Stream.writeByte(Rotation);
    } else if (hasImage) {
        // No count is written; a reader takes the length from the file's own size field.
        Stream.writeBytes(KeptBmp.isEmpty() ? OwnBitmapFile() : KeptBmp);
    }
    Stream.writeInt32(Reserved);
    Stream.writeInt32(MaskIndex);
    Stream.writeRect(CropRect);
    Stream.writeInt32(TransparentColor);
    Frame.SaveToStream(Stream);
    Stream.writeBool(MaskTurn);
}
