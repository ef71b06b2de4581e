/*
 * Checks TFrameSets, which builds two lists of TFrame entries for each designer kind, a normal set
 * and a split set. Each entry pairs a drawing object with a slot that carries at least a role and
 * a sender flag. The helpers reduce a set to its class names or ask a rectangle whether it is a
 * sender, so a whole set can be compared with one expected string. The tests cover several things:
 * the stored order for each kind, that the two sets of one TFrameSets share no object, which
 * frames belong to the sender, the item codes of the split contact lines, and lookup by role
 * through Find.
 */
#include "designers/model/FrameSets.h"

#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Joins the class names of the frames' objects in list order, separated by single spaces, so a set
// compares directly against a string such as "TPosRect TAddressRect".
QString ClassNames(const QList<TFrame> &set)
{
    QStringList names;
    for (const TFrame &frame : set)
        names << QString::fromLatin1(frame.Object->ClassType().name);
    return names.join(u' ');
}

// Only the four rectangle types that have an isSender method can answer; a barcode, an addition
// line or any other type counts as not a sender.
bool FrameIsSender(const TDrawRect *frame)
{
    if (auto *post = dynamic_cast<const TPosRect *>(frame))
        return post->isSender();
    if (auto *address = dynamic_cast<const TAddressRect *>(frame))
        return address->isSender();
    if (auto *name = dynamic_cast<const TNameRect *>(frame))
        return name->isSender();
    if (auto *corp = dynamic_cast<const TCorpRect *>(frame))
        return corp->isSender();
    return false;
}

TEST(FrameSets, EachKindsSetsHoldTheirFramesInStoredOrder)
{
    // The Address normal set has 9 frames and its split set has 21 (9 recipient, 8 sender, 4
    // addition lines); the next tests rely on these counts and positions.
    struct Case
    {
        DesignerKind kind;
        const char *normal;
        const char *split;
    } cases[] = {
        {DesignerKind::Address,
         "TPosRect TAddressRect TNameRect TBarcodeRect TPosRect TAddressRect TNameRect TAdditionRect TAdditionRect",
         "TPosRect TAddressRect TAddressRect TAddressRect TCorpRect TCorpRect TCorpRect TNameRect TBarcodeRect "
         "TPosRect TAddressRect TAddressRect TAddressRect TCorpRect TCorpRect TCorpRect TNameRect "
         "TAdditionRect TAdditionRect TAdditionRect TAdditionRect"},
        {DesignerKind::Label,
         "TPosRect TAddressRect TNameRect TAdditionRect TAdditionRect TAdditionRect TAdditionRect TBarcodeRect",
         "TPosRect TAddressRect TAddressRect TAddressRect TCorpRect TCorpRect TCorpRect TNameRect "
         "TAdditionRect TAdditionRect TAdditionRect TAdditionRect TBarcodeRect"},
        {DesignerKind::Card, "TPosRect TAddressRect TNameRect TAdditionRect TAdditionRect TAdditionRect TAdditionRect",
         "TPosRect TAddressRect TAddressRect TAddressRect TCorpRect TCorpRect TCorpRect TNameRect "
         "TAdditionRect TAdditionRect TAdditionRect TAdditionRect"},
    };
    for (const Case &c : cases) {
        TFrameSets sets(c.kind);
        // The streamed kind number shows which case failed.
        EXPECT_EQ(ClassNames(sets.Normal()), QString::fromLatin1(c.normal)) << int(c.kind);
        EXPECT_EQ(ClassNames(sets.Split()), QString::fromLatin1(c.split)) << int(c.kind);
    }
}

// Walks both Address sets and expects no object twice, so 9 normal plus 21 split must give 30
// distinct objects.
TEST(FrameSets, FramesAreCreatedOnceAndTheSetsShareNone)
{
    TFrameSets sets(DesignerKind::Address);
    QList<TDrawRect *> seen;
    for (const bool split : {false, true})
        for (const TFrame &frame : sets.Set(split)) {
            EXPECT_FALSE(seen.contains(frame.Object));
            seen << frame.Object;
        }
    EXPECT_EQ(seen.size(), 30);
    // A fresh TFrameSets starts on the normal set, and SetCurrent(true) switches Current to the
    // split set. The check uses the sizes and the identity of the end objects.
    EXPECT_FALSE(sets.currentIsSplit());
    EXPECT_EQ(sets.Current().size(), 9);
    EXPECT_EQ(sets.Current().first().Object, sets.Normal().first().Object);
    sets.SetCurrent(true);
    EXPECT_EQ(sets.Current().size(), 21);
    EXPECT_EQ(sets.Current().last().Object, sets.Split().last().Object);
}

TEST(FrameSets, SenderFramesAreFlaggedAndTheSplitContactLinesCarryTheirCodes)
{
    TFrameSets address(DesignerKind::Address);
    for (const bool split : {false, true}) {
        const QList<TFrame> &set = address.Set(split);
        // Sender frames start at 4 in the normal set and at 9 in the split set. The addition lines
        // from 7 or 17 on have Sender set in their slot but are not sender-type rectangles, so
        // FrameIsSender is false there.
        const int senderFrom = split ? 9 : 4;
        const int contactsFrom = split ? 17 : 7;
        for (int i = 0; i < set.size(); ++i) {
            const bool senderText = i >= senderFrom && i < contactsFrom;
            EXPECT_EQ(FrameIsSender(set[i].Object), senderText) << split << " " << i;
            EXPECT_EQ(set[i].Slot.Sender, i >= senderFrom) << split << " " << i;
        }
    }
    // Only the split set's four addition lines carry item codes, 23 to 26 in order; normal
    // addition lines keep 0.
    QList<int> codes;
    for (const TFrame &frame : address.Split())
        if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object))
            codes << line->itemKind();
    EXPECT_EQ(codes, QList<int>({23, 24, 25, 26}));
    for (const TFrame &frame : address.Normal()) {
        if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
            EXPECT_EQ(line->itemKind(), 0);
        }
    }

    // The Label designer has no sender rectangles in either set, and all its addition lines keep
    // code 0.
    TFrameSets label(DesignerKind::Label);
    for (const bool split : {false, true})
        for (const TFrame &frame : label.Set(split)) {
            EXPECT_FALSE(FrameIsSender(frame.Object));
            if (auto *line = dynamic_cast<TAdditionRect *>(frame.Object)) {
                EXPECT_EQ(line->itemKind(), 0);
            }
        }
}

TEST(FrameSets, FindNamesOnePlaceOfASet)
{
    TFrameSets sets(DesignerKind::Address);
    // Find returns the object at the matching place or nullptr. The sender's third split address
    // line is index 12 (the sender's postal code at 9, then lines at 10, 11, 12). The sender's
    // second normal addition line is index 8. The Address normal set has no company frame, and
    // Card has no barcode.
    EXPECT_EQ(sets.Find(true, {TFrameRole::Address, true, 2}), sets.Split()[12].Object);
    EXPECT_EQ(sets.Find(false, {TFrameRole::Addition, true, 1}), sets.Normal()[8].Object);
    EXPECT_EQ(sets.Find(false, {TFrameRole::Company}), nullptr);
    EXPECT_EQ(TFrameSets(DesignerKind::Card).Find(false, {TFrameRole::Barcode}), nullptr);
}

} // namespace
