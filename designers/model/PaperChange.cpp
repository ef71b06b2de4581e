/*
 * Carries out the model side of a designer's paper change. ApplyPaperChange takes the new paper's
 * settings first, so the pixel size and barcode fit belong to the new paper. It then takes the
 * current set's frames out of ZOrder, empties the selection, and rescales or moves the free
 * objects. After that it makes the normal set current under LoadingGuard and gives each frame the
 * paper's rectangle. Last, it fits the address or label barcode and prepends the normal set's
 * frames to ZOrder. The frames leave ZOrder early because FramesToPlace and the final loop both
 * look for a ZIndexOf below zero.
 */
#include "designers/model/PaperChange.h"

#include "designers/model/Arrange.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/FrameSets.h"
#include "designers/model/PaperBinding.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/MetaRect.h"

namespace {

bool HasFreeObjects(const TDesignDocument &document)
{
    // Free objects are those in the four lists Illusts, Words, Figures and QRCodes.
    return !document.Illusts.empty() || !document.Words.empty() || !document.Figures.empty() ||
           !document.QRCodes.empty();
}

template <class Action>
void ForEachFreeObject(TDesignDocument &document, Action action)
{
    for (const auto &object : document.Illusts)
        action(*object);
    for (const auto &object : document.Words)
        action(*object);
    for (const auto &object : document.Figures)
        action(*object);
    for (const auto &object : document.QRCodes)
        action(*object);
}

void FollowPaper(TDesignDocument &document, const TPaperFormat &oldPaper, const std::function<bool()> &askRescale)
{
    const TPaperFormat &paper = document.Paper;
    // askRescale is called only when free objects exist and the width or height changed; a paper
    // of the same size leaves them as they are.
    if (!HasFreeObjects(document) || (paper.Width() == oldPaper.Width() && paper.Height() == oldPaper.Height()))
        return;
    // A yes scales each rectangle from the old paper size to the new one. A no uses MovedOntoPaper
    // with PaperPixelWidth and PaperPixelHeight, which must already be the new paper's; that is
    // why TakePaperSettings runs first in ApplyPaperChange.
    if (askRescale()) {
        ForEachFreeObject(document, [&](TDrawRect &object) {
            object.SetDesignRect(ScaledToPaper(object.GetDesignRect(), oldPaper.Width(), oldPaper.Height(),
                                               paper.Width(), paper.Height()));
        });
    } else {
        ForEachFreeObject(document, [&](TDrawRect &object) {
            object.SetDesignRect(
                MovedOntoPaper(object.GetDesignRect(), document.PaperPixelWidth, document.PaperPixelHeight));
        });
    }
}

// Every frame the paper has a default rectangle for takes it, with the writing direction.
void PlaceFrames(TDesignDocument &document)
{
    const TPaperFormat &paper = document.Paper;
    const bool horizontal = WritesHorizontally(document);
    // The normal set comes first, then the split set. Each set gets only as many rectangles as the
    // paper defines: with five normal frames on the paper and nine in the set, frames 0 to 4 get
    // rectangles and frames 5 to 8 keep theirs.
    for (const bool split : {false, true}) {
        const QList<TFrame> &set = document.frames().Set(split);
        const int count = split ? paper.SplitFrameCount() : paper.NormalFrameCount();
        for (int i = 0; i < set.size() && i < count; ++i) {
            TDrawRect *frame = set[i].Object;
            if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame)) {
                barcode->SetHorizontal(horizontal);
            } else if (auto *text = dynamic_cast<TMetaRect *>(frame)) {
                text->SetHorizontal(horizontal);
                // The font size is reset along with the direction. A barcode keeps its size index
                // here, and FitBarcode may lower it afterwards.
                text->ResetFontSize();
            }
            frame->SetDesignRect(split ? paper.SplitFrame(i) : paper.NormalFrame(i));
        }
    }
}

TBarcodeRect *NormalBarcode(const TDesignDocument &document)
{
    // Returns the first barcode frame of the normal set, or nullptr when there is none.
    for (const TFrame &frame : document.frames().Normal())
        if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame.Object))
            return barcode;
    return nullptr;
}

void FitBarcode(TDesignDocument &document)
{
    TBarcodeRect *barcode = NormalBarcode(document);
    if (!barcode || !barcode->visible())
        return;
    // Only a visible barcode on the address designer or on a label sheet is handled.
    if (!document.isAddress() && document.Paper.Kind() != PaperLabelSheet)
        return;
    // The barcode is hidden and its image cleared when the paper cannot fit it, or when an address
    // document has PrintTarget 2, for which FramesToPlace takes only sender frames. Otherwise a
    // size index above BarcodeFitSize is lowered to it: index 3 with a fit of 2 becomes 2, while a
    // smaller index is kept.
    const bool hide = document.BarcodeDoesNotFit || (document.isAddress() && document.PrintTarget == 2);
    if (hide) {
        barcode->ClearImage();
        barcode->setVisible(false);
    } else if (barcode->sizeIndex() > document.BarcodeFitSize) {
        barcode->SetSizeIndex(document.BarcodeFitSize);
    }
}

// The normal set's frames in the order they go on top, each inserted at index 0.
QList<TDrawRect *> FramesToPlace(const TDesignDocument &document)
{
    const QList<TFrame> &set = document.frames().Normal();
    QList<TDrawRect *> frames;
    const auto shown = [&document](TDrawRect *frame) { return frame->visible() && document.ZIndexOf(frame) < 0; };
    // The address layout indexes the normal set up to frame 6, so it needs at least seven frames.
    // PrintTarget 0 takes both groups, 1 takes only the recipient and barcode, and 2 takes only
    // the sender and contact lines.
    if (document.isAddress()) {
        // Recipient 0-2, barcode 3, sender 4-6, contact lines 7 and 8.
        if (document.PrintTarget != 2) {
            frames << set[0].Object << set[1].Object << set[2].Object;
            if (set[3].Object->visible())
                frames << set[3].Object;
        }
        if (document.PrintTarget != 1) {
            frames << set[4].Object << set[5].Object << set[6].Object;
            for (int i = 7; i < set.size(); ++i)
                if (shown(set[i].Object))
                    frames << set[i].Object;
        }
        return frames;
    }
    // Other designers always take the first three frames, then the visible Addition frames, then
    // the visible Barcode frames on a label sheet only.
    frames << set[0].Object << set[1].Object << set[2].Object;
    for (const TFrame &frame : set)
        if (frame.Slot.Role == TFrameRole::Addition && frame.Object->visible())
            frames << frame.Object;
    if (document.Paper.Kind() == PaperLabelSheet)
        for (const TFrame &frame : set)
            if (frame.Slot.Role == TFrameRole::Barcode && frame.Object->visible())
                frames << frame.Object;
    return frames;
}

} // namespace

quint8 PrintTargetForPaper(const TPaperFormat &paper, bool senderChosen)
{
    if (paper.Kind() == PaperPostcard)
        return paper.NormalFrameCount() < 5 ? 1 : 0;
    return senderChosen ? 2 : 1;
}

void ApplyPaperChange(TDesignDocument &document, const TPaperFormat &oldPaper, const std::function<bool()> &askRescale)
{
    TakePaperSettings(document);
    // Current() is still the set shown before the change. Its frames leave ZOrder here so that the
    // final loop can add the normal set's frames without duplicates.
    for (const TFrame &frame : document.frames().Current())
        document.ZOrder.removeAll(frame.Object);
    document.Selection.clear();
    document.PrimaryIndex = -1;
    FollowPaper(document, oldPaper, askRescale);

    document.LoadingGuard = true;
    // Either branch leaves the normal set current: SetSplitFrames(document, false) when the split
    // layout was on, a plain SetCurrent(false) otherwise.
    if (document.SplitLayout)
        SetSplitFrames(document, false);
    else
        document.frames().SetCurrent(false);
    document.LoadingGuard = false;

    PlaceFrames(document);
    FitBarcode(document);
    // The ZIndexOf check stops a frame already in ZOrder from being added twice. Each prepend puts
    // the frame at index 0, so the last frame listed ends up first.
    for (TDrawRect *frame : FramesToPlace(document))
        if (document.ZIndexOf(frame) < 0)
            document.ZOrder.prepend(frame);
}
