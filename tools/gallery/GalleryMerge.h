// Pictures of the record merge for the main program's gallery (GalleryMerge.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

const QList<GalleryWindow> &MergePictures();
