// The thumbnail of a document: the layout drawn into a 24-bit image whose longer side is 200 pixels,
// stored in the document file and shown by the open dialog.
#pragma once

#include <QImage>

class TDesignDocument;

constexpr int ThumbnailSide = 200;

// The paper white, the address designer's background picture, then every placed object from the
// bottom of the drawing order to the top. The objects return to the document's zoom ratio. Null
// when the paper has no size.
QImage RenderThumbnail(TDesignDocument &document);
