// A designer's change of paper after its paper dialog: the print target the new paper gives, then
// the new paper's settings, the free objects rescaled or moved back onto it, the frames at its
// default rectangles in the normal set, the barcode's fit and the frames' drawing order. The designer
// window asks the question, switches the frame sets, reloads the data and clears the history.
#pragma once

#include <QtGlobal>

#include <functional>

class TDesignDocument;
class TPaperFormat;

// The address designer's PrintTarget for a paper: a postcard's 1 with fewer than five normal frames,
// else 0; any other paper's 2 with the sender chosen in the dialog, else 1.
quint8 PrintTargetForPaper(const TPaperFormat &paper, bool senderChosen);

// The document's Paper (and PrintTarget or DataSource, WritingDirection, barcode fit) are the new
// ones; oldPaper is the one before. askRescale is asked only when free objects exist and the size
// differs: true scales them to the new paper, false moves those beyond it back. The normal set
// becomes current (with LoadingGuard set, so the drawing order is left alone meanwhile). Ends with
// the frames of the normal set placed on top of the free objects and an empty selection.
void ApplyPaperChange(TDesignDocument &document, const TPaperFormat &oldPaper, const std::function<bool()> &askRescale);
