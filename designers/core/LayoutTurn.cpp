/*
 * Turns a whole layout by half a turn. For each object in the drawing order, its contents are
 * turned first, then its rectangle is mirrored through the paper's centre and the object is
 * refreshed.
 */
#include "designers/core/LayoutTurn.h"

#include "designers/core/SurfaceGeometry.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/BarRect.h"

namespace {

void TurnContents(TDrawRect &object)
{
    // The casts are tried in order and only the first match is turned, so an object matching
    // several kinds takes only the first branch.
    if (auto *barcode = dynamic_cast<TBarcodeRect *>(&object)) {
        barcode->Turn180();
    } else if (auto *illust = dynamic_cast<TIllustRect *>(&object)) {
        illust->Rotate(2);
    } else if (auto *qrCode = dynamic_cast<TQRCodeRect *>(&object)) {
        qrCode->SetUpsideDown(!qrCode->upsideDown());
    } else if (auto *figure = dynamic_cast<TFigureRect *>(&object)) {
        // Only lines and sectors carry a direction, but the gradient of any figure kind is turned.
        if (figure->kind() == fkLine)
            figure->SetLineDirections(TurnedLineDirections(figure->lineDirections()));
        else if (figure->kind() == fkSector)
            figure->SetSectorDirection(TurnedSectorDirection(figure->sectorDirection()));
        if (figure->gradient())
            figure->SetGradientAngle(TurnedGradientAngle(figure->gradientAngle()));
    } else if (auto *text = dynamic_cast<TMetaRect *>(&object)) {
        text->SetUpsideDown(!text->upsideDown());
    }
}

} // namespace

void TurnDocument180(TDesignDocument &document)
{
    // The paper size is read once and applied to every object.
    const int width = document.PaperPixelWidth;
    const int height = document.PaperPixelHeight;
    for (TDrawRect *object : document.ZOrder) {
        TurnContents(*object);
        object->SetDesignRect(Mirror180(object->GetDesignRect(), width, height));
        object->Update(true);
    }
}
