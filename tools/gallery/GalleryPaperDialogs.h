// The paper dialogs of both designers on the shipped papers and a custom envelope
// (GalleryPaperDialogs.cpp).
#pragma once

#include "tools/gallery/Gallery.h"

QList<GalleryWindow> PaperDialogWindows();
