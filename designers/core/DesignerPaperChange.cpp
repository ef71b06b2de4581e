// The change of paper: the paper dialog in its change mode, then, when the paper or what the design
// prints changed, the document follows the new paper and the history starts anew.
#include "designers/core/DesignerWindow.h"

#include "common/ui/Hourglass.h"
#include "designers/model/PaperChange.h"
#include "platform/MessageBox.h"

#include <QAction>

void TDesignerWindow::actFormatExecute()
{
    const std::optional<TNewPaperChoice> choice = ChooseNewPaper(true);
    if (!choice)
        return;
    const bool address = Document.isAddress();
    const qint32 oldIndex = Document.PaperIndex;
    const TPaperFormat oldPaper = Document.Paper;
    const quint8 oldTarget = address ? Document.PrintTarget : Document.DataSource;

    Document.PaperIndex = choice->PaperIndex;
    Document.Paper = choice->Paper;
    Document.Sheet = choice->Sheet;
    Document.BarcodeDoesNotFit = choice->NoBarcode;
    Document.BarcodeFitSize = choice->BarcodeSize;
    if (address) {
        Document.PrintTarget = PrintTargetForPaper(Document.Paper, choice->Sender);
        ui.actSender->setChecked(Document.PrintTarget != 1);
    } else {
        Document.WritingDirection = choice->WritingDirection;
        Document.DataSource = choice->Sender ? 2 : 1;
    }
    if (Document.PaperIndex == oldIndex && (address ? Document.PrintTarget : Document.DataSource) == oldTarget)
        return;

    const HourglassCursor hourglass;
    ApplyPaperChange(Document, oldPaper, [this] {
        return Box(QStringLiteral("配置されている枠を、新しい用紙にあわせて拡大/縮小しますか？　"),
                   MB_YESNO | MB_ICONQUESTION) == IDYES;
    });
    ReloadRecordData();
    UndoList.Clear();
    UpdateFrameList();
    SetModifiedCaption();
    Document.ZoomRatio = 0;
    sbxPreviewResize();
}
