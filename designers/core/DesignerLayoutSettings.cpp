// The designer's layout-wide settings, the sender choice, stepping through the customer list, the
// list itself and the grid and print-area display.
#include "designers/core/DesignerWindow.h"

#include "common/app/Peers.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/ActionHints.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "designers/core/SurfaceGeometry.h"
#include "designers/dialogs/SenderFrm.h"
#include "designers/model/FrameVisibility.h"
#include "objectdialogs/DataFrm.h"
#include "objectdialogs/LytDtl.h"

#include <QAction>
#include <QComboBox>
#include <QWidget>

namespace {

// A shown flag of the split set that the layout-detail dialog shows: the frame's place and the
// dialog's getter and setter.
struct TShownFlag
{
    TFrameSlot Slot;
    std::function<bool(const TLayoutDetailDialog &)> Get;
    std::function<void(TLayoutDetailDialog &, bool)> Set;
};

// The recipient's postal code, address lines, name, company, department and post; with the sender,
// the sender's and the four contact lines too.
QList<TShownFlag> ShownFlags(bool withSender)
{
    using D = TLayoutDetailDialog;
    QList<TShownFlag> flags;
    const auto add = [&flags](TFrameRole role, bool sender, int line, auto get, auto set) {
        flags.append({{role, sender, line}, get, set});
    };
    add(TFrameRole::PostCode, false, 0, &D::GetPosVisible, &D::SetPosVisible);
    for (int line = 0; line < 3; ++line)
        add(
            TFrameRole::Address, false, line, [line](const D &d) { return d.GetAddressVisible(line); },
            [line](D &d, bool v) { d.SetAddressVisible(line, v); });
    add(TFrameRole::Name, false, 0, &D::GetNameVisible, &D::SetNameVisible);
    add(TFrameRole::Company, false, 0, &D::GetCorpVisible, &D::SetCorpVisible);
    add(TFrameRole::Department, false, 0, &D::GetDptmntVisible, &D::SetDptmntVisible);
    add(TFrameRole::Post, false, 0, &D::GetPostVisible, &D::SetPostVisible);
    if (!withSender)
        return flags;
    add(TFrameRole::PostCode, true, 0, &D::GetSenderPosVisible, &D::SetSenderPosVisible);
    for (int line = 0; line < 3; ++line)
        add(
            TFrameRole::Address, true, line, [line](const D &d) { return d.GetSenderAddressVisible(line); },
            [line](D &d, bool v) { d.SetSenderAddressVisible(line, v); });
    add(TFrameRole::Name, true, 0, &D::GetSenderNameVisible, &D::SetSenderNameVisible);
    add(TFrameRole::Company, true, 0, &D::GetSenderCorpVisible, &D::SetSenderCorpVisible);
    add(TFrameRole::Department, true, 0, &D::GetSenderDptmntVisible, &D::SetSenderDptmntVisible);
    add(TFrameRole::Post, true, 0, &D::GetSenderPostVisible, &D::SetSenderPostVisible);
    for (int line = 0; line < 4; ++line)
        add(
            TFrameRole::Addition, true, line, [line](const D &d) { return d.GetAdditionVisible(line); },
            [line](D &d, bool v) { d.SetAdditionVisible(line, v); });
    return flags;
}

// The normal set's contact lines that show.
int ShownContactLines(const TDesignDocument &document)
{
    int shown = 0;
    for (const TFrame &frame : document.frames().Normal())
        if (frame.Slot.Role == TFrameRole::Addition && frame.Slot.Sender && frame.Object->visible() &&
            document.ZIndexOf(frame.Object) >= 0)
            ++shown;
    return shown;
}

} // namespace

void TDesignerWindow::ConnectLayoutSettings()
{
    ConnectAction(ui.actDetail, [this] { actDetailExecute(); });
    ConnectAction(ui.actDataForm, [this] { actDataFormExecute(); });
    ConnectAction(ui.actSenderEdit, [this] { actSenderEditExecute(); });
    for (QAction *step : {ui.actFirst, ui.actPrior, ui.actNext, ui.actLast})
        ConnectAction(step, [this, step] { actMoveExecute(TStep(ActionTag(step))); });
    ConnectAction(ui.actViewMeiboList, [this] { actViewMeiboListExecute(); });
    // The record editor stays hidden and does nothing.
    ConnectAction(ui.actEditData, [] {});
    for (QAction *grid : {ui.actGridNone, ui.actGridSmall, ui.actGridNomal, ui.actGridBig})
        ConnectAction(grid, [this, grid] { actGridExecute(ActionTag(grid)); });
    // The surface reads the ticks of these two when it draws and drags.
    ConnectAction(ui.actAdjustGrid, [this] { ui.pnlCard->update(); });
    ConnectAction(ui.actPrintRange, [this] { ui.pnlCard->update(); });
    // actGrid only opens the level submenu, from the menu and the grid tool button: always reachable.
    for (QAction *always : {ui.actGrid, ui.actViewMeiboList, ui.actAdjustGrid, ui.actPrintRange, ui.actGridNone,
                            ui.actGridSmall, ui.actGridNomal, ui.actGridBig})
        always->setEnabled(true);
}

void TDesignerWindow::actDetailExecute()
{
    const bool address = Document.isAddress();
    const int normalFrames = Document.Paper.NormalFrameCount();
    const QList<TShownFlag> flags = ShownFlags(address && normalFrames > 4);
    const TFrameSets &sets = Document.frames();

    TLayoutDetailDialog dialog(this);
    dialog.SetPaperKind(Document.Paper.Kind());
    dialog.SetAutoLayout(Document.SplitLayout);
    dialog.SetDataSource(!address || normalFrames < 5 ? 1 : 0);
    for (const TShownFlag &flag : flags)
        if (const TDrawRect *frame = sets.Find(true, flag.Slot))
            flag.Set(dialog, frame->visible());
    dialog.SetDetail(Document.Detail);
    CenterForm(&dialog, this);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The dialog writes its part over a copy, so that the data format and the bytes it does not own
    // stay as they are.
    TLayoutDetail scratch = Document.Detail;
    dialog.GetDetail(scratch);
    TakeDetailPart(Document.Detail, scratch, Kind());
    ApplyDetailToFrames(Document);
    for (const TShownFlag &flag : flags)
        if (TDrawRect *frame = sets.Find(true, flag.Slot))
            frame->setVisible(flag.Get(dialog));

    if (dialog.SplitLayout == Document.SplitLayout) {
        if (Document.SplitLayout && BringSplitFramesIntoLine(Document)) {
            Document.Selection.clear();
            Document.PrimaryIndex = -1;
            UpdateFrameList();
            Document.ZoomRatio = 0;
            sbxPreviewResize();
        }
        ReloadRecordData();
    } else {
        SetSplitFrames(Document, dialog.SplitLayout);
        ReloadRecordData();
        Document.Selection.clear();
        Document.PrimaryIndex = -1;
        UndoList.Clear();
        UpdateFrameList();
        Document.ZoomRatio = 0;
        sbxPreviewResize();
    }
    SetModifiedCaption();
    RepaintSurface();
}

void TDesignerWindow::actDataFormExecute()
{
    TDataFormDialog dialog(this);
    if (!Document.isAddress())
        dialog.SetPaperKind(Document.Paper.Kind());
    dialog.SetDataFormat(Document.Detail);
    CenterForm(&dialog, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog writes only the data format into the block; the frames take its vertical numerals.
    dialog.GetDataFormat(Document.Detail);
    ApplyDetailToFrames(Document);
    ReloadRecordData();
    SetModifiedCaption();
    RepaintSurface();
}

void TDesignerWindow::actSenderEditExecute()
{
    {
        TSenderForm form(this);
        form.SelectRecNo(SenderRecNo());
        CenterForm(&form, this);
        if (form.exec() == TSenderForm::ResultChosen && form.CurrentRecNo() != SenderRecNo())
            SetSenderRecNo(form.CurrentRecNo());
    }
    const HourglassCursor hourglass;
    if (!Document.isAddress()) {
        LoadSenderData();
    } else if (Document.Paper.NormalFrameCount() < 5) {
        if (TRecordMerger *merger = PreparedMerger())
            merger->LoadSenderToMainFrames();
    } else {
        const int before = ShownContactLines(Document);
        LoadSenderData();
        if ((Document.PrintTarget == 0 || Document.PrintTarget == 2) && ShownContactLines(Document) != before) {
            const int shownEntry = ui.cbxViewRect->currentIndex();
            TDrawRect *shownObject =
                shownEntry > 0 && shownEntry < FrameListObjects.size() ? FrameListObjects[shownEntry] : nullptr;
            UpdateFrameList();
            const qsizetype again = shownObject ? FrameListObjects.indexOf(shownObject) : -1;
            if (again > 0)
                ui.cbxViewRect->setCurrentIndex(int(again));
            else
                SyncFrameList();
        }
    }
    RepaintSurface();
}

void TDesignerWindow::actMoveExecute(TStep step)
{
    IRecordList *list = Peers::CustomerList();
    if (!list || list->Count() == 0)
        return;
    // The list clamps the row and reports its new current record, which reloads the layout.
    list->SelectItem(StepRow(step, list->SelectedIndex(), list->Count()), true, true, true);
    RepaintSurface();
}

void TDesignerWindow::actViewMeiboListExecute()
{
    IRecordList *list = Peers::CustomerList();
    if (!list)
        return;
    QWidget *window = list->Window();
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    // An open list lying behind the designer comes to the front, as a fresh one would.
    window->raise();
    window->activateWindow();
}

void TDesignerWindow::actGridExecute(int level)
{
    // The level actions tick themselves as one group.
    ui.actGrid->setChecked(level != 0);
    GridLevel = quint8(level);
    if (Document.DocumentOpen && ui.actGrid->isChecked()) {
        GridPitchPx = GridPitch(level);
        const QSize count = GridCount(ui.pnlCard->size(), GridPitchPx);
        GridColumns = count.width();
        GridRows = count.height();
    }
    RepaintSurface();
}
