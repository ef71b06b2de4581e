// The designer windows for the main program's gallery (GalleryDesigners.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> DesignerWindows();
