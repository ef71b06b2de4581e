// Pictures of designer documents for the main program's gallery (GalleryDocuments.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

const QList<GalleryWindow> &DocumentPictures();
