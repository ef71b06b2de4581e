/*
 * Lets the user browse folders for bmp and JPEG files, preview the current one and send its path
 * to the designer that last reached the window through a CaptionWindow link. The constructor
 * builds the layout, wires the signals and gives each new link a handler that routes its messages
 * into handle. chosenFile is the single gate for both showPreview and selectFile: it re-checks the
 * suffix and that the name is still a regular file. handle records the calling link in designer,
 * and selectFile later sends the path to that link as WM_COPYDATA.
 */
#include "outside/Pixovar/PixovarWindow.h"

#include "platform/MessageBox.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Side of the fixed square preview; images are scaled to PreviewSide - 4 per side (236), keeping
// aspect, so a 1000 × 500 picture shows as 236 × 118.
constexpr int PreviewSide = 240;
// How long selectFile waits for the designer to answer before warning the user.
constexpr int AnswerWaitMs = 10000;

const QString Caption = PixovarCaption;

void Tell(QWidget *owner, const QString &text)
{
    ShowMessageBox(MessageBoxRequest(Caption, text, MB_OK | MB_ICONWARNING, owner));
}

// The suffix is compared in lower case, so "A.JPG" passes; only the last suffix counts, and a name
// without a dot fails.
bool IsPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

} // namespace

// onQuit defaults to quitting the application; the widgets made without a parent are reparented to
// this window by the layout.
PixovarWindow::PixovarWindow(QWidget *parent)
    : QDialog(parent, Qt::Window), onQuit([] { QCoreApplication::quit(); }),
      captionWindow(new CaptionWindow(PixovarCaption, this)), model(new QFileSystemModel(this)),
      edtFolder(new QLineEdit), btnUp(new QPushButton(QStringLiteral("上へ(&U)"))), lstFiles(new QListView),
      imgPreview(new QLabel), lblSize(new QLabel), btnSelect(new QPushButton(QStringLiteral("選択(&S)"))),
      btnClose(new QPushButton(QStringLiteral("閉じる")))
{
    setObjectName(QStringLiteral("PixovarWindow"));
    setWindowTitle(PixovarCaption);
    resize(600, 400);

    // Folders are always listed so the user can descend, whatever the name filters say.
    model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    model->setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                           QStringLiteral("*.BMP"), QStringLiteral("*.JPG"), QStringLiteral("*.JPEG")});
    // Files that do not match are hidden rather than shown greyed out.
    model->setNameFilterDisables(false);
    lstFiles->setModel(model);

    edtFolder->setObjectName(QStringLiteral("edtFolder"));
    btnUp->setObjectName(QStringLiteral("btnUp"));
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    lblSize->setObjectName(QStringLiteral("lblSize"));
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    imgPreview->setFixedSize(PreviewSide, PreviewSide);
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setFrameShape(QFrame::StyledPanel);
    lblSize->setAlignment(Qt::AlignCenter);
    btnSelect->setDefault(true);
    // showPreview enables Select only while chosenFile is non-empty.
    btnSelect->setEnabled(false);

    auto *folderLabel = new QLabel(QStringLiteral("フォルダ(&F):"));
    folderLabel->setBuddy(edtFolder);
    auto *top = new QHBoxLayout;
    top->addWidget(folderLabel);
    top->addWidget(edtFolder, 1);
    top->addWidget(btnUp);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(QStringLiteral("プレビュー")));
    previewColumn->addWidget(imgPreview);
    previewColumn->addWidget(lblSize);
    previewColumn->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(lstFiles, 1);
    middle->addLayout(previewColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(edtFolder, &QLineEdit::returnPressed, this, [this] {
        // On failure the list keeps showing the previous folder, because openFolder rejects before
        // touching the model.
        if (!openFolder(edtFolder->text()))
            Tell(this, QStringLiteral("フォルダ「%1」が開けません。").arg(edtFolder->text()));
    });
    connect(btnUp, &QPushButton::clicked, this, [this] {
        QDir folder(currentFolder());
        // cdUp fails at the root, so the button then does nothing.
        if (folder.cdUp())
            openFolder(folder.absolutePath());
    });
    connect(lstFiles, &QListView::activated, this, &PixovarWindow::activated);
    connect(lstFiles->selectionModel(), &QItemSelectionModel::currentChanged, this, &PixovarWindow::showPreview);
    connect(btnSelect, &QPushButton::clicked, this, &PixovarWindow::selectFile);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Neither button becomes the default when it takes focus, so Enter keeps meaning Select.
    btnClose->setAutoDefault(false);
    btnUp->setAutoDefault(false);

    // Each link gets a handler bound to that link, so handle knows which designer sent the
    // message.
    captionWindow->setOnLink([this](WindowLink *link) {
        link->setHandler([this, link](const CaptionMessage &message) { return handle(link, message); });
    });

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the pictures location is empty or is no readable folder.
    if (!openFolder(pictures))
        openFolder(QDir::homePath());
}

PixovarWindow::~PixovarWindow()
{
    // Stops currentChanged emitted while the children are torn down from reaching showPreview on a
    // half-destroyed window.
    lstFiles->selectionModel()->disconnect(this);
}

bool PixovarWindow::listen()
{
    return captionWindow->listen();
}

bool PixovarWindow::openFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // An empty path, a non-folder or an unreadable folder is rejected with the model left
    // unchanged.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    const QString path = info.absoluteFilePath();
    model->setRootPath(path);
    lstFiles->setRootIndex(model->index(path));
    // Clearing the current index resets the preview and Select for the new folder.
    lstFiles->setCurrentIndex(QModelIndex());
    edtFolder->setText(QDir::toNativeSeparators(path));
    // Called directly because clearing an index that is already invalid emits no currentChanged.
    showPreview();
    return true;
}

QString PixovarWindow::currentFolder() const
{
    // This is the last folder openFolder accepted, as an absolute path.
    return model->rootPath();
}

QString PixovarWindow::chosenFile() const
{
    const QModelIndex index = lstFiles->currentIndex();
    if (!index.isValid() || model->isDir(index))
        return QString();
    // The list shows what a name was when the folder was read; a FIFO in its place would block.
    const QString path = model->filePath(index);
    return IsPicture(path) && IsRegularFile(path) ? path : QString();
}

void PixovarWindow::activated(const QModelIndex &index)
{
    // Double-click or Enter on the list: a folder opens in place, and a file is handed over as if
    // Select were pressed.
    if (model->isDir(index))
        openFolder(model->filePath(index));
    else
        selectFile();
}

void PixovarWindow::showPreview()
{
    const QString path = chosenFile();
    btnSelect->setEnabled(!path.isEmpty());
    imgPreview->clear();
    lblSize->clear();
    if (path.isEmpty())
        return;
    // Checked on the descriptor: the name may have become a FIFO since.
    QFile file;
    QImage image;
    if (OpenRegularFile(file, path)) {
        QImageReader reader(&file);
        // The image is shown as stored, without applying its orientation tag, so the size shown is
        // the stored width and height.
        reader.setAutoTransform(false);
        image = reader.read();
    }
    // Reached when the file could not be opened as a regular file or could not be decoded; Select
    // stays enabled.
    if (image.isNull()) {
        imgPreview->setText(QStringLiteral("表示できません"));
        return;
    }
    imgPreview->setPixmap(QPixmap::fromImage(
        image.scaled(PreviewSide - 4, PreviewSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    lblSize->setText(QStringLiteral("%1 × %2 ピクセル").arg(image.width()).arg(image.height()));
}

void PixovarWindow::selectFile()
{
    const QString path = chosenFile();
    if (path.isEmpty())
        return;
    // designer is null until some designer has called, and becomes null again once its link is
    // destroyed.
    if (!designer || !designer->isConnected()) {
        Tell(this, QStringLiteral("イラストを受け取るデザイナーが開いていません。"));
        return;
    }
    // The designer takes a zero-terminated name in the file system's encoding.
    CaptionMessage message{WM_COPYDATA, 0, 0, QFile::encodeName(path) + '\0'};
    // send is false when no answer comes within AnswerWaitMs.
    if (!designer->send(message, AnswerWaitMs))
        Tell(this, QStringLiteral("デザイナーが応答しません。"));
}

LRESULT PixovarWindow::handle(WindowLink *link, const CaptionMessage &message)
{
    // The designer that called last is the one waiting for a picture; finding the window is no call.
    designer = link;
    // The minimized flag is cleared first, so show and raise bring back a minimized window.
    if (message.Msg == WM_PIXOVAR_RAISE) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    } else if (message.Msg == WM_CLOSE && message.LParam == 1) {
        // After the handler: the link that carried the message goes away with the window.
        QTimer::singleShot(0, this, [this] {
            // Hidden before onQuit runs, so the window also disappears when a test replaces
            // onQuit.
            hide();
            if (onQuit)
                onQuit();
        });
    }
    // Every message is answered with 0.
    return 0;
}
