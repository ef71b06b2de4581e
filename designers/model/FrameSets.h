// The data frames of a designer and its two frame sets: the normal set (one address object, one name
// object holding the company lines) and the split set (a frame per address line and company line).
// The frames are created once with the sets and live as long as them; documents change only their
// placement, visibility, item codes and settings. The order of each set is the order in which
// documents store the frames.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QList>

#include <memory>
#include <vector>

class TDesignDocument;
class TDrawRect;
struct TDrawClass;

// What a frame shows.
enum class TFrameRole : quint8 {
    PostCode,   // TPosRect
    Address,    // TAddressRect
    Name,       // TNameRect
    Company,    // TCorpRect
    Department, // TCorpRect
    Post,       // TCorpRect
    Barcode,    // TBarcodeRect
    Addition,   // TAdditionRect: the address designer's contact lines, the label's additional lines
};

// One place of a set: the role, whether it belongs to the sender (the address designer's sender
// frames and contact lines), and the line of an address (0-2) or additional line (0-3).
struct TFrameSlot
{
    TFrameRole Role;
    bool Sender = false;
    int Line = 0;

    bool operator==(const TFrameSlot &) const = default;
};

struct TFrame
{
    TFrameSlot Slot;
    TDrawRect *Object = nullptr;
};

// The places of a set in stored order; card documents have no barcode.
QList<TFrameSlot> FrameSetSlots(DesignerKind kind, bool split);
// The class of the frame in a role.
const TDrawClass &FrameClass(TFrameRole role);

class TFrameSets
{
public:
    // Creates every frame of both sets: sender frames flagged as such, the address designer's split
    // contact lines with their fixed item codes 23 to 26. The normal set is the current one.
    explicit TFrameSets(DesignerKind kind);
    ~TFrameSets();
    TFrameSets(const TFrameSets &) = delete;
    TFrameSets &operator=(const TFrameSets &) = delete;

    DesignerKind kind() const { return Kind; }
    const QList<TFrame> &Normal() const { return NormalSet; }
    const QList<TFrame> &Split() const { return SplitSet; }
    const QList<TFrame> &Set(bool split) const { return split ? SplitSet : NormalSet; }

    // The set in use: the same objects as one of the two.
    const QList<TFrame> &Current() const { return CurrentSet; }
    bool currentIsSplit() const { return CurrentSplit; }
    void SetCurrent(bool split);

    // The frame of that place in a set, or nullptr.
    TDrawRect *Find(bool split, const TFrameSlot &slot) const;
    template <class T>
    T *FindAs(bool split, const TFrameSlot &slot) const
    {
        return dynamic_cast<T *>(Find(split, slot));
    }

private:
    DesignerKind Kind;
    std::vector<std::unique_ptr<TDrawRect>> Owned;
    QList<TFrame> NormalSet;
    QList<TFrame> SplitSet;
    QList<TFrame> CurrentSet;
    bool CurrentSplit = false;
};

// Makes the split set (true) or the normal set the document's current set. With a document open and
// not loading, the old set's frames leave the drawing order and the new set's are placed on top
// (each inserted at the top, the recipient's before the sender's; the address and name objects of
// the normal set always, every other frame when shown), with the writing direction and a fresh font
// size. The label's additional lines keep their shown flag, item code and value across the switch,
// the barcode its size and shown flag; a barcode that cannot fit the paper is emptied and hidden, one
// larger than the fitting size is made that size. The selection follows its objects.
void SetSplitFrames(TDesignDocument &document, bool Split);

// The document's frames write horizontally: the address designer's unless the paper's direction is
// 0, the label designer's when its writing-direction flag is on.
bool WritesHorizontally(const TDesignDocument &document);

// Takes the object out of the drawing order and the selection, when placed; the other selected
// objects stay selected, the primary index moves down by one when the removed entry stood before it,
// or when it was the primary one and the index is now beyond the end.
void RemovePlaced(TDesignDocument &document, const TDrawRect *object);
