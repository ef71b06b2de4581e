// The program's one file-dialog service: open, save and folder choices described as the callers
// describe them (a Windows filter string, a 1-based filter index, OFN_ options), and a responder
// that tests install in place of the real dialog, as with the message-box service.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

enum class FileDialogKind {
    Open,   // an existing file
    Save,   // a file name to write
    Folder, // a folder
};

// Options, as the callers combine them. Read-only boxes and the current folder have no meaning
// here (the dialog shows no read-only box and never changes the current folder), so the callers'
// OFN_HIDEREADONLY and OFN_NOCHANGEDIR need no flag.
enum FileDialogOption : unsigned {
    OFN_FILEMUSTEXIST = 0x1,    // Open: only an existing file is accepted
    OFN_PATHMUSTEXIST = 0x2,    // Save: the chosen file's folder must exist
    OFN_OVERWRITEPROMPT = 0x4,  // Save: asks before an existing file is chosen
    OFN_NOREADONLYRETURN = 0x8, // Save: an existing file that cannot be written is not accepted
    OFN_FOLDERNAMEEDIT = 0x10,  // Folder: offers a name edit and a new-folder button
};

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    QString title; // empty: the dialog's own title
    // Pairs of description and patterns, all joined by "|": "テキストファイル (*.txt)|*.txt|すべてのファイル
    // (*.*)|*.*". Patterns within a pair are separated by ";"; "*.*" means every file. Unused for folders.
    QString filter;
    int filterIndex = 1;   // 1-based, the filter shown first
    QString initialFolder; // empty: the folder of fileName, else the current folder
    QString fileName;      // preselected name or path; empty: none
    unsigned options = 0;  // FileDialogOption bits
    QWidget *owner = nullptr;
    // Where the dialog goes, from its final size; empty: where the window system puts it.
    std::function<QPoint(QSize)> place;

    // The descriptions and the patterns of the filter, pair by pair.
    QStringList filterDescriptions() const;
    QStringList filterPatterns() const;
};

struct FileDialogAnswer
{
    bool accepted = false; // false: cancelled; fileName is then empty
    QString fileName;      // absolute path of the chosen file or folder (a folder without trailing separator)
    int filterIndex = 1;   // 1-based, the filter chosen last
};

// Shows the dialog modally and returns the choice.
FileDialogAnswer ShowFileDialog(const FileDialogRequest &request);

// Tests: while a responder is installed, ShowFileDialog hands every request to it instead.
using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogRequest &)>;
void SetFileDialogResponder(FileDialogResponder responder);
