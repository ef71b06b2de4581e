#include "designers/model/DesignDocument.h"

#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/NameRect.h"

namespace {

// The detail field whose size level a frame takes; -1 for frames without a level.
int SizeLevelField(const TFrameSlot &slot)
{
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
    return -1;
}

void SetSizeLevel(TDrawRect &frame, qint32 level)
{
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
        if (auto *name = dynamic_cast<TNameRect *>(frame.Object); name && !split) {
            name->SetCompanyRatio(detail.Ratio(TLayoutDetail::CorpRatioIndexAt) / 10.0);
            name->SetDepartmentRatio(detail.Ratio(TLayoutDetail::DptmntRatioIndexAt) / 10.0);
            name->SetPostRatio(detail.Ratio(TLayoutDetail::PostRatioIndexAt) / 10.0);
        }
    });
    SetVerticalNumerals(document.frames(), detail.VerticalNumerals());
    ForEachFrame(document.frames(), [](const TFrame &frame, bool) {
        if (auto *text = dynamic_cast<TMetaRect *>(frame.Object))
            text->ResetFontSize();
    });
}

void ClearLayout(TDesignDocument &document)
{
    document.Selection.clear();
    document.PrimaryIndex = -1;
    document.ZOrder.clear();
    document.ZoomRatio = 0;

    const TFrameSets &sets = document.frames();
    for (const TFrame &frame : sets.Split())
        frame.Object->setVisible(true);
    ForEachFrame(sets, [&document](const TFrame &frame, bool split) {
        if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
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
    SetVerticalNumerals(sets, false);

    document.Illusts.clear();
    document.Words.clear();
    document.Figures.clear();
    document.QRCodes.clear();
}
