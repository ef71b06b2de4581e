// One line per picture of drawn graphics, saved after the windows.
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryGraphics.h"

const QList<GalleryDrawing> &GalleryDrawings()
{
    static const QList<GalleryDrawing> drawings = {
        {QStringLiteral("Drawing-MaskShapes"), MaskShapesPicture},
        {QStringLiteral("Drawing-Photograph"), PhotographPicture},
        {QStringLiteral("Drawing-Gradients"), GradientsPicture},
        {QStringLiteral("Drawing-Resampled"), ResampledPicture},
    };
    return drawings;
}
