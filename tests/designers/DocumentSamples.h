// Documents for the designer-document tests, made without papers: a kind's frames with the recipient
// frames placed, the new document's detail applied, and free objects of every kind on top.
#pragma once

#include "designers/model/DesignDocument.h"

#include <memory>

// A postcard's size in 96-dpi pixels (100.0 × 148.0 mm).
constexpr qint32 SamplePaperWidth = 378;
constexpr qint32 SamplePaperHeight = 559;

// The frames of the current set's postal code, address and name placed (top first), Detail the new
// document's and applied; with split, the split set is current.
std::unique_ptr<TDesignDocument> SampleDocument(DesignerKind kind, bool split = false);
// Adds `each` objects of every free kind, each placed on top, at rectangles that differ.
void AddFreeObjects(TDesignDocument &document, int each);
// One object of each free kind, with settings that differ from a new object's.
std::unique_ptr<TWordRect> SampleWord(int n);
std::unique_ptr<TFigureRect> SampleFigure(int n);
std::unique_ptr<TIllustRect> SampleIllust(int n);
std::unique_ptr<TQRCodeRect> SampleQRCode(int n);
