/*
 * Table-driven checks of the selection helpers and the enable rules of the designer surface. Each
 * selection case copies a starting list and primary index, runs one of ClickSelect, BandSelect or
 * ChooseSelect on the copies, and compares both with the expected state. Each enable case starts
 * from a fresh OpenAddressState and applies one small change. It then reads a single TEnables flag
 * through a pointer to member, so it differs from the baseline only in the fields its change sets.
 */
#include "designers/core/SurfaceSelection.h"
#include "designers/core/SurfaceEnables.h"
#include "drawing/model/DrawKind.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A selection as object numbers plus the index of the primary inside that list, -1 when there is
// none.
struct SelectionState
{
    QList<qint32> selection;
    qint32 primary;
};

TEST(SurfaceSelection, Clicks)
{
    struct Case
    {
        const char *what;
        SelectionState before;
        // The object number under the click, -1 for empty paper.
        qint32 hit;
        bool ctrl;
        SelectionState after;
    } cases[] = {
        {"unselected object", {{3, 5}, 1}, 7, false, {{7}, 0}},
        {"unselected object with Ctrl", {{3, 5}, 0}, 7, true, {{3, 5, 7}, 2}},
        {"selected object: only made primary", {{3, 5, 7}, 2}, 3, false, {{3, 5, 7}, 0}},
        {"selected with Ctrl: removed, the primary after it moves down", {{3, 5, 7}, 2}, 5, true, {{3, 7}, 1}},
        {"selected with Ctrl: the primary before it stays", {{3, 5, 7}, 0}, 5, true, {{3, 7}, 0}},
        {"the primary itself with Ctrl", {{3, 5, 7}, 1}, 5, true, {{3, 7}, 0}},
        {"empty paper", {{3, 5}, 1}, -1, false, {{}, -1}},
        {"empty paper with Ctrl keeps the primary", {{3, 5}, 1}, -1, true, {{3, 5}, 1}},
        {"empty paper, nothing selected", {{}, -1}, -1, false, {{}, -1}},
    };
    // Worked: the primary is an index, so removing 5 from {3, 5, 7} shifts a primary of 2 (object
    // 7) to 1 and keeps 0 (object 3). Removing the primary itself is expected to leave index 0.
    for (const Case &c : cases) {
        QList<qint32> selection = c.before.selection;
        qint32 primary = c.before.primary;
        // ClickSelect takes both by reference and changes them in place, which is why the const
        // table rows are copied first.
        ClickSelect(selection, primary, c.hit, c.ctrl);
        EXPECT_EQ(selection, c.after.selection) << c.what;
        EXPECT_EQ(primary, c.after.primary) << c.what;
    }
}

TEST(SurfaceSelection, BandAndFrameChoice)
{
    struct Case
    {
        const char *what;
        SelectionState before;
        QList<qint32> hits;
        SelectionState after;
    } bands[] = {
        {"three objects: the topmost primary", {{}, -1}, {2, 0, 4}, {{4, 2, 0}, 2}},
        {"one already selected stays where it was", {{2}, 0}, {0, 2, 4}, {{2, 4, 0}, 2}},
        {"nothing new", {{2, 4}, 0}, {4}, {{2, 4}, 0}},
    };
    // The expected lists keep the selected objects and add new hits after them in descending
    // number order, with the primary on the last one added. For example, {2, 0, 4} into an empty
    // selection gives {4, 2, 0} and primary 2, which is object 0. When no hit is new, both stay
    // unchanged.
    for (const Case &c : bands) {
        QList<qint32> selection = c.before.selection;
        qint32 primary = c.before.primary;
        BandSelect(selection, primary, c.hits);
        EXPECT_EQ(selection, c.after.selection) << c.what;
        EXPECT_EQ(primary, c.after.primary) << c.what;
    }

    struct Choice
    {
        const char *what;
        SelectionState before;
        qint32 z;
        SelectionState after;
    } choices[] = {
        {"なし", {{3, 5}, 1}, -1, {{}, -1}},
        {"a selected object", {{3, 5}, 1}, 3, {{3, 5}, 0}},
        {"another object", {{3, 5}, 1}, 8, {{8}, 0}},
    };
    // A z of -1 clears the selection. A selected object keeps the list and becomes primary by
    // index, and any other object replaces the whole selection.
    for (const Choice &c : choices) {
        QList<qint32> selection = c.before.selection;
        qint32 primary = c.before.primary;
        ChooseSelect(selection, primary, c.z);
        EXPECT_EQ(selection, c.after.selection) << c.what;
        EXPECT_EQ(primary, c.after.primary) << c.what;
    }
}

// An open address document of both sides on a paper with merge frames, a customer list of five rows
// with the first selected, a text frame primary among two selected objects in the split set.
TEnableState OpenAddressState()
{
    // PrintTarget, ClipboardExists, BarcodeDoesNotFit and the topmost and bottommost flags are set
    // only by the cases that need them, so the baseline takes them from TEnableState's own initial
    // values.
    TEnableState state;
    state.Open = true;
    state.NormalFrameCount = 5;
    state.Rows = 5;
    state.FirstSelectedRow = 0;
    state.PrimaryKind = int(TDrawKind::RecipientName);
    state.PrimaryIsText = true;
    state.SplitCurrent = true;
    state.SelectionCount = 2;
    return state;
}

TEST(SurfaceEnables, RulesOfBothDesigners)
{
    // Turns the baseline into a label document with DataSource 1, which the case names call
    // customers. Cases that set DataSource to 2 afterwards get senders.
    const auto label = [](TEnableState &s) {
        s.Address = false;
        s.DataSource = 1;
    };
    // Builds a change that sets the primary's kind and recomputes PrimaryIsText, counting Word and
    // every kind numbered below Barcode as text. The result therefore depends on the order of
    // TDrawKind's values, and -1 stands for no primary.
    const auto primary = [](int kind) {
        return [kind](TEnableState &s) {
            s.PrimaryKind = kind;
            s.PrimaryIsText = kind == int(TDrawKind::Word) || kind < int(TDrawKind::Barcode);
        };
    };
    struct Case
    {
        const char *what;
        std::function<void(TEnableState &)> change;
        // The TEnables flag this case reads, applied to a fresh SurfaceEnables result in the loop
        // below.
        bool TEnables::*action;
        bool expected;
    } cases[] = {
        {"first: at the first row", [](TEnableState &) {}, &TEnables::First, false},
        {"first: at row 2", [](TEnableState &s) { s.FirstSelectedRow = 2; }, &TEnables::First, true},
        {"last: at row 2", [](TEnableState &s) { s.FirstSelectedRow = 2; }, &TEnables::Last, true},
        {"last: at the last row", [](TEnableState &s) { s.FirstSelectedRow = 4; }, &TEnables::Last, false},
        {"last: no row selected", [](TEnableState &s) { s.FirstSelectedRow = -1; }, &TEnables::Last, true},
        {"first: no row selected", [](TEnableState &s) { s.FirstSelectedRow = -1; }, &TEnables::First, false},
        {"last: no rows", [](TEnableState &s) { s.Rows = 0; }, &TEnables::Last, false},
        {"last: closed", [](TEnableState &s) { s.Open = false; }, &TEnables::Last, false},
        {"edit data: recipient only with 5 frames", [](TEnableState &s) { s.PrintTarget = 1; }, &TEnables::EditData,
         true},
        {"edit data: recipient only with 4 frames",
         [](TEnableState &s) {
             s.PrintTarget = 1;
             // One frame fewer than the baseline is enough to turn EditData off for recipient-only
             // printing.
             s.NormalFrameCount = 4;
         },
         &TEnables::EditData, false},
        {"edit data: sender only", [](TEnableState &s) { s.PrintTarget = 2; }, &TEnables::EditData, false},
        {"edit data: label with customers", label, &TEnables::EditData, true},
        {"last: label with senders",
         [&](TEnableState &s) {
             // label is captured by reference and its DataSource is then overridden, so these two
             // lines must stay in this order.
             label(s);
             s.DataSource = 2;
         },
         &TEnables::Last, false},
        {"sender", [](TEnableState &) {}, &TEnables::Sender, true},
        {"sender: 4 frames", [](TEnableState &s) { s.NormalFrameCount = 4; }, &TEnables::Sender, false},
        {"sender: sender only", [](TEnableState &s) { s.PrintTarget = 2; }, &TEnables::Sender, false},
        {"sender: label", label, &TEnables::Sender, false},
        {"sender edit: label with senders",
         [&](TEnableState &s) {
             label(s);
             s.DataSource = 2;
         },
         &TEnables::SenderEdit, true},
        {"sender edit: label with customers", label, &TEnables::SenderEdit, false},
        {"barcode", [](TEnableState &) {}, &TEnables::BarcodeSet, true},
        {"barcode: does not fit", [](TEnableState &s) { s.BarcodeDoesNotFit = true; }, &TEnables::BarcodeSet, false},
        {"barcode: sender only", [](TEnableState &s) { s.PrintTarget = 2; }, &TEnables::BarcodeSet, false},
        {"copy: a data frame", [](TEnableState &) {}, &TEnables::Copy, false},
        {"copy: a QR code", primary(int(TDrawKind::QRCode)), &TEnables::Copy, true},
        {"paste: no clipboard", [](TEnableState &) {}, &TEnables::Paste, false},
        {"paste", [](TEnableState &s) { s.ClipboardExists = true; }, &TEnables::Paste, true},
        {"font: a text frame", [](TEnableState &) {}, &TEnables::Font, true},
        {"font: a figure", primary(int(TDrawKind::Figure)), &TEnables::Font, false},
        {"rectangle position: no primary", primary(-1), &TEnables::RectPos, false},
        {"unite: two selected", [](TEnableState &) {}, &TEnables::RectUnite, true},
        {"unite: one selected", [](TEnableState &s) { s.SelectionCount = 1; }, &TEnables::RectUnite, false},
        {"z-order", [](TEnableState &) {}, &TEnables::ZOrder, true},
        {"top: the topmost selected", [](TEnableState &s) { s.TopmostSelected = true; }, &TEnables::TopUp, false},
        {"top", [](TEnableState &) {}, &TEnables::TopUp, true},
        {"bottom: the bottommost selected", [](TEnableState &s) { s.BottommostSelected = true; }, &TEnables::BottomDown,
         false},
        {"bottom: no primary", primary(-1), &TEnables::BottomDown, false},
        {"delete: a frame of the split set", [](TEnableState &) {}, &TEnables::Delete, true},
        {"delete: a frame of the normal set", [](TEnableState &s) { s.SplitCurrent = false; }, &TEnables::Delete,
         false},
        {"delete: a contact line of the normal set",
         [&](TEnableState &s) {
             // In the normal set, contact lines and name frames are expected not to be deletable.
             // The barcode, a Word text and, on labels, an additional line are expected to be
             // deletable.
             primary(int(TDrawKind::Addition))(s);
             s.SplitCurrent = false;
         },
         &TEnables::Delete, false},
        {"delete: the barcode of the normal set",
         [&](TEnableState &s) {
             primary(int(TDrawKind::Barcode))(s);
             s.SplitCurrent = false;
         },
         &TEnables::Delete, true},
        {"delete: label, an additional line of the normal set",
         [&](TEnableState &s) {
             label(s);
             primary(int(TDrawKind::Addition))(s);
             s.SplitCurrent = false;
         },
         &TEnables::Delete, true},
        {"delete: label, a name frame of the normal set",
         [&](TEnableState &s) {
             label(s);
             s.SplitCurrent = false;
         },
         &TEnables::Delete, false},
        {"delete: a text of the normal set",
         [&](TEnableState &s) {
             primary(int(TDrawKind::Word))(s);
             s.SplitCurrent = false;
         },
         &TEnables::Delete, true},
        {"delete: no primary", primary(-1), &TEnables::Delete, false},
        {"default layout: a data frame", [](TEnableState &) {}, &TEnables::DefaultLayout, true},
        {"default layout: no primary", primary(-1), &TEnables::DefaultLayout, true},
        {"default layout: an illustration", primary(int(TDrawKind::Illustration)), &TEnables::DefaultLayout, false},
        {"default layout: closed", [](TEnableState &s) { s.Open = false; }, &TEnables::DefaultLayout, false},
    };
    // Each case gets its own copy of the baseline, so one case's change never reaches the next.
    for (const Case &c : cases) {
        TEnableState state = OpenAddressState();
        c.change(state);
        // SurfaceEnables is rebuilt for every case, and only the flag named by action is compared.
        EXPECT_EQ(SurfaceEnables(state).*c.action, c.expected) << c.what;
    }
}

} // namespace
