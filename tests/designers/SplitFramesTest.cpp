/*
 * Checks SetSplitFrames, which switches a design document between its normal and split frame sets.
 * Each test builds an open sample document with OpenDocument, changes frames found by role through
 * LabelLine, Barcode or FindAs, switches sets, and reads the result. The result covers which
 * settings the other set takes over, which frames Placed finds in the drawing order and in what
 * order, and how the barcode is fitted to the paper. It also covers what a closed or loading
 * document does, and how the selection and writing direction follow.
 */
#include "designers/model/FrameSets.h"

#include "DocumentSamples.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/MetaRect.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The drawing order top first, each frame by its place ("name", "s:post", "line2", "bar"), free
// objects as "free".
QString Placed(const TDesignDocument &document)
{
    // Indexed by int(TFrameRole), so the order must follow the enumeration. Additional lines come
    // out as "line".
    static const char *const roles[] = {"post", "address", "name", "company", "department", "title", "bar", "line"};
    QStringList names;
    for (const TDrawRect *object : document.ZOrder) {
        QString name = QStringLiteral("free");
        // Both sets are searched, so a frame of the set not in use is still named.
        for (const bool split : {false, true})
            for (const TFrame &frame : document.frames().Set(split))
                if (frame.Object == object) {
                    name = QString::fromLatin1(roles[int(frame.Slot.Role)]);
                    // Additional lines and split address lines get their line number counted from
                    // 1; the single normal address frame does not.
                    if (frame.Slot.Role == TFrameRole::Addition || (frame.Slot.Role == TFrameRole::Address && split))
                        name += QString::number(frame.Slot.Line + 1);
                    if (frame.Slot.Sender)
                        name.prepend(QStringLiteral("s:"));
                }
        names << name;
    }
    return names.join(u' ');
}

std::unique_ptr<TDesignDocument> OpenDocument(DesignerKind kind)
{
    auto document = SampleDocument(kind);
    // The document is marked open so that SetSplitFrames rebuilds the drawing order. Sideways
    // paper, horizontal writing and barcode fit size 3 are where every case starts.
    document->DocumentOpen = true;
    document->Paper.SetDirection(1);
    document->WritingDirection = true;
    document->BarcodeFitSize = 3;
    return document;
}

TAdditionRect *LabelLine(const TDesignDocument &document, bool split, int line)
{
    // The sender flag is false, so only the non-sender additional lines are found.
    return document.frames().FindAs<TAdditionRect>(split, {TFrameRole::Addition, false, line});
}

TBarcodeRect *Barcode(const TDesignDocument &document, bool split)
{
    return document.frames().FindAs<TBarcodeRect>(split, {TFrameRole::Barcode});
}

TEST(SplitFrames, LabelLinesAndBarcodeCarryOverBothWays)
{
    auto document = OpenDocument(DesignerKind::Label);
    LabelLine(*document, false, 0)->SetItemKind(5);
    LabelLine(*document, false, 1)->SetItemKind(0);
    LabelLine(*document, false, 1)->SetValue(QStringLiteral("毎度ありがとうございます"));
    LabelLine(*document, false, 1)->setVisible(true);
    LabelLine(*document, false, 2)->setVisible(false);
    Barcode(*document, false)->SetSizeIndex(2);
    Barcode(*document, false)->setVisible(true);
    // This line is shown in the split set beforehand, yet hidden after the switch, because the
    // split set takes the normal set's visibility.
    LabelLine(*document, true, 2)->setVisible(true);

    SetSplitFrames(*document, true);
    EXPECT_TRUE(document->SplitLayout);
    EXPECT_TRUE(document->frames().currentIsSplit());
    EXPECT_EQ(LabelLine(*document, true, 0)->itemKind(), 5);
    EXPECT_EQ(LabelLine(*document, true, 1)->itemKind(), 0);
    EXPECT_EQ(LabelLine(*document, true, 1)->value(), QStringLiteral("毎度ありがとうございます"));
    EXPECT_TRUE(LabelLine(*document, true, 1)->visible());
    EXPECT_FALSE(LabelLine(*document, true, 2)->visible());
    EXPECT_EQ(Barcode(*document, true)->sizeIndex(), 2);
    EXPECT_TRUE(Barcode(*document, true)->visible());

    // Changes made in the split set go back to the normal set when switching out.
    LabelLine(*document, true, 3)->SetItemKind(16);
    LabelLine(*document, true, 3)->setVisible(true);
    Barcode(*document, true)->setVisible(false);
    SetSplitFrames(*document, false);
    EXPECT_FALSE(document->SplitLayout);
    EXPECT_EQ(LabelLine(*document, false, 3)->itemKind(), 16);
    EXPECT_TRUE(LabelLine(*document, false, 3)->visible());
    EXPECT_FALSE(Barcode(*document, false)->visible());
}

TEST(SplitFrames, FramesArePlacedAlwaysOrWhenShownTheLastOnTop)
{
    auto document = OpenDocument(DesignerKind::Label);
    for (const bool split : {false, true})
        for (const TFrame &frame : document->frames().Set(split))
            frame.Object->setVisible(false);
    LabelLine(*document, false, 1)->setVisible(true);
    LabelLine(*document, true, 1)->setVisible(true);
    Barcode(*document, false)->setVisible(true);
    document->frames().FindAs<TMetaRect>(true, {TFrameRole::Department})->setVisible(true);

    SetSplitFrames(*document, false);
    EXPECT_EQ(Placed(*document), QStringLiteral("bar line2 name address post"));
    SetSplitFrames(*document, true);
    EXPECT_EQ(Placed(*document), QStringLiteral("bar line2 department"));
}

TEST(SplitFrames, AddressFramesByPrintTarget)
{
    const struct
    {
        quint8 printTarget;
        bool split;
        const char *placed;
    } cases[] = {
        {0, false, "s:line1 s:name s:address s:post name address post"},
        {1, false, "name address post"},
        {2, false, "s:line1 s:name s:address s:post"},
        {0, true,
         "s:line4 s:line3 s:line2 s:line1 s:name s:title s:department s:company s:address3 s:address2 s:address1 "
         "s:post name title department company address3 address2 address1 post"},
        {1, true, "name title department company address3 address2 address1 post"},
    };
    for (const auto &c : cases) {
        auto document = OpenDocument(DesignerKind::Address);
        document->PrintTarget = c.printTarget;
        Barcode(*document, false)->setVisible(false);
        Barcode(*document, true)->setVisible(false);
        // The sender's first additional line is shown and the second hidden, so the normal set
        // places s:line1 alone, while the split set places all four sender lines. The barcode is
        // hidden in both sets, so "bar" never appears.
        document->frames().FindAs<TAdditionRect>(false, {TFrameRole::Addition, true, 0})->setVisible(true);
        document->frames().FindAs<TAdditionRect>(false, {TFrameRole::Addition, true, 1})->setVisible(false);
        SetSplitFrames(*document, c.split);
        EXPECT_EQ(Placed(*document), QString::fromLatin1(c.placed)) << int(c.printTarget) << c.split;
    }
}

TEST(SplitFrames, BarcodeFitsThePaperOrGoes)
{
    const struct
    {
        const char *name;
        bool doesNotFit;
        quint8 fitSize;
        quint8 sizeIndex;
        bool visible;
        quint8 sizeAfter;
        bool visibleAfter;
    } cases[] = {
        {"fits", false, 3, 2, true, 2, true},
        {"made smaller", false, 1, 3, true, 1, true},
        {"no size fits", true, 0, 2, true, 2, false},
        {"hidden stays as it is", false, 0, 3, false, 3, false},
    };
    // A shown barcode larger than the fit size is cut down to it, and one that fits keeps its
    // size. A shown barcode with no fitting size is hidden. A hidden barcode is left as it is,
    // even with fit size 0.
    for (const auto &c : cases) {
        auto document = OpenDocument(DesignerKind::Address);
        document->PrintTarget = 1;
        document->BarcodeDoesNotFit = c.doesNotFit;
        document->BarcodeFitSize = c.fitSize;
        TBarcodeRect *barcode = Barcode(*document, true);
        barcode->SetSizeIndex(c.sizeIndex);
        barcode->setVisible(c.visible);
        Barcode(*document, false)->SetSizeIndex(c.sizeIndex);
        Barcode(*document, false)->setVisible(c.visible);
        SetSplitFrames(*document, true);
        EXPECT_EQ(barcode->sizeIndex(), c.sizeAfter) << c.name;
        EXPECT_EQ(barcode->visible(), c.visibleAfter) << c.name;
        // A shown barcode ends at z index 0, the top of the drawing order.
        EXPECT_EQ(document->ZIndexOf(barcode) == 0, c.visibleAfter) << c.name;
    }
}

TEST(SplitFrames, ClosedOrLoadingDocumentsOnlySwitchTheSet)
{
    for (const bool open : {false, true}) {
        auto document = OpenDocument(DesignerKind::Label);
        document->DocumentOpen = open;
        // Loading is tested together with an open document. In both cases the drawing order stays
        // as it was, yet line settings still carry over to the other set.
        document->LoadingGuard = open;
        const QList<TDrawRect *> before = document->ZOrder;
        LabelLine(*document, false, 0)->SetItemKind(13);
        SetSplitFrames(*document, true);
        EXPECT_TRUE(document->frames().currentIsSplit());
        EXPECT_EQ(document->ZOrder, before);
        EXPECT_EQ(LabelLine(*document, true, 0)->itemKind(), 13);
    }
}

TEST(SplitFrames, WritingDirectionAndSelectionFollow)
{
    auto document = OpenDocument(DesignerKind::Address);
    document->PrintTarget = 1;
    AddFreeObjects(*document, 1);
    TDrawRect *word = document->Words.front().get();
    TDrawRect *name = document->frames().Find(false, {TFrameRole::Name});
    // The selection holds z indices, here the name frame and the free word, with the word primary.
    document->Selection = {qint32(document->ZIndexOf(name)), qint32(document->ZIndexOf(word))};
    document->PrimaryIndex = 1;
    document->Paper.SetDirection(0);

    // The normal set's name frame leaves the selection, so only the word remains, at its new z
    // index, and it becomes primary.
    SetSplitFrames(*document, true);
    EXPECT_EQ(document->Selection, QList<qint32>({qint32(document->ZIndexOf(word))}));
    EXPECT_EQ(document->PrimaryIndex, 0);
    for (const TFrame &frame : document->frames().Current()) {
        if (auto *text = dynamic_cast<TMetaRect *>(frame.Object)) {
            // With paper direction 0, no text frame of the split set and not the barcode is left
            // horizontal, although OpenDocument set WritingDirection.
            EXPECT_FALSE(text->horizontal());
        }
    }
    EXPECT_FALSE(Barcode(*document, true)->horizontal());
}

} // namespace
