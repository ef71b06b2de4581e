/*
 * Implements the document's frame creation and three whole-document steps: ApplyDetailToFrames
 * pushes the Detail block into the frame objects of both sets, InitNewLayout turns a cleared
 * document into a new one, and ClearLayout empties it. The helpers walk the normal set before the
 * split set and choose what to do by the object's dynamic type, so a frame whose object is none of
 * the checked types is passed over. InitNewLayout rebuilds ZOrder and Detail itself but does not
 * touch the free objects, which ClearLayout empties.
 */
#include "designers/model/DesignDocument.h"

#include "designers/model/PaperBinding.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/NameRect.h"

namespace {

// The detail field whose size level a frame takes; -1 for frames without a level.
int SizeLevelField(const TFrameSlot &slot)
{
    // Sender frames read the sender's field of the same group. Company, department and post frames
    // share the name's level, so a sender Post frame reads SenderNameSizeLevelAt.
    switch (slot.Role) {
    case TFrameRole::Address:
        return slot.Sender ? TLayoutDetail::SenderAddressSizeLevelAt : TLayoutDetail::AddressSizeLevelAt;
    case TFrameRole::Name:
    case TFrameRole::Company:
    case TFrameRole::Department:
    case TFrameRole::Post:
        return slot.Sender ? TLayoutDetail::SenderNameSizeLevelAt : TLayoutDetail::NameSizeLevelAt;
    case TFrameRole::Addition:
        return slot.Sender ? TLayoutDetail::SenderAdditionSizeLevelAt : TLayoutDetail::AdditionSizeLevelAt;
    case TFrameRole::PostCode:
    case TFrameRole::Barcode:
        break;
    }
    // PostCode and Barcode fall out of the switch to -1, which ApplyDetailToFrames takes to mean
    // no level to set.
    return -1;
}

void SetSizeLevel(TDrawRect &frame, qint32 level)
{
    // Tries each type that has a level in turn; an object of none of them is left unchanged.
    if (auto *address = dynamic_cast<TAddressRect *>(&frame))
        address->SetSizeLevel(level);
    else if (auto *name = dynamic_cast<TNameRect *>(&frame))
        name->SetSizeLevel(level);
    else if (auto *corp = dynamic_cast<TCorpRect *>(&frame))
        corp->SetSizeLevel(level);
    else if (auto *addition = dynamic_cast<TAdditionRect *>(&frame))
        addition->SetSizeLevel(level);
}

template <class Action>
void ForEachFrame(const TFrameSets &sets, Action action)
{
    // Visits the normal set first, then the split set, and hands each frame its set flag.
    for (const bool split : {false, true})
        for (const TFrame &frame : sets.Set(split))
            action(frame, split);
}

void SetVerticalNumerals(const TFrameSets &sets, bool value)
{
    ForEachFrame(sets, [value](const TFrame &frame, bool) {
        if (auto *address = dynamic_cast<TAddressRect *>(frame.Object))
            address->SetVerticalNumerals(value);
    });
}

// The recipient's frames (and the sender's) that a new document places, top first.
QList<TFrameSlot> NewlyPlaced(const TDesignDocument &document)
{
    QList<TFrameSlot> places;
    for (const bool sender : {false, true}) {
        // In the address designer, PrintTarget 0 keeps both passes. PrintTarget 1 skips the sender
        // pass, because false differs from true there; PrintTarget 2 skips the recipient pass.
        if (document.isAddress() && document.PrintTarget != 0 && (document.PrintTarget == 2) != sender)
            continue;
        if (!document.isAddress() && sender)
            continue;
        // Each kept pass appends PostCode, Address and Name. With PrintTarget 0 the recipient's
        // postcode ends at index 0, the top of the drawing order, and the sender's name at index
        // 5.
        places << TFrameSlot{TFrameRole::PostCode, sender} << TFrameSlot{TFrameRole::Address, sender}
               << TFrameSlot{TFrameRole::Name, sender};
    }
    return places;
}

TLayoutDetail::Paper NewDetailPaper(const TDesignDocument &document)
{
    // The address designer's detail paper depends on whether a background picture is loaded; the
    // label designer's depends on whether the paper is a label sheet.
    if (document.isAddress())
        return document.BackgroundBitmap.isNull() ? TLayoutDetail::Paper::AddressPlain
                                                  : TLayoutDetail::Paper::AddressWithBackground;
    return document.Paper.Kind() == PaperLabelSheet ? TLayoutDetail::Paper::Label : TLayoutDetail::Paper::Card;
}

void EmptyLine(TAdditionRect &line)
{
    line.SetHead(QString());
    line.SetValue(QString());
}

} // namespace

TDesignDocument::TDesignDocument(DesignerKind kind) : Kind(kind) {}

TDesignDocument::~TDesignDocument() = default;

void TDesignDocument::CreateFrames()
{
    Frames = std::make_unique<TFrameSets>(Kind);
}

int TDesignDocument::ZIndexOf(const TDrawRect *object) const
{
    return int(ZOrder.indexOf(object));
}

void ApplyDetailToFrames(TDesignDocument &document)
{
    const TLayoutDetail &detail = document.Detail;
    ForEachFrame(document.frames(), [&detail](const TFrame &frame, bool split) {
        const int field = SizeLevelField(frame.Slot);
        if (field >= 0)
            SetSizeLevel(*frame.Object, detail.SizeLevel(field));
        // Only the normal set's name objects take the ratios. The ratios are stored in tenths, so
        // a stored 8 becomes 0.8.
        if (auto *name = dynamic_cast<TNameRect *>(frame.Object); name && !split) {
            name->SetCompanyRatio(detail.Ratio(TLayoutDetail::CorpRatioIndexAt) / 10.0);
            name->SetDepartmentRatio(detail.Ratio(TLayoutDetail::DptmntRatioIndexAt) / 10.0);
            name->SetPostRatio(detail.Ratio(TLayoutDetail::PostRatioIndexAt) / 10.0);
        }
    });
    SetVerticalNumerals(document.frames(), detail.VerticalNumerals());
    // This separate pass runs after every level, ratio and numeral setting above has been made.
    ForEachFrame(document.frames(), [](const TFrame &frame, bool) {
        if (auto *text = dynamic_cast<TMetaRect *>(frame.Object))
            text->ResetFontSize();
    });
}

void InitNewLayout(TDesignDocument &document)
{
    // The paper settings come first, because the detail paper, the writing direction and the
    // default rectangles below all read document.Paper.
    TakePaperSettings(document);
    // The new document's detail gives every frame size level 3 and the name objects their ratios.
    document.Detail = TLayoutDetail::Defaults(NewDetailPaper(document));
    ApplyDetailToFrames(document);

    // In the address designer, any nonzero paper direction means horizontal; in the label
    // designer, the WritingDirection choice decides.
    const bool horizontal = document.isAddress() ? document.Paper.Direction() != 0 : document.WritingDirection;
    TFont font;
    font.Name = QStringLiteral("ＭＳ 明朝");
    font.Charset = SHIFTJIS_CHARSET;
    font.Size = 12;
    font.Style = 0;
    ForEachFrame(document.frames(), [&](const TFrame &frame, bool) {
        if (auto *text = dynamic_cast<TMetaRect *>(frame.Object)) {
            text->SetFont(font);
            text->SetHorizontal(horizontal);
            text->ResetFontSize();
        } else if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame.Object)) {
            barcode->SetHorizontal(horizontal);
        }
    });

    // Only normal-set frames for NewlyPlaced's slots enter the drawing order; the split set and
    // the remaining frames stay unplaced.
    document.ZOrder.clear();
    for (const TFrameSlot &slot : NewlyPlaced(document))
        document.ZOrder.append(document.frames().Find(false, slot));

    for (const bool split : {false, true}) {
        const QList<TFrame> &set = document.frames().Set(split);
        const int count = split ? document.Paper.SplitFrameCount() : document.Paper.NormalFrameCount();
        // Frames past the paper's count keep their rectangles. With 2 split rectangles on the
        // paper and 3 split frames, the third frame is not moved.
        for (int i = 0; i < set.size() && i < count; ++i)
            set[i].Object->SetDesignRect(split ? document.Paper.SplitFrame(i) : document.Paper.NormalFrame(i));
    }

    document.DocumentOpen = true;
    // An empty path marks the document as never saved, so WindowCaption shows it as new.
    document.FilePath.clear();
}

void ClearLayout(TDesignDocument &document)
{
    document.Selection.clear();
    document.PrimaryIndex = -1;
    document.ZOrder.clear();
    document.ZoomRatio = 0;

    const TFrameSets &sets = document.frames();
    // The split frames are made visible first, so the loop below can hide only the normal set's
    // lines in the address designer.
    for (const TFrame &frame : sets.Split())
        frame.Object->setVisible(true);
    ForEachFrame(sets, [&document](const TFrame &frame, bool split) {
        if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
            // In the label designer, every additional line loses its item kind and is hidden. In
            // the address designer, only the normal set's lines are hidden and the split set's
            // stay visible.
            if (!document.isAddress()) {
                line->SetItemKind(0);
                line->setVisible(false);
            } else if (!split) {
                line->setVisible(false);
            }
            EmptyLine(*line);
        } else if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame.Object)) {
            barcode->ClearImage();
            barcode->setVisible(false);
        }
    });

    document.Detail = TLayoutDetail();
    // The numerals are switched off directly, because the default Detail is not pushed to the
    // frames here.
    SetVerticalNumerals(sets, false);

    document.Illusts.clear();
    document.Words.clear();
    document.Figures.clear();
    document.QRCodes.clear();
}
