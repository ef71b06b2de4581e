// The address designer's paper dialogs on the shipped papers and a custom envelope
// (GalleryPaperDialogs.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> PaperDialogWindows();
