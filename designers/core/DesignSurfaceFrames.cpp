// The frame list through which an object is selected by name, and the settings actions that fit the
// primary object.
#include "designers/core/DesignerWindow.h"

#include "common/controls/PaintPanel.h"
#include "designers/core/FrameList.h"
#include "designers/core/SurfaceSelection.h"

#include <QAction>
#include <QComboBox>

void TDesignerWindow::UpdateFrameList()
{
    // FrameListObjects runs parallel to the combo rows, so row i selects FrameListObjects[i].
    const QList<TFrameListEntry> entries = FrameListEntries(Document);
    ui.cbxViewRect->clear();
    FrameListObjects.clear();
    for (const TFrameListEntry &entry : entries) {
        ui.cbxViewRect->addItem(entry.Name);
        FrameListObjects.append(entry.Object);
    }
    // Row 0 stands for no object. Choosing it passes z −1 to ChooseSelect.
    ui.cbxViewRect->setCurrentIndex(0);
}

void TDesignerWindow::SyncFrameList()
{
    const qsizetype entry = FrameListObjects.indexOf(PrimaryObject());
    // indexOf gives −1 for an object not listed. That case, and a missing primary object, both
    // show row 0.
    ui.cbxViewRect->setCurrentIndex(PrimaryObject() && entry > 0 ? int(entry) : 0);
    UpdateObjectActions();
}

void TDesignerWindow::cbxViewRectClick()
{
    const int entry = ui.cbxViewRect->currentIndex();
    TDrawRect *object = entry > 0 && entry < FrameListObjects.size() ? FrameListObjects[entry] : nullptr;
    // z is −1 for row 0 or for an object no longer in ZOrder.
    const qint32 z = object ? Document.ZIndexOf(object) : -1;
    ChooseSelect(Document.Selection, Document.PrimaryIndex, z);
    UpdateObjectActions();
    ui.pnlCard->update();
}

void TDesignerWindow::UpdateObjectActions()
{
    const TDrawRect *primary = PrimaryObject();
    // −1 matches no kind, so with no primary object all five settings actions are hidden.
    const int kind = primary ? int(primary->GetKind()) : -1;
    ui.actIllustSet->setVisible(kind == int(TDrawKind::Illustration));
    ui.actWordEdit->setVisible(kind == int(TDrawKind::Word));
    ui.actWordSet->setVisible(kind == int(TDrawKind::Word));
    ui.actFigureSet->setVisible(kind == int(TDrawKind::Figure));
    ui.actQRCodeSet->setVisible(kind == int(TDrawKind::QRCode));
}
