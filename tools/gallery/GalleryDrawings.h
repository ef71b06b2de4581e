// Pictures of drawn layout objects for the main program's gallery (GalleryDrawings.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

const QList<GalleryWindow> &DrawnObjectPictures();
