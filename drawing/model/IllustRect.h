// TIllustRect: the illustration, an image (bitmap or JPEG) that can be mirrored and turned, cut out by
// a mask shape or a transparent colour, and framed. It keeps a view cache for the screen and a reduced
// copy of the image for the printer. A JPEG illustration keeps its file's bytes and records how the shown
// image derives from them, so saving never re-encodes it; a bitmap read from a document keeps its file's
// bytes too until the picture changes.
#pragma once

#include "drawing/model/DrawRect.h"
#include "drawing/model/MaskShapes.h"
#include "drawing/model/RectFrame.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

struct TLoadedImage;

// TransparentColor when no colour is transparent.
constexpr qint32 NoTransparentColor = 0x1FFFFFFF;

class TIllustRect : public TDrawRect
{
public:
    static const TDrawClass DrawClass;

    TIllustRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    // Base, then the picture, its kept file bytes and orientation, the reserved value, the mask, both crop
    // rectangles, the transparent colour, the frame, LimitedPrinter and MaskTurn; HighQuality stays.
    void Assign(const TDrawRect &Source) override;
    // Base, then the view crop rectangle at the new ratio.
    void SetRatio(double Ratio) override;
    // The crop rectangle follows the object: scaled with it and moved to its new origin.
    void SetDesignRect(const DesignRectangle &Rect) override;
    void SetViewRect(const ViewRectangle &Rect) override;
    TDrawKind GetKind() const override { return TDrawKind::Illustration; }
    void Draw(QPainter &Canvas, int X, int Y) override;
    void Print(QPainter &Canvas, int X, int Y) override;
    // Base, the crop rectangle in printer pixels, and the image reduced to the frame's inside when it is
    // larger in both directions (not with a transparent colour).
    void SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset) override;
    // Base, ImageType, the image data, reserved, MaskIndex, CropRect (from version 201), TransparentColor,
    // frame, MaskTurn (from version 301). A payload that cannot be read throws EAppError with the
    // illustration's message and leaves the object as it was.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;

    // A bitmap (kind 1) or a JPEG (kind 2, its bytes kept); none or an empty image empties the picture.
    // The orientation resets, the transparent colour is cleared; the mask stays.
    void SetGraphic(const TLoadedImage *Graphic);
    // Lower-cased; a kept JPEG exists exactly for "jpg" and "jpeg".
    void SetImageType(const QString &Type);
    const QImage &GetBitmap() const { return Image; }
    // Dots per inch of the picture, which give its natural size; 72 until set. A picture read from a
    // stream takes what its file bytes state, and a bitmap saved without file bytes of its own carries it.
    void SetResolution(int Dpi) { Resolution = Dpi; }
    int resolution() const { return Resolution; }
    // Negative: no mask. Any index clears the transparent colour; one beyond MaskList loads no shape.
    void SetMaskIndex(qint32 Index);
    // A colour other than NoTransparentColor removes the mask.
    void SetTransparentColor(qint32 Colour);
    // 0 left to right, 1 top to bottom.
    void Mirror(int Mode);
    // 0 and 1 quarter turns (counter-clockwise, clockwise), 2 a half turn.
    void Rotate(int Mode);
    // At ratio 0 nothing changes.
    void SetCropViewRect(const ViewRectangle &Rect);
    quint16 CropHitTest(int X, int Y) const;
    int GetCropCursor(int X, int Y) const;
    void SetHighQuality(bool Value);
    void SetLimitedPrinter(bool Value) { LimitedPrinter = Value; }
    void SetMaskTurn(bool Value);
    void FreePrintCache();

    qint32 maskIndex() const { return MaskIndex; }
    qint32 transparentColor() const { return TransparentColor; }
    qint32 reserved() const { return Reserved; }
    const QString &imageType() const { return ImageType; }
    const std::optional<QByteArray> &keptJpeg() const { return KeptJpeg; }
    const QByteArray &keptBitmapFile() const { return KeptBmp; }
    bool flipH() const { return FlipH; }
    bool flipV() const { return FlipV; }
    quint8 rotation() const { return Rotation; }
    bool maskTurn() const { return MaskTurn; }
    bool highQuality() const { return HighQuality; }
    bool limitedPrinter() const { return LimitedPrinter; }
    bool hasMaskShape() const { return Mask != nullptr; }
    // A mask bitmap is kept while a mask index or a transparent colour is set.
    bool hasMaskBitmap() const { return MaskIndex >= 0 || TransparentColor != NoTransparentColor; }
    const DesignRectangle &cropRect() const { return CropRect; }
    const ViewRectangle &viewCropRect() const { return ViewCropRect; }
    const DeviceRectangle &printCropRect() const { return PrintCropRect; }
    const QImage &printBitmap() const { return PrintBitmap; }
    const QImage &viewCache() const { return ViewCache; }
    const QImage &viewMask() const { return ViewMask; }
    // How many times the view cache was built (for tests and measurements).
    int viewCacheBuilds() const { return CacheBuilds; }
    TRectFrame &frame() { return Frame; }
    const TRectFrame &frame() const { return Frame; }

private:
    void ClearViewCache();
    void ReleaseMask();
    void FollowCrop(double fx, double fy, qint32 oldLeft, qint32 oldTop, bool wholeRect);
    void UpdateViewCropRect();
    void BuildViewCache(const DeviceRectangle &Inner, int X, int Y);
    bool JpegType() const;
    QByteArray OwnBitmapFile() const;

    QImage Image;
    int Resolution = 72;
    qint32 Reserved = 0;
    qint32 MaskIndex = -1;
    std::unique_ptr<TMaskShape> Mask;
    DesignRectangle CropRect;
    qint32 TransparentColor = NoTransparentColor;
    bool LimitedPrinter = false;
    QImage PrintBitmap;
    DeviceRectangle PrintCropRect;
    QImage ViewCache;
    QImage ViewMask;
    ViewRectangle ViewCropRect;
    bool HighQuality = false;
    TRectFrame Frame;
    std::optional<QByteArray> KeptJpeg;
    QByteArray KeptBmp;
    bool FlipH = false;
    bool FlipV = false;
    quint8 Rotation = 3;
    QString ImageType;
    bool MaskTurn = false;
    int CacheBuilds = 0;
};
