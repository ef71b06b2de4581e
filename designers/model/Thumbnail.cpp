/*
 * Draws a document at thumbnail scale. One factor fits the paper's pixel size into ThumbnailSide
 * and is used both for resampling the background picture and, through ThumbnailScale, for every
 * object. ThumbnailScale sets the object's ratio for one draw and restores it in its destructor,
 * so an exception from Draw still leaves the document's zoom intact.
 */
#include "designers/model/Thumbnail.h"

#include "common/units/Rounding.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/Stretch.h"

#include <QPainter>

#include <algorithm>

namespace {

// Area averaging when the thumbnail is smaller than the picture.
constexpr int AreaAverageMode = 2;

// Restores an object's zoom ratio and switches high quality off again, also when drawing fails.
class ThumbnailScale
{
public:
    ThumbnailScale(TDrawRect &object, double scale, double zoomRatio) : object(object), zoomRatio(zoomRatio)
    {
        object.SetRatio(scale);
        // Only illustration objects get high quality, so the cast decides which ones are switched
        // back.
        illustration = dynamic_cast<TIllustRect *>(&object);
        if (illustration)
            illustration->SetHighQuality(true);
    }
    ~ThumbnailScale()
    {
        if (illustration)
            illustration->SetHighQuality(false);
        object.SetRatio(zoomRatio);
    }
    ThumbnailScale(const ThumbnailScale &) = delete;
    ThumbnailScale &operator=(const ThumbnailScale &) = delete;

private:
    TDrawRect &object;
    TIllustRect *illustration = nullptr;
    double zoomRatio;
};

} // namespace

QImage RenderThumbnail(TDesignDocument &document)
{
    if (document.PaperPixelWidth <= 0 || document.PaperPixelHeight <= 0)
        return {};
    // A 1000 × 1400 paper gives min(0.2, 0.143) = 0.143, so the image is 143 × 200.
    const double scale =
        std::min(double(ThumbnailSide) / document.PaperPixelWidth, double(ThumbnailSide) / document.PaperPixelHeight);
    const int width = int(RoundOff(document.PaperPixelWidth * scale));
    const int height = int(RoundOff(document.PaperPixelHeight * scale));
    QImage thumbnail(width, height, QImage::Format_RGB888);
    thumbnail.fill(Qt::white);

    if (document.isAddress() && !document.BackgroundBitmap.isNull()) {
        // The working copy of the background is preferred when there is one.
        QImage picture = document.BackgroundWork.isNull() ? document.BackgroundBitmap : document.BackgroundWork;
        ResampleBitmap(picture, &thumbnail, width, height, AreaAverageMode);
    }

    QPainter painter(&thumbnail);
    // ZOrder is walked from back to front, so its first object is drawn last and ends up on top.
    for (auto object = document.ZOrder.crbegin(); object != document.ZOrder.crend(); ++object) {
        ThumbnailScale scaled(**object, scale, document.ZoomRatio);
        (*object)->Draw(painter, 0, 0);
    }
    // The painter is ended before the image is returned, so painting is finished on it.
    painter.end();
    return thumbnail;
}
