// The image-picking tool's window: the user browses folders for a bitmap or JPEG file, sees it in a
// preview, and hands its path to the designer that called the tool last. The designer finds the window by
// its caption; it raises the window with WM_APP + 400 and ends the tool with WM_CLOSE (lParam 1).
#pragma once

#include "platform/CaptionWindow.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

// The caption the designers look for.
inline const QString PixovarCaption = QStringLiteral("画像参照ツール");
// Brings the window forward.
constexpr unsigned WM_PIXOVAR_RAISE = 0x8000 + 400;

// A dialog for its keys (Enter picks, Escape closes), shown as the tool's main window.
class PixovarWindow : public QDialog
{
public:
    explicit PixovarWindow(QWidget *parent = nullptr);
    ~PixovarWindow() override;

    // Starts listening under the caption; false when another window of the tool has it.
    bool listen();
    // Shows the files of a folder; false when it is no readable folder.
    bool openFolder(const QString &folder);
    QString currentFolder() const;
    // The file chosen in the list; empty when a folder or nothing is chosen.
    QString chosenFile() const;
    // Hands the chosen file to the designer; says why not in a box when it cannot.
    void selectFile();

    // Ends the tool; the program quits by default (tests watch it instead).
    std::function<void()> onQuit;

protected:
    // Escape closes the window, and with it the tool, rather than hiding it.
    void reject() override { close(); }

private:
    LRESULT handle(WindowLink *link, const CaptionMessage &message);
    void showPreview();
    void activated(const QModelIndex &index);

    CaptionWindow *captionWindow;
    QPointer<WindowLink> designer; // the designer that called last
    QFileSystemModel *model;
    QLineEdit *edtFolder;
    QPushButton *btnUp;
    QListView *lstFiles;
    QLabel *imgPreview;
    QLabel *lblSize;
    QPushButton *btnSelect;
    QPushButton *btnClose;
};
