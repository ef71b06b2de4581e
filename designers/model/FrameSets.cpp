/*
 * Builds the designer's two frame sets and switches between them. FrameSetSlots gives each set's
 * places in stored order, FrameClass maps a role to the class to create, and TFrameSets creates
 * one object per place for both sets. The objects are owned in Owned, while the set lists hold raw
 * pointers to them. SetSplitFrames changes the current set, carries the user's choices across, and
 * with an open document re-places the new set's frames in the z-order. RemovePlaced keeps the
 * primary index in step when an object leaves that order.
 */
#include "designers/model/FrameSets.h"

#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"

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

// Order: postal code, then the address (three lines in the split set, one otherwise), then the
// company, department and post lines in the split set only, then the name.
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
    // It is called for several classes; only the one matching the frame's class takes effect.
    if (auto *typed = dynamic_cast<T *>(&frame))
        typed->SetIsSender(true);
}

// The frame of the place in the set, or nullptr.
TDrawRect *InSet(const QList<TFrame> &set, const TFrameSlot &slot)
{
    // A linear scan that returns the first frame whose slot matches.
    for (const TFrame &frame : set)
        if (frame.Slot == slot)
            return frame.Object;
    return nullptr;
}

// The label's additional lines and the barcode keep what the user chose across the switch.
void CarryOver(const QList<TFrame> &from, const QList<TFrame> &to, DesignerKind kind)
{
    // The address designer's contact lines are not carried over. Only the label and card
    // designers' additional lines are.
    if (kind != DesignerKind::Address) {
        for (int line = 0; line < 4; ++line) {
            auto *old = dynamic_cast<TAdditionRect *>(InSet(from, {TFrameRole::Addition, false, line}));
            auto *now = dynamic_cast<TAdditionRect *>(InSet(to, {TFrameRole::Addition, false, line}));
            // Skips a line that is missing from either set, or the same object in both.
            if (!old || !now || old == now)
                continue;
            now->setVisible(old->visible());
            now->SetItemKind(old->itemKind());
            now->SetValue(old->value());
        }
    }
    // Carried over in every designer kind. Without a barcode slot, both lookups give nullptr and
    // nothing happens.
    auto *old = dynamic_cast<TBarcodeRect *>(InSet(from, {TFrameRole::Barcode}));
    auto *now = dynamic_cast<TBarcodeRect *>(InSet(to, {TFrameRole::Barcode}));
    if (old && now && old != now) {
        now->SetSizeIndex(old->sizeIndex());
        now->setVisible(old->visible());
    }
}

// Places the frames of one party of the current set: the normal set's postal code, address and name
// always, everything else when shown.
void PlaceParty(TDesignDocument &document, bool sender, bool withLines)
{
    const TFrameSets &sets = document.frames();
    const bool split = sets.currentIsSplit();
    for (const TFrame &frame : sets.Current()) {
        // The barcode is left to PlaceBarcode, which can hide it or resize it first.
        if (frame.Slot.Sender != sender || frame.Slot.Role == TFrameRole::Barcode)
            continue;
        if (frame.Slot.Role == TFrameRole::Addition && !withLines)
            continue;
        // The normal set's non-Addition frames are placed even when hidden. In the split set and
        // for Addition lines, only shown frames are placed.
        const bool always = !split && frame.Slot.Role != TFrameRole::Addition;
        if (always || frame.Object->visible())
            InsertIntoZOrder(document, 0, frame.Object);
    }
}

// The barcode of the current set, fitted to the paper and placed when shown.
void PlaceBarcode(TDesignDocument &document)
{
    auto *barcode = dynamic_cast<TBarcodeRect *>(InSet(document.frames().Current(), {TFrameRole::Barcode}));
    if (!barcode || !barcode->visible())
        return;
    // A barcode that does not fit is emptied, hidden and left unplaced.
    if (document.BarcodeDoesNotFit) {
        barcode->ClearImage();
        barcode->setVisible(false);
        return;
    }
    // Example: size index 3 with a fitting size of 2 becomes 2. Smaller sizes are kept.
    if (barcode->sizeIndex() > document.BarcodeFitSize)
        barcode->SetSizeIndex(document.BarcodeFitSize);
    InsertIntoZOrder(document, 0, barcode);
}

} // namespace

QList<TFrameSlot> FrameSetSlots(DesignerKind kind, bool split)
{
    QList<TFrameSlot> places;
    // Counts: the address designer has 9 places normal and 21 split, and the label designer has 8
    // normal. Card designers get no barcode.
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
    // Addition, and any value outside the listed roles, falls through to the additional-line
    // class.
    case TFrameRole::Addition:
        break;
    }
    return TAdditionRect::DrawClass;
}

TFrameSets::TFrameSets(DesignerKind kind) : Kind(kind)
{
    // The normal set is built before the split set. Owned keeps every object for the lifetime of
    // the sets.
    for (const bool split : {false, true}) {
        QList<TFrame> &set = split ? SplitSet : NormalSet;
        for (const TFrameSlot &slot : FrameSetSlots(kind, split)) {
            std::unique_ptr<TDrawRect> frame = CreateDrawObject(FrameClass(slot.Role));
            // Only text frames are flagged as sender. Contact lines are not.
            if (slot.Sender) {
                SetSender<TPosRect>(*frame);
                SetSender<TAddressRect>(*frame);
                SetSender<TNameRect>(*frame);
                SetSender<TCorpRect>(*frame);
            }
            if (split && kind == DesignerKind::Address && slot.Role == TFrameRole::Addition)
                static_cast<TAdditionRect &>(*frame).SetItemKind(quint8(FirstContactItemKind + slot.Line));
            // The raw pointer is taken before the move; moving the unique_ptr does not move the
            // object.
            set.append({slot, frame.get()});
            Owned.push_back(std::move(frame));
        }
    }
    // The normal set's list is copied, with CurrentSplit still false.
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

void SetSplitFrames(TDesignDocument &document, bool Split)
{
    TFrameSets &sets = document.frames();
    // SplitLayout changes even when nothing is placed, which is what DeleteSelection checks.
    document.SplitLayout = Split;
    const bool placing = document.DocumentOpen && !document.LoadingGuard;
    // The old frames are removed while Current() still names the old set. After SetCurrent it
    // would name the new set.
    if (placing)
        for (const TFrame &frame : sets.Current())
            RemovePlaced(document, frame.Object);
    // A copy of the old list is kept for CarryOver, because SetCurrent overwrites CurrentSet.
    const QList<TFrame> old = sets.Current();
    sets.SetCurrent(Split);
    CarryOver(old, sets.Current(), sets.kind());
    // With no document open, or while loading, only the set choice and the carried settings
    // change.
    if (!placing)
        return;

    const bool horizontal = WritesHorizontally(document);
    // Every frame of the new set takes the writing direction, and text frames get a fresh font
    // size.
    for (const TFrame &frame : sets.Current()) {
        if (auto *text = dynamic_cast<TMetaRect *>(frame.Object)) {
            text->SetHorizontal(horizontal);
            text->ResetFontSize();
        } else if (auto *barcode = dynamic_cast<TBarcodeRect *>(frame.Object)) {
            barcode->SetHorizontal(horizontal);
        }
    }

    if (document.isAddress()) {
        // Print target 0 places both parties, 1 only the recipient and the barcode, and 2 or more
        // only the sender with its contact lines.
        if (document.PrintTarget <= 1) {
            PlaceParty(document, false, false);
            PlaceBarcode(document);
        }
        if (document.PrintTarget != 1)
            PlaceParty(document, true, true);
    } else {
        PlaceParty(document, false, true);
        PlaceBarcode(document);
    }
}

bool WritesHorizontally(const TDesignDocument &document)
{
    // The address designer follows the paper's direction, and the label designer follows its own
    // flag.
    return document.isAddress() ? document.Paper.Direction() != 0 : document.WritingDirection;
}

void RemovePlaced(TDesignDocument &document, const TDrawRect *object)
{
    // The selection entry is found before removal, because afterwards ZIndexOf can no longer
    // locate the object.
    const qint32 entry = qint32(document.Selection.indexOf(document.ZIndexOf(object)));
    if (!RemoveFromZOrder(document, object))
        return;
    qint32 &primary = document.PrimaryIndex;
    // Example: with 3 entries and primary 2, removing entry 2 leaves 2 entries, so primary becomes
    // 1. Removing entry 0 with primary 1 gives 0.
    if (entry >= 0 && (entry < primary || (entry == primary && primary >= document.Selection.size())))
        --primary;
}
