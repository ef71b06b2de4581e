// The layout dialogs for the main program's gallery, in their address and card variants
// (GalleryObjectDialogs.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> ObjectDialogWindows();
