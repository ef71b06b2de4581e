// Illustrations: picked in the image-picking tool (another program, found by its window's caption),
// dropped onto the surface as files, their settings, and their natural size restored.
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/Waits.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/Hourglass.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/ObjectPlacement.h"
#include "designers/model/ObjectSteps.h"
#include "drawing/OleDD.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/IlstSet.h"
#include "platform/CaptionWindow.h"
#include "platform/ProcessStart.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

namespace {

const QString ImageToolCaption = QStringLiteral("画像参照ツール");
const QString ImageToolProgram = QStringLiteral("Pixovar");
// Brings the tool's window forward.
constexpr unsigned WM_IMAGETOOL_RAISE = WM_APP + 400;
// How long the designer waits for the tool to take a message.
constexpr int ImageToolAnswerMs = 5000;
// A file name longer than this is no answer of the tool.
constexpr qsizetype MaxImageToolPathBytes = 4096;

} // namespace

void TDesignerWindow::ConnectIllustActions()
{
    ConnectAction(ui.actIllust, [this] { actIllustExecute(); });
    // The settings carry no enabling of their own: each checks the primary object itself.
    ConnectAction(ui.actIllustSet, [this] { actIllustSetExecute(); });
    ui.actIllustSet->setEnabled(true);
    ConnectAction(ui.pmiIllustDef, [this] { pmiIllustDefClick(); });
    ui.pmiIllustDef->setEnabled(true);
}

// ---- The image-picking tool ---------------------------------------------------------------------

void TDesignerWindow::actIllustExecute()
{
    // The tool's window is raised also when it has just started: the call makes this designer the one
    // that the tool answers, and keeps the tool from closing a link that never asked for anything.
    const auto callTool = [this](std::unique_ptr<WindowLink> tool) {
        imageTool = std::move(tool);
        imageTool->setHandler([this](const CaptionMessage &message) -> LRESULT {
            LRESULT result = 0;
            if (message.Msg == WM_COPYDATA)
                RunGuarded([&] { result = WMCopyData(message.Data); });
            return result;
        });
        imageTool->send({WM_IMAGETOOL_RAISE, 0, 0, {}}, ImageToolAnswerMs);
    };
    if (std::unique_ptr<WindowLink> tool = WindowLink::Find(ImageToolCaption)) {
        callTool(std::move(tool));
        return;
    }
    HourglassCursor hourglass;
    if (StartProgram(ProgramFolder + ImageToolProgram, {QStringLiteral("Select")}, QString(), false) != 0)
        return;
    // The designer handles nothing while it waits, and says nothing when the tool does not come.
    const QDeadlineTimer deadline(WaitTimes().imageToolLimitMs);
    for (;;) {
        if (std::unique_ptr<WindowLink> tool = WindowLink::Find(ImageToolCaption, WaitTimes().imageToolPollMs)) {
            callTool(std::move(tool));
            return;
        }
        if (deadline.hasExpired())
            return;
        QThread::msleep(std::max(0, WaitTimes().imageToolPollMs));
    }
}

LRESULT TDesignerWindow::WMCopyData(const QByteArray &data)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (PreviewShown() || (modal && modal != this) || !Document.DocumentOpen)
        return 1;
    // The name is taken by its byte count, up to a terminating zero within it.
    if (data.size() > MaxImageToolPathBytes)
        return 1;
    const qsizetype end = data.indexOf('\0');
    const QByteArray name = end < 0 ? data : data.left(end);
    if (name.isEmpty())
        return 1;

    auto *primary = dynamic_cast<TIllustRect *>(::PrimaryObject(Document));
    const QList<qint32> selection = Document.Selection;
    const qint32 primaryIndex = Document.PrimaryIndex;
    std::unique_ptr<TUndoDatas> action;
    if (primary) {
        action = BeginObjectChange(*primary);
    } else {
        Document.Selection.clear();
        Document.PrimaryIndex = -1;
        action = std::make_unique<TUndoDatas>(0);
    }
    bool added = false;
    RunGuarded([&] {
        added = AddIllustration(QFile::decodeName(name), IllustrationOrigin(Document.PrintableRect), !primary, *action);
    });
    if (!added) {
        Document.Selection = selection;
        Document.PrimaryIndex = primaryIndex;
        return 1;
    }
    if (!primary) {
        Document.PrimaryIndex = 0;
        UpdateFrameList();
        SyncFrameList();
    }
    FinishObjectAction(std::move(action));
    return 1;
}

bool TDesignerWindow::AddIllustration(const QString &fileName, QPoint p, bool isNew, TUndoDatas &action)
{
    HourglassCursor hourglass;
    int resolution = 0;
    const std::optional<TLoadedImage> loaded = LoadImageFile(fileName, resolution);
    if (!loaded)
        return false;
    if (isNew) {
        auto illust = std::make_unique<TIllustRect>();
        illust->SetGraphic(&*loaded);
        illust->SetResolution(resolution);
        illust->SetDesignRect(PlaceIllustration(p, NaturalIllustrationSize(loaded->image.size(), resolution),
                                                Document.PrintableRect, Document.PaperPixelWidth,
                                                Document.PaperPixelHeight));
        illust->SetRatio(Document.ZoomRatio);
        SnapNewObjectTopLeft(*illust);
        AddFreeObject(Document, std::move(illust), action, false);
    } else if (auto *primary = dynamic_cast<TIllustRect *>(::PrimaryObject(Document))) {
        primary->SetGraphic(&*loaded);
        primary->SetResolution(resolution);
        RecordAfter(action, 0, *primary);
    } else {
        return false;
    }
    Document.Modified = true;
    RepaintSurface();
    return true;
}

void TDesignerWindow::CloseImageTool()
{
    imageTool.reset();
    if (std::unique_ptr<WindowLink> tool = WindowLink::Find(ImageToolCaption))
        tool->post({WM_CLOSE, 0, 1, {}});
}

// ---- Files dropped onto the surface -------------------------------------------------------------

void TDesignerWindow::FilesDropped(const QStringList &files, QPoint screenPoint)
{
    if (PreviewShown() || !Document.DocumentOpen)
        return;
    Document.Selection.clear();
    Document.PrimaryIndex = -1;
    auto action = std::make_unique<TUndoDatas>(0);
    const QPoint origin = ui.pnlCard->mapToGlobal(QPoint(0, 0));
    bool anyAdded = false;
    for (int i = 0; i < files.size(); ++i) {
        const QPoint p = DropPosition(screenPoint, origin, Document.ZoomRatio, i);
        // A file that cannot be read is reported and skipped; what was added stays in this one action.
        bool added = false;
        RunGuarded([&] { added = AddIllustration(files[i], p, true, *action); });
        anyAdded = anyAdded || added;
    }
    if (!anyAdded) {
        UpdateObjectActions();
        RepaintSurface();
        return;
    }
    Document.PrimaryIndex = qint32(Document.Selection.size()) - 1;
    UpdateFrameList();
    SyncFrameList();
    FinishObjectAction(std::move(action));
}

// ---- Settings and the natural size --------------------------------------------------------------

void TDesignerWindow::actIllustSetExecute()
{
    auto *primary = dynamic_cast<TIllustRect *>(::PrimaryObject(Document));
    if (!primary)
        return;
    TIllustSettingDialog dialog(this);
    dialog.Setup(*primary);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<TUndoDatas> action = BeginObjectChange(*primary);
    AssignKeepingTopLeft(*primary, dialog.PreviewObject(), Document.ZoomRatio, true);
    RecordAfter(*action, 0, *primary);
    for (TDrawRect *object : SelectedObjects(Document)) {
        if (object == primary)
            continue;
        if (auto *illust = dynamic_cast<TIllustRect *>(object)) {
            const int entry = RecordBefore(Document, *action, *illust);
            illust->SetMaskIndex(primary->maskIndex());
            illust->frame().Assign(primary->frame());
            RecordAfter(*action, entry, *illust);
        } else if (auto *word = dynamic_cast<TWordRect *>(object)) {
            const int entry = RecordBefore(Document, *action, *word);
            word->frame().Assign(primary->frame());
            RecordAfter(*action, entry, *word);
        }
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::pmiIllustDefClick()
{
    if (!dynamic_cast<TIllustRect *>(::PrimaryObject(Document)))
        return;
    std::unique_ptr<TUndoDatas> action;
    for (TDrawRect *object : SelectedObjects(Document)) {
        auto *illust = dynamic_cast<TIllustRect *>(object);
        // An illustration without a picture has no natural size to go back to.
        if (!illust || illust->GetBitmap().isNull())
            continue;
        if (!action) {
            action = std::make_unique<TUndoDatas>(3);
            StoreSelection(*action, 0);
        }
        const DesignRectangle rect = illust->GetDesignRect();
        action->AddRect(rect, Document.ZIndexOf(illust), -1, 0);
        const QPoint origin(std::max(rect.Left, 0), std::max(rect.Top, 0));
        illust->SetDesignRect(
            PlaceIllustration(origin, NaturalIllustrationSize(illust->GetBitmap().size(), illust->resolution()),
                              Document.PrintableRect, Document.PaperPixelWidth, Document.PaperPixelHeight));
        action->SetRectAfter(action->Count() - 1, illust->GetDesignRect(), 1);
    }
    if (action)
        FinishObjectAction(std::move(action));
}
