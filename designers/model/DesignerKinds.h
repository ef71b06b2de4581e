// The three kinds of designer document and what each kind fixes: where its files live, how they are
// named and signed, and the texts, help contexts and settings of the window and dialogs that serve it.
#pragma once

#include <QString>

#include <cstdint>

enum class DesignerKind : uint8_t { Address = 0, Label = 1, Card = 2 };

struct TDesignerKindInfo
{
    DesignerKind Kind;
    QString (*Folder)();      // the data-folder subfolder, read when asked (the data folder may change)
    const char *Extension;    // ".gpl", with the dot
    const char *Signature;    // stored bitwise inverted at the start of every document
    const char *Title;        // the designer's window title
    int HelpContext;          // the designer window's help context
    const char *IniSection;   // the window's section in QVDiner.ini
    int MinimumWidth;         // in 96-dpi units
    const char *PrinterFile;  // printer choice in SettingsFolder
    const char *RecentHint;   // hint of the recent-file menu items
    const char *Word;         // the document word of the unsaved-changes texts
    const char *MenuPrefix;   // the start menu's caption prefix
    const char *DocumentWord; // the start menu's document word
    int OpenHelp;             // help context of the open dialog
    int SaveHelp;             // help context of the save dialog
    int MenuHelp;             // help context of the start menu
    const char *MissingPaper; // the message of a document whose paper is gone

    int SignatureLength() const;
};

const TDesignerKindInfo &DesignerKindInfo(DesignerKind kind);
// Kind numbers as the dialogs take them (0 address, 1 label, 2 card); anything else is the address kind.
const TDesignerKindInfo &DesignerKindInfo(int kindNumber);

// Folder + title + extension: the file of a document of the kind.
QString DocumentPath(DesignerKind kind, const QString &title);

// The designer window's caption: the designer title alone without a document, followed by " - 新規"
// for a document never saved, else by " - " and the document's title (its file name without folder
// and extension).
QString WindowCaption(DesignerKind kind, bool documentOpen, const QString &filePath);
