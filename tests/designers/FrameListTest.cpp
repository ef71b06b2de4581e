/*
 * Checks which frame names the frame list offers for a design document, depending on designer
 * kind, split or normal frame set, print target, data source and paper. A helper builds a document
 * whose current frames are all placed in the drawing order, then hides or unplaces chosen slots.
 * The tests compare the names FrameListEntries returns with expected lists. The last test adds
 * free objects and checks that each entry carries the object it names.
 */
#include "designers/core/FrameList.h"
#include "designers/model/DesignDocument.h"

#include <gtest/gtest.h>

namespace {

// A document of that kind with the chosen set current and every frame of it placed, except the
// frames named in hidden (hidden, but placed) and unplaced (visible, not in the drawing order).
struct FrameListDocument
{
    FrameListDocument(DesignerKind kind, bool split) : document(kind)
    {
        // CreateFrames and SetCurrent must come before the loop, which reads the current set;
        // appending each frame's Object puts the frames into the drawing order in the set's own
        // order.
        document.CreateFrames();
        document.frames().SetCurrent(split);
        for (const TFrame &frame : document.frames().Current())
            document.ZOrder.append(frame.Object);
    }

    // The frame stays in ZOrder. The expected lists show that a hidden frame is not always
    // dropped: in the normal set, a hidden recipient post code (first address case) and a hidden
    // sender name (third case) are still listed.
    void Hide(const TFrameSlot &slot) { Frame(slot)->setVisible(false); }
    // The frame stays visible; the last test shows an unplaced frame missing from the entries.
    void Unplace(const TFrameSlot &slot) { document.ZOrder.removeAll(Frame(slot)); }
    // Looks the slot up in whichever set is current, so Hide and Unplace act on the frames the
    // constructor placed.
    TDrawRect *Frame(const TFrameSlot &slot)
    {
        return document.frames().Find(document.frames().currentIsSplit(), slot);
    }

    // Only the entry names, in the order FrameListEntries yields them, so a test checks both
    // membership and order.
    QStringList Names() const
    {
        QStringList names;
        for (const TFrameListEntry &entry : FrameListEntries(document))
            names.append(entry.Name);
        return names;
    }

    TDesignDocument document;
};

// Recipient barcode slot, with the sender flag and line left at their defaults as in
// {TFrameRole::PostCode}.
const TFrameSlot Barcode{TFrameRole::Barcode};

TEST(FrameList, AddressDesignerByPrintTarget)
{
    struct Case
    {
        const char *what;
        bool split;
        quint8 printTarget;
        QList<TFrameSlot> hidden;
        QStringList names;
    } cases[] = {
        {"normal, both sides, hidden code, barcode and second contact",
         false,
         0,
         {{TFrameRole::PostCode}, Barcode, {TFrameRole::Addition, true, 1}},
         {"なし", "郵便番号", "住所", "名前", "差出人郵便番号", "差出人住所", "差出人名前", "差出人連絡先１"}},
        {"normal, recipient", false, 1, {}, {"なし", "郵便番号", "住所", "名前", "バーコード"}},
        {"normal, sender",
         false,
         2,
         {{TFrameRole::Name, true}},
         {"なし", "差出人郵便番号", "差出人住所", "差出人名前", "差出人連絡先１", "差出人連絡先２"}},
        {"split, both sides with hidden lines",
         true,
         0,
         {{TFrameRole::Address, false, 1}, {TFrameRole::Company, true}, {TFrameRole::Addition, true, 2}},
         {"なし", "郵便番号", "住所１", "住所３", "名前", "会社", "部署", "役職", "バーコード", "差出人郵便番号",
          "差出人住所１", "差出人住所２", "差出人住所３", "差出人名前", "差出人部署", "差出人役職", "差出人連絡先１",
          "差出人連絡先２", "差出人連絡先４"}},
        {"split, recipient with hidden code and name",
         true,
         1,
         {{TFrameRole::PostCode}, {TFrameRole::Name}, Barcode},
         {"なし", "住所１", "住所２", "住所３", "会社", "部署", "役職"}},
        {"split, sender",
         true,
         2,
         {{TFrameRole::Post, true}},
         {"なし", "差出人郵便番号", "差出人住所１", "差出人住所２", "差出人住所３", "差出人名前", "差出人会社",
          "差出人部署", "差出人連絡先１", "差出人連絡先２", "差出人連絡先３", "差出人連絡先４"}},
    };
    // Each case builds a fresh document, so hidden slots from one case never carry over into the
    // next.
    for (const Case &c : cases) {
        FrameListDocument list(DesignerKind::Address, c.split);
        // Set after construction; FrameListEntries reads it only when Names is called.
        list.document.PrintTarget = c.printTarget;
        for (const TFrameSlot &slot : c.hidden)
            list.Hide(slot);
        EXPECT_EQ(list.Names(), c.names) << c.what;
    }
}

// Data source 1 lists recipient frames and data source 2 lists sender ones, while the addition
// lines keep unprefixed names in both. The barcode is listed on a label sheet but not on a
// postcard or for the card kind, even when it is visible.
TEST(FrameList, LabelDesignerByDataSourceAndPaper)
{
    struct Case
    {
        const char *what;
        DesignerKind kind;
        bool split;
        quint8 dataSource;
        quint8 paperKind;
        QList<TFrameSlot> hidden;
        QStringList names;
    } cases[] = {
        {"customers on a label sheet",
         DesignerKind::Label,
         false,
         1,
         PaperLabelSheet,
         {{TFrameRole::Addition, false, 1}},
         {"なし", "郵便番号", "住所", "名前", "追加情報１", "追加情報３", "追加情報４", "バーコード"}},
        {"customers on a postcard: no barcode",
         DesignerKind::Label,
         false,
         1,
         PaperPostcard,
         {{TFrameRole::PostCode}},
         {"なし", "郵便番号", "住所", "名前", "追加情報１", "追加情報２", "追加情報３", "追加情報４"}},
        {"senders, split, on a label sheet",
         DesignerKind::Label,
         true,
         2,
         PaperLabelSheet,
         {{TFrameRole::Address, false, 2}, Barcode},
         {"なし", "差出人郵便番号", "差出人住所１", "差出人住所２", "差出人名前", "差出人会社", "差出人部署１",
          "差出人役職", "追加情報１", "追加情報２", "追加情報３", "追加情報４"}},
        {"cards: no barcode frame",
         DesignerKind::Card,
         true,
         1,
         PaperCardSheet,
         {{TFrameRole::Company}},
         {"なし", "郵便番号", "住所１", "住所２", "住所３", "名前", "部署", "役職", "追加情報１", "追加情報２",
          "追加情報３", "追加情報４"}},
    };
    for (const Case &c : cases) {
        FrameListDocument list(c.kind, c.split);
        list.document.DataSource = c.dataSource;
        list.document.Paper.SetKind(c.paperKind);
        for (const TFrameSlot &slot : c.hidden)
            list.Hide(slot);
        EXPECT_EQ(list.Names(), c.names) << c.what;
    }
}

// Free objects follow the frames, grouped by kind and numbered from 1 in the order of their own
// lists, whatever their place in ZOrder.
TEST(FrameList, FreeObjectsNumberedPerKindAndEntriesCarryTheirObjects)
{
    FrameListDocument list(DesignerKind::Address, false);
    list.document.PrintTarget = 1;
    // With print target 1, the address frame, though visible, is absent from the expected names
    // once it is out of ZOrder.
    list.Unplace({TFrameRole::Address});
    TDesignDocument &document = list.document;
    for (int i = 0; i < 2; ++i)
        document.Illusts.push_back(std::make_unique<TIllustRect>());
    document.Words.push_back(std::make_unique<TWordRect>());
    for (int i = 0; i < 3; ++i)
        document.Figures.push_back(std::make_unique<TFigureRect>());
    document.QRCodes.push_back(std::make_unique<TQRCodeRect>());
    // Placed in another order than the lists': the names follow each list.
    document.ZOrder.prepend(document.Figures[2].get());
    document.ZOrder.append(document.QRCodes[0].get());
    document.ZOrder.append(document.Figures[0].get());
    document.ZOrder.append(document.Illusts[1].get());
    document.ZOrder.append(document.Illusts[0].get());
    document.ZOrder.append(document.Words[0].get());
    document.ZOrder.append(document.Figures[1].get());

    const QList<TFrameListEntry> entries = FrameListEntries(document);
    const QStringList names = {"なし",  "郵便番号", "名前",  "バーコード", "イラスト1", "イラスト2",
                               "文章1", "図形1",    "図形2", "図形3",      "QRコード1"};
    // Asserted so that the indexed loop below cannot read past either list.
    ASSERT_EQ(entries.size(), names.size());
    // The leading entry carries no object.
    const TDrawRect *objects[] = {nullptr,
                                  list.Frame({TFrameRole::PostCode}),
                                  list.Frame({TFrameRole::Name}),
                                  list.Frame(Barcode),
                                  document.Illusts[0].get(),
                                  document.Illusts[1].get(),
                                  document.Words[0].get(),
                                  document.Figures[0].get(),
                                  document.Figures[1].get(),
                                  document.Figures[2].get(),
                                  document.QRCodes[0].get()};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Name, names[i]) << i;
        EXPECT_EQ(entries[i].Object, objects[i]) << i;
    }
}

} // namespace
