#include "designers/model/FrameSets.h"

#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"

namespace {

// The split set's contact lines 1 to 4 of the address designer show the sender's contacts 1 to 4.
constexpr quint8 FirstContactItemKind = 23;

void AddAddressParty(QList<TFrameSlot> &places, bool sender, bool split)
{
    places.append({TFrameRole::PostCode, sender});
    if (split) {
        for (int line = 0; line < 3; ++line)
            places.append({TFrameRole::Address, sender, line});
        places.append({TFrameRole::Company, sender});
        places.append({TFrameRole::Department, sender});
        places.append({TFrameRole::Post, sender});
    } else {
        places.append({TFrameRole::Address, sender});
    }
    places.append({TFrameRole::Name, sender});
}

void AddLines(QList<TFrameSlot> &places, bool sender, int count)
{
    for (int line = 0; line < count; ++line)
        places.append({TFrameRole::Addition, sender, line});
}

template <class T>
void SetSender(TDrawRect &frame)
{
    if (auto *typed = dynamic_cast<T *>(&frame))
        typed->SetIsSender(true);
}

} // namespace

QList<TFrameSlot> FrameSetSlots(DesignerKind kind, bool split)
{
    QList<TFrameSlot> places;
    if (kind == DesignerKind::Address) {
        AddAddressParty(places, false, split);
        places.append({TFrameRole::Barcode});
        AddAddressParty(places, true, split);
        AddLines(places, true, split ? 4 : 2);
    } else {
        AddAddressParty(places, false, split);
        AddLines(places, false, 4);
        if (kind == DesignerKind::Label)
            places.append({TFrameRole::Barcode});
    }
    return places;
}

const TDrawClass &FrameClass(TFrameRole role)
{
    switch (role) {
    case TFrameRole::PostCode:
        return TPosRect::DrawClass;
    case TFrameRole::Address:
        return TAddressRect::DrawClass;
    case TFrameRole::Name:
        return TNameRect::DrawClass;
    case TFrameRole::Company:
    case TFrameRole::Department:
    case TFrameRole::Post:
        return TCorpRect::DrawClass;
    case TFrameRole::Barcode:
        return TBarcodeRect::DrawClass;
    case TFrameRole::Addition:
        break;
    }
    return TAdditionRect::DrawClass;
}

TFrameSets::TFrameSets(DesignerKind kind) : Kind(kind)
{
    for (const bool split : {false, true}) {
        QList<TFrame> &set = split ? SplitSet : NormalSet;
        for (const TFrameSlot &slot : FrameSetSlots(kind, split)) {
            std::unique_ptr<TDrawRect> frame = CreateDrawObject(FrameClass(slot.Role));
            if (slot.Sender) {
                SetSender<TPosRect>(*frame);
                SetSender<TAddressRect>(*frame);
                SetSender<TNameRect>(*frame);
                SetSender<TCorpRect>(*frame);
            }
            if (split && kind == DesignerKind::Address && slot.Role == TFrameRole::Addition)
                static_cast<TAdditionRect &>(*frame).SetItemKind(quint8(FirstContactItemKind + slot.Line));
            set.append({slot, frame.get()});
            Owned.push_back(std::move(frame));
        }
    }
    CurrentSet = NormalSet;
}

TFrameSets::~TFrameSets() = default;

void TFrameSets::SetCurrent(bool split)
{
    CurrentSplit = split;
    CurrentSet = Set(split);
}

TDrawRect *TFrameSets::Find(bool split, const TFrameSlot &slot) const
{
    for (const TFrame &frame : Set(split))
        if (frame.Slot == slot)
            return frame.Object;
    return nullptr;
}
