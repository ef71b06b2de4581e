// The designers' surface for the main program's gallery (GallerySurface.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> DesignSurfaceWindows();
