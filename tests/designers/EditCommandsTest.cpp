/*
 * Tests the designer's edit commands (paste, copy, delete, drag, change, add, arrange, sender
 * toggle) on sample documents. Each test compares whole-document snapshots rather than single
 * fields. EditHistory drives a TUndoList whose OnApply calls ApplyUndoEntry, with the selection
 * stored and restored around it. The required order is: run the operation, Push it (which stores
 * the after-selection), then Undo and Redo, each of which restores the side of the selection it
 * returns to.
 */
#include "designers/model/EditCommands.h"

#include "DocumentSamples.h"
#include "designers/model/ArrangeCommands.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/DocumentUndo.h"
#include "designers/model/ObjectClipboard.h"
#include "designers/model/ObjectSteps.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/UndoList.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Prefixes the object's kind byte to its saved stream, so records of different kinds never compare
// equal; tests that compare against an undo stream drop that byte with mid(1).
QByteArray EditRecord(const TDrawRect &object)
{
    ObjectWriter writer;
    object.SaveToStream(writer);
    return QByteArray(1, char(object.GetKind())) + writer.bytes();
}

// Everything an undo step must bring back: the placed objects' records in z-order, the free objects'
// lists, the current set's records, the selection and PrintTarget.
struct EditSnapshot
{
    // Records of the placed objects, index 0 being the top.
    QList<QByteArray> Placed;
    // Records of the four free lists, each list closed by a "|" marker.
    QList<QByteArray> Lists;
    QList<QByteArray> Frames;
    QList<qint32> Selection;
    qint32 Primary = -1;
    quint8 PrintTarget = 0;

    // Compares member by member, so any differing record, selection entry, primary or PrintTarget
    // makes two snapshots unequal.
    bool operator==(const EditSnapshot &) const = default;
};

// Where two snapshots differ, for the failure message.
std::string EditDifference(const EditSnapshot &a, const EditSnapshot &b)
{
    // Reports a count mismatch and then each differing index up to the shorter length, e.g.
    // "placed count 8/7; placed 2; " when a record was removed above index 2.
    std::string out;
    const auto lists = [&out](const char *name, const QList<QByteArray> &x, const QList<QByteArray> &y) {
        if (x.size() != y.size())
            out += std::string(name) + " count " + std::to_string(x.size()) + "/" + std::to_string(y.size()) + "; ";
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i] != y[i])
                out += std::string(name) + " " + std::to_string(i) + "; ";
    };
    lists("placed", a.Placed, b.Placed);
    lists("lists", a.Lists, b.Lists);
    lists("frames", a.Frames, b.Frames);
    if (a.Selection != b.Selection || a.Primary != b.Primary)
        out += "selection; ";
    if (a.PrintTarget != b.PrintTarget)
        out += "print target; ";
    return out;
}

template <class T>
void AppendList(QList<QByteArray> &out, const std::vector<std::unique_ptr<T>> &list)
{
    for (const auto &object : list)
        out.append(EditRecord(*object));
    // The marker after each list makes list boundaries part of the snapshot, so an object moving
    // from one list to the next shows up as a difference.
    out.append(QByteArray("|"));
}

// Every frame of the current set is recorded, placed or not, so a frame hidden or shown by an
// operation is caught too.
EditSnapshot TakeEditSnapshot(const TDesignDocument &document)
{
    EditSnapshot snapshot;
    for (const TDrawRect *object : document.ZOrder)
        snapshot.Placed.append(EditRecord(*object));
    AppendList(snapshot.Lists, document.Illusts);
    AppendList(snapshot.Lists, document.Words);
    AppendList(snapshot.Lists, document.Figures);
    AppendList(snapshot.Lists, document.QRCodes);
    for (const TFrame &frame : document.frames().Current())
        snapshot.Frames.append(EditRecord(*frame.Object));
    snapshot.Selection = document.Selection;
    snapshot.Primary = document.PrimaryIndex;
    snapshot.PrintTarget = document.PrintTarget;
    return snapshot;
}

// The designer's undo command without its window.
class EditHistory
{
public:
    explicit EditHistory(TDesignDocument &document) : Document(document)
    {
        // The lambda captures this, so an EditHistory must not be copied or moved once built.
        // Effects collects what every applied entry reports until the test resets it.
        List.OnApply = [this](TUndoList &, quint8 kind, TUndoData &entry, quint8 which) {
            ApplyUndoEntry(Document, kind, entry, which, Effects);
        };
    }
    void Push(std::unique_ptr<TUndoDatas> action, bool storeAfter)
    {
        // The operation has already run, so the selection stored here as side 1 is the one after
        // it; the operations themselves store side 0 before changing anything.
        if (storeAfter)
            StoreSelection(Document, *action, 1);
        List.Push(std::move(action));
    }
    void Undo()
    {
        List.Undo();
        // The action just undone is read at position(), and after Redo at position() + 1, as this
        // indexing assumes.
        RestoreSelection(Document, *List.Item(List.position()), 0);
    }
    void Redo()
    {
        List.Redo();
        RestoreSelection(Document, *List.Item(List.position() + 1), 1);
    }

    TDesignDocument &Document;
    TUndoList List;
    TUndoEffects Effects;
};

// An address (or label) document with its recipient frames and one free object of each kind on top:
// z-order QR code, figure, text, illustration, name, address, postal code.
std::unique_ptr<TDesignDocument> EditDocument(DesignerKind kind = DesignerKind::Address, bool split = false)
{
    // One free object of each kind on top of three recipient frames gives 7 placed objects.
    auto document = SampleDocument(kind, split);
    AddFreeObjects(*document, 1);
    return document;
}

void Select(TDesignDocument &document, const QList<qint32> &zIndexes, qint32 primary = 0)
{
    document.Selection = zIndexes;
    // primary is a position within zIndexes, not a z-index: Select(d, {2, 0, 5}, 1) makes the
    // object at z 0 primary.
    document.PrimaryIndex = zIndexes.isEmpty() ? -1 : primary;
}

TDrawRect *Frame(const TDesignDocument &document, int setIndex)
{
    // setIndex counts within the current frame set, not the z-order.
    return document.frames().Current()[setIndex].Object;
}

// The normal set's barcode of the address designer (set index 3) shown at z-order index 2.
void PlaceBarcode(TDesignDocument &document)
{
    TDrawRect *barcode = Frame(document, 3);
    barcode->setVisible(true);
    // Inserting at 2 keeps the QR code and figure above it and pushes the text to 3, the layout
    // the delete cases list.
    document.ZOrder.insert(2, barcode);
}

// The address designer's sender frames shown and placed on top, the contact lines hidden.
void PlaceSender(TDesignDocument &document)
{
    // Sender frames start at set index 9 in a split set and at 4 otherwise. Each shown frame is
    // prepended, so the first sender frame ends lowest of them.
    const int first = document.SplitLayout ? 9 : 4;
    const QList<TFrame> &set = document.frames().Current();
    for (int i = first; i < set.size(); ++i) {
        const bool line = set[i].Slot.Role == TFrameRole::Addition;
        set[i].Object->setVisible(!line);
        if (!line)
            document.ZOrder.prepend(set[i].Object);
    }
}

// A drag on the design surface: every selected object moved, recorded as the surface records it.
std::unique_ptr<TUndoDatas> DragSelection(TDesignDocument &document, qint32 dx, qint32 dy)
{
    // Kind 3 records rectangles. The before-selection is stored first; then each selected object's
    // rectangle and z-index are added before the move, and the after rectangle goes into that
    // same, last-added entry.
    auto action = std::make_unique<TUndoDatas>(3);
    StoreSelection(document, *action, 0);
    for (TDrawRect *object : SelectedObjects(document)) {
        action->AddRect(object->GetDesignRect(), document.ZIndexOf(object), -1, 0);
        object->SetDesignRect(object->GetDesignRect().translated(dx, dy));
        action->SetRectAfter(action->Count() - 1, object->GetDesignRect(), 1);
    }
    return action;
}

// A change of the primary object recorded by the object actions' steps.
std::unique_ptr<TUndoDatas> ChangePrimary(TDesignDocument &document, const std::function<void(TDrawRect &)> &change)
{
    TDrawRect *object = PrimaryObject(document);
    auto action = std::make_unique<TUndoDatas>(2);
    // The before record is taken ahead of the change. A change that hides the object also takes it
    // out of the z-order and clears the primary, and the after record follows that.
    const int entry = RecordBefore(document, *action, *object);
    StoreSelection(document, *action, 0);
    change(*object);
    if (!object->visible()) {
        RemoveFromZOrder(document, object);
        document.PrimaryIndex = -1;
    }
    RecordAfter(*action, entry, *object);
    return action;
}

// A new text added by the object actions' steps.
std::unique_ptr<TUndoDatas> AddText(TDesignDocument &document)
{
    auto action = std::make_unique<TUndoDatas>(0);
    // n = 7 makes the new text differ from the free text already present (n = 0).
    auto text = SampleWord(7);
    AddFreeObject(document, std::move(text), *action, true);
    return action;
}

// The selection sides an operation stores.
enum class EditStored { Both, After, None };

class EditCommandsTest : public ::testing::Test
{
protected:
    TestFolders folders;
    // Declared after folders, so it is built from folders already made and destroyed before them.
    ProgramStateGuard guard{folders};
};

TEST_F(EditCommandsTest, PasteMovesTheGroupToTheOriginSelectsItAndRecordsOneAddAction)
{
    auto document = EditDocument();
    auto first = SampleWord(1);
    auto second = SampleWord(2);
    auto third = SampleIllust(3);
    // The group's top-left corner is (120, 80), so the paste shifts every object by (−120, −80):
    // first → {0, 0, 40, 20}, second {30, 120, 70, 150}, third {180, 10, 220, 30}. These are the
    // rectangles checked below.
    first->SetDesignRect({120, 80, 160, 100});
    second->SetDesignRect({150, 200, 190, 230});
    third->SetDesignRect({300, 90, 340, 110});
    TObjectClipboard clipboard;
    clipboard.Copy({first.get(), second.get(), third.get()});
    const qsizetype placed = document->ZOrder.size();
    // The selection before the paste is replaced by the pasted objects.
    Select(*document, {0, 1}, 1);

    // The second round pastes the same group again at the origin, adding three more objects with
    // the same selection, so a paste does not depend on earlier pastes.
    for (int round = 1; round <= 2; ++round) {
        const std::unique_ptr<TUndoDatas> action = PasteObjects(*document, clipboard);
        ASSERT_TRUE(action) << round;
        EXPECT_EQ(action->Kind, 0);
        ASSERT_EQ(action->Count(), 3);
        // The last pasted object ends on top; the selection holds them in clipboard order.
        EXPECT_EQ(document->ZOrder.size(), placed + 3 * round);
        EXPECT_EQ(document->Selection, (QList<qint32>{2, 1, 0}));
        EXPECT_EQ(document->PrimaryIndex, 0);
        const QList<TDrawRect *> selected = SelectedObjects(*document);
        EXPECT_EQ(selected[0]->GetDesignRect(), (DesignRectangle{0, 0, 40, 20}));
        EXPECT_EQ(selected[1]->GetDesignRect(), (DesignRectangle{30, 120, 70, 150}));
        EXPECT_EQ(selected[2]->GetDesignRect(), (DesignRectangle{180, 10, 220, 30}));
        EXPECT_EQ(document->Words.back().get(), selected[1]);
        EXPECT_EQ(document->Illusts.back().get(), selected[2]);
        for (int i = 0; i < 3; ++i) {
            auto *entry = dynamic_cast<TDrawRectUndoData *>(action->Item(i));
            ASSERT_TRUE(entry);
            // Each entry is recorded when its object lands on top, so its z-index is 0.
            EXPECT_EQ(entry->ZIndex, 0);
            EXPECT_EQ(entry->KindListIndex, KindListIndex(*document, selected[i]));
            EXPECT_EQ(entry->Streams[1].Bytes, EditRecord(*selected[i]).mid(1));
        }
    }
}

TEST_F(EditCommandsTest, AnEmptyClipboardPastesNothingAndRecordsNothing)
{
    auto document = EditDocument();
    TObjectClipboard clipboard;
    Select(*document, {4});
    // The clipboard then exists but holds no free object, so nothing is pasted.
    CopySelection(*document, clipboard); // the name frame only
    EXPECT_TRUE(clipboard.exists());
    const EditSnapshot before = TakeEditSnapshot(*document);
    EXPECT_FALSE(PasteObjects(*document, clipboard));
    EXPECT_EQ(document->ZOrder.size(), 7);
    // Even a paste that places nothing leaves the selection empty.
    EXPECT_TRUE(document->Selection.isEmpty());
    EXPECT_EQ(TakeEditSnapshot(*document).Placed, before.Placed);
}

TEST_F(EditCommandsTest, CopyTakesTheSelectedFreeObjectsInSelectionOrder)
{
    auto document = EditDocument();
    TObjectClipboard clipboard;
    Select(*document, {2, 5, 0}); // text, address frame, QR code
    CopySelection(*document, clipboard);
    // Only free objects are copied, in selection order: the text at z 2, then the QR code at z 0;
    // the address frame is skipped.
    EXPECT_EQ(clipboard.bytes(), EditRecord(*document->ZOrder[2]) + EditRecord(*document->ZOrder[0]));
}

TEST_F(EditCommandsTest, DeleteRemovesFreeObjectsHidesDeletableFramesAndKeepsTheOthersSelected)
{
    struct Case
    {
        const char *name;
        DesignerKind kind;
        bool split;
        QList<qint32> selection; // of the z-order after PlaceBarcode (address) or as made
        qint32 primary;
        QList<qint32> selectionAfter;
        qint32 primaryAfter;
        int placedAfter;
    } cases[] = {
        // z: QR 0, figure 1, barcode 2, text 3, illustration 4, name 5, address 6, postal code 7.
        {"free objects and a kept frame", DesignerKind::Address, false, {0, 5, 3}, 2, {3}, 0, 6},
        {"the barcode", DesignerKind::Address, false, {2}, 0, {}, -1, 7},
        {"frames stay without a split layout", DesignerKind::Address, false, {6, 7}, 1, {6, 7}, 1, 8},
        {"split-set frames are hidden", DesignerKind::Address, true, {5, 7}, 1, {}, -1, 7},
    };
    for (const Case &c : cases) {
        auto document = EditDocument(c.kind, c.split);
        if (!c.split)
            PlaceBarcode(*document);
        Select(*document, c.selection, c.primary);
        QList<TDrawRect *> frames;
        for (TDrawRect *object : SelectedObjects(*document))
            if (!IsFreeObjectKind(int(object->GetKind())))
                frames.append(object);
        const std::unique_ptr<TUndoDatas> action = DeleteSelection(*document);
        // 8 is the non-split document's count with its barcode, so a case ending with 8 deleted
        // nothing and must get no action.
        EXPECT_EQ(bool(action), c.placedAfter != 8) << c.name;
        EXPECT_EQ(document->ZOrder.size(), c.placedAfter) << c.name;
        EXPECT_EQ(document->Selection, c.selectionAfter) << c.name;
        EXPECT_EQ(document->PrimaryIndex, c.primaryAfter) << c.name;
        // A selected frame must be visible exactly when it is still placed; hiding takes it out of
        // the z-order.
        for (const TDrawRect *frame : frames)
            EXPECT_EQ(frame->visible(), document->ZIndexOf(frame) >= 0) << c.name;
    }
}

TEST_F(EditCommandsTest, TheLabelDesignerDeletesItsAdditionalLinesAndRecordsThemShown)
{
    auto document = EditDocument(DesignerKind::Label);
    // Set index 3 of the label designer is not placed by SampleDocument, so the test shows it and
    // puts it on top itself.
    TDrawRect *line = Frame(*document, 3);
    line->setVisible(true);
    document->ZOrder.prepend(line);
    Select(*document, {0});
    const std::unique_ptr<TUndoDatas> action = DeleteSelection(*document);
    ASSERT_TRUE(action);
    EXPECT_FALSE(line->visible());
    EXPECT_LT(document->ZIndexOf(line), 0);
    // Recorded before Visible was cleared: the label designer's undo takes Visible from the record.
    TDrawRect *probe = Frame(*document, 4);
    auto &entry = dynamic_cast<TDrawRectUndoData &>(*action->Item(0));
    entry.Streams[0].ReadObject(*probe);
    EXPECT_TRUE(probe->visible());
    // The entry keeps the line's set index as its KindListIndex.
    EXPECT_EQ(entry.KindListIndex, 3);
}

// Every recorded operation: undo brings back the snapshot of before it, redo the one of after it.
TEST_F(EditCommandsTest, UndoAndRedoRestoreEveryRecordedOperation)
{
    struct Case
    {
        const char *name;
        DesignerKind kind;
        bool split;
        std::function<void(TDesignDocument &)> prepare;
        std::function<std::unique_ptr<TUndoDatas>(TDesignDocument &)> operation;
        EditStored stored = EditStored::Both;
    };
    const auto copyAndPaste = [](TDesignDocument &document) {
        TObjectClipboard clipboard;
        CopySelection(document, clipboard);
        return PasteObjects(document, clipboard);
    };
    // Text, QR code and address frame, with the QR code primary.
    const auto selectTextAndQr = [](TDesignDocument &document) { Select(document, {2, 0, 5}, 1); };
    const auto selectBarcode = [](TDesignDocument &document) {
        PlaceBarcode(document);
        Select(document, {2});
    };
    const auto setDefaults = [](TDesignDocument &document) {
        for (int i = 0; i < 9; ++i)
            document.Paper.SetNormalFrame(i, {10 * i, 20 * i, 10 * i + 100, 20 * i + 40});
        document.Paper.SetNormalFrameCount(9);
        PlaceBarcode(document);
        Select(document, {});
    };
    const Case cases[] = {
        {"paste", DesignerKind::Address, false, selectTextAndQr, copyAndPaste, EditStored::After},
        {"paste in the label designer", DesignerKind::Label, false, selectTextAndQr, copyAndPaste, EditStored::After},
        {"delete free objects", DesignerKind::Address, false, selectTextAndQr, DeleteSelection},
        {"delete the barcode", DesignerKind::Address, false, selectBarcode, DeleteSelection},
        {"delete split frames", DesignerKind::Address, true,
         [](TDesignDocument &d) {
             Select(d, {6, 4, 1}, 1);
         },
         DeleteSelection},
        {"delete an additional line", DesignerKind::Label, false,
         [](TDesignDocument &d) {
             d.ZOrder.prepend(Frame(d, 4));
             // After the prepend, z 0 is the line and z 3 the text.
             Select(d, {0, 3});
         },
         DeleteSelection},
        {"drag", DesignerKind::Address, false, selectTextAndQr,
         [](TDesignDocument &d) { return DragSelection(d, 7, -3); }},
        {"change a text", DesignerKind::Address, false, [](TDesignDocument &d) { Select(d, {2}); },
         [](TDesignDocument &d) {
             return ChangePrimary(
                 d, [](TDrawRect &o) { dynamic_cast<TWordRect &>(o).SetLine(0, QStringLiteral("新年")); });
         }},
        {"add a text", DesignerKind::Address, false, selectTextAndQr, AddText, EditStored::After},
        {"add a text in the label designer", DesignerKind::Label, false, selectTextAndQr, AddText, EditStored::After},
        {"hide the barcode by a change", DesignerKind::Address, false, selectBarcode,
         [](TDesignDocument &d) { return ChangePrimary(d, [](TDrawRect &o) { o.setVisible(false); }); }},
        {"centre on the paper", DesignerKind::Address, false, selectTextAndQr,
         [](TDesignDocument &d) { return CentreOnPaper(d, 2); }},
        {"equal spacing", DesignerKind::Address, false, selectTextAndQr,
         [](TDesignDocument &d) { return SpaceEqually(d, 0); }},
        {"alignment", DesignerKind::Address, false, selectTextAndQr,
         [](TDesignDocument &d) { return UniteWithPrimary(d, 9); }},
        {"to the top", DesignerKind::Address, false,
         [](TDesignDocument &d) {
             Select(d, {2, 5}, 1);
         },
         [](TDesignDocument &d) { return MoveInDrawingOrder(d, 0); }},
        {"one down", DesignerKind::Address, false,
         [](TDesignDocument &d) {
             Select(d, {2, 1}, 0);
         },
         [](TDesignDocument &d) { return MoveInDrawingOrder(d, 2); }},
        {"default placement", DesignerKind::Address, false, setDefaults, RestoreDefaultPlacement},
        {"hide the sender", DesignerKind::Address, false,
         [](TDesignDocument &d) {
             PlaceSender(d);
             Select(d, {});
         },
         [](TDesignDocument &d) { return ToggleSender(d, false); }, EditStored::None},
        {"show the sender", DesignerKind::Address, true,
         [](TDesignDocument &d) {
             for (int i = 9; i < 21; ++i)
                 Frame(d, i)->setVisible(i < 17);
             d.PrintTarget = 1;
             Select(d, {});
         },
         [](TDesignDocument &d) { return ToggleSender(d, true); }, EditStored::None},
    };
    // Each case gets a fresh document, and history is built after prepare so the preparation is
    // not recorded.
    for (const Case &c : cases) {
        auto document = EditDocument(c.kind, c.split);
        c.prepare(*document);
        EditHistory history(*document);
        EditSnapshot before = TakeEditSnapshot(*document);
        std::unique_ptr<TUndoDatas> action = c.operation(*document);
        ASSERT_TRUE(action) << c.name;
        history.Push(std::move(action), c.stored != EditStored::None);
        const EditSnapshot after = TakeEditSnapshot(*document);
        // An operation that changed nothing would make the undo and redo checks pass without
        // proving anything.
        EXPECT_FALSE(after == before) << c.name;
        // A side never stored restores an empty selection.
        if (c.stored != EditStored::Both) {
            before.Selection.clear();
            before.Primary = -1;
        }

        // Two rounds show that an entry still applies correctly after it has been applied once.
        for (int round = 0; round < 2; ++round) {
            history.Undo();
            EXPECT_TRUE(TakeEditSnapshot(*document) == before)
                << c.name << " undo " << round << ": " << EditDifference(TakeEditSnapshot(*document), before);
            history.Redo();
            EXPECT_TRUE(TakeEditSnapshot(*document) == after)
                << c.name << " redo " << round << ": " << EditDifference(TakeEditSnapshot(*document), after);
        }
    }
}

TEST_F(EditCommandsTest, UndoingADeletedBarcodeShowsItAtItsOldPlace)
{
    auto document = EditDocument();
    PlaceBarcode(*document);
    TDrawRect *barcode = Frame(*document, 3);
    Select(*document, {2});
    EditHistory history(*document);
    // The barcode is hidden by the delete; the undo below must show it again at z 2, with its
    // selection and without a sender effect or reload.
    history.Push(DeleteSelection(*document), true);
    EXPECT_FALSE(barcode->visible());

    history.Undo();
    EXPECT_TRUE(barcode->visible());
    EXPECT_EQ(document->ZIndexOf(barcode), 2);
    EXPECT_EQ(document->Selection, (QList<qint32>{2}));
    EXPECT_FALSE(history.Effects.SenderShown.has_value());
    EXPECT_FALSE(history.Effects.Reload);
}

TEST_F(EditCommandsTest, AnUndoneSenderHideTicksTheSenderAndAsksForAReload)
{
    auto document = EditDocument();
    PlaceSender(*document);
    EditHistory history(*document);
    // No selection side is stored here: hiding sets PrintTarget 1 and takes the sender frames out,
    // leaving the 7 sample objects.
    history.Push(ToggleSender(*document, false), false);
    EXPECT_EQ(document->PrintTarget, 1);
    EXPECT_EQ(document->ZOrder.size(), 7);

    history.Undo();
    EXPECT_EQ(document->PrintTarget, 0);
    EXPECT_EQ(history.Effects.SenderShown, std::optional<bool>(true));
    EXPECT_TRUE(history.Effects.Reload);
    EXPECT_EQ(document->ZIndexOf(Frame(*document, 4)), 2); // sender frames back on top, in their order
    EXPECT_TRUE(document->Selection.isEmpty());

    // Effects accumulate across applies, so they are reset before checking what the redo reports.
    history.Effects = {};
    history.Redo();
    EXPECT_EQ(document->PrintTarget, 1);
    EXPECT_EQ(history.Effects.SenderShown, std::optional<bool>(false));
    EXPECT_FALSE(history.Effects.Reload);
}

TEST_F(EditCommandsTest, ChangingAnAdditionalLineOrTheBarcodeAsksForAReload)
{
    struct Case
    {
        DesignerKind kind;
        int setIndex;
        bool reload;
    } cases[] = {
        {DesignerKind::Address, 3, true},
        {DesignerKind::Address, 7, true},
        {DesignerKind::Address, 1, false},
        {DesignerKind::Label, 4, true},
    };
    for (const Case &c : cases) {
        auto document = EditDocument(c.kind);
        TDrawRect *frame = Frame(*document, c.setIndex);
        frame->setVisible(true);
        // Frames that SampleDocument already placed keep their place.
        if (document->ZIndexOf(frame) < 0)
            document->ZOrder.prepend(frame);
        Select(*document, {document->ZIndexOf(frame)});
        EditHistory history(*document);
        history.Push(ChangePrimary(*document, [](TDrawRect &o) { o.SetDesignRect({1, 2, 30, 40}); }), true);
        history.Undo();
        EXPECT_EQ(history.Effects.Reload, c.reload) << c.setIndex;
    }
}

TEST_F(EditCommandsTest, TheLabelDesignersCallbackTakesVisibleFromTheRecordAndRemovesWithoutOne)
{
    auto document = EditDocument(DesignerKind::Label);
    TDrawRect *line = Frame(*document, 5);
    line->setVisible(false);
    TUndoDatas action(1);
    // The record is taken while the line is hidden; it is then shown by hand, so the apply below
    // must take Visible from the record.
    action.AddObject(*line, 1, 5, 0);
    auto &entry = dynamic_cast<TDrawRectUndoData &>(*action.Item(0));
    TUndoEffects effects;

    line->setVisible(true);
    // The line ends hidden at z-index 1, both taken from the entry.
    ApplyUndoEntry(*document, 1, entry, 0, effects); // undo of a delete: created from the record
    EXPECT_FALSE(line->visible());
    EXPECT_EQ(document->ZIndexOf(line), 1);

    line->setVisible(true);
    entry.Streams[1] = {}; // no after record: removing reads none
    ApplyUndoEntry(*document, 1, entry, 1, effects);
    EXPECT_FALSE(line->visible());
    EXPECT_LT(document->ZIndexOf(line), 0);
    EXPECT_FALSE(effects.SenderShown.has_value());
}

TEST_F(EditCommandsTest, TheCallbackIgnoresWhatNamesNothingAndPlacesNothingFromABrokenRecord)
{
    auto document = EditDocument();
    const EditSnapshot before = TakeEditSnapshot(*document);
    TUndoEffects effects;

    TUndoDatas add(0);
    add.AddObject(*document->Words.front(), 0, 0, 1);
    auto &entry = dynamic_cast<TDrawRectUndoData &>(*add.Item(0));
    entry.ObjectKinds = {14, 14};
    // Each apply below names nothing present: kinds {14, 14}, a text at list index 5 with only one
    // text, a rectangle at z 40 and a move from z 30 among seven placed objects, and an object
    // entry in a rectangle action. The snapshot must not change.
    ApplyUndoEntry(*document, 0, entry, 1, effects);
    entry.ObjectKinds = {11, 11};
    entry.KindListIndex = 5;
    ApplyUndoEntry(*document, 0, entry, 0, effects); // remove a text the list does not hold
    TUndoDatas rect(3);
    rect.AddRect({1, 1, 5, 5}, 40, -1, 0);
    ApplyUndoEntry(*document, 3, *rect.Item(0), 0, effects);
    TUndoDatas order(4);
    order.AddZOrder(0, 30);
    ApplyUndoEntry(*document, 4, *order.Item(0), 0, effects);
    ApplyUndoEntry(*document, 3, entry, 0, effects); // an object entry in a rectangle action
    EXPECT_TRUE(TakeEditSnapshot(*document) == before);

    // Cutting four bytes makes the after record unreadable; the throw must come before anything is
    // placed, which the snapshot check confirms.
    entry.Streams[1].Bytes.chop(4);
    EXPECT_THROW(ApplyUndoEntry(*document, 0, entry, 1, effects), EObjectStreamError);
    EXPECT_TRUE(TakeEditSnapshot(*document) == before);
}

TEST_F(EditCommandsTest, ARestoredSelectionSkipsIndexesOutsideTheDrawingOrder)
{
    auto document = EditDocument();
    TUndoDatas action(3);
    // Stored side 0 is {1, 40, 3} with primary position 2, the object at z 3. z 40 is outside the
    // seven placed objects and is dropped, so the primary becomes position 1 and still names z 3.
    action.SetSelectionCount(0, 3);
    action.SetSelection(0, 0, 1);
    action.SetSelection(0, 1, 40);
    action.SetSelection(0, 2, 3);
    action.SetPrimary(0, 2);
    RestoreSelection(*document, action, 0);
    EXPECT_EQ(document->Selection, (QList<qint32>{1, 3}));
    EXPECT_EQ(document->PrimaryIndex, 1);
    RestoreSelection(*document, action, 1); // never stored: empty
    EXPECT_TRUE(document->Selection.isEmpty());
    EXPECT_EQ(document->PrimaryIndex, -1);
}

} // namespace
