// The designers' dialogs for the main program's gallery (GalleryDesignerDialogs.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> DesignerDialogWindows();
