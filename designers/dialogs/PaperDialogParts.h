// Pieces the paper dialogs share: paper lists whose entries carry a record number or a custom id,
// category lists likewise, pairs of radio buttons in a panel of their own, and the preview panels.
#pragma once

#include "designers/model/PaperLists.h"

#include <QString>

#include <QVector>
#include <functional>

class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;
class TPaintPanel;

namespace PaperDialogParts {

// Sets the flag for as long as it lives, so a dialog's own control changes run no selection.
class BusyScope
{
public:
    explicit BusyScope(bool &flag) : flag(flag), before(flag) { flag = true; }
    ~BusyScope() { flag = before; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &flag;
    bool before;
};

// A list whose items are one pixel higher than the font.
QListWidget *PaperList(QWidget *parent, const char *name, int x, int y, int w, int h);
// Replaces the items; each carries its entry's number.
void FillList(QListWidget *list, const QVector<TPaperListEntry> &entries);
void FillCombo(QComboBox *combo, const QVector<TPaperListEntry> &entries);
// The number the current item carries; 0 without a current item.
int32_t CurrentNumber(const QListWidget *list);
int32_t CurrentNumber(const QComboBox *combo);
// Row of the first item with the text; -1 when none.
int RowOfText(const QListWidget *list, const QString &text);

// Two exclusive radio buttons side by side in a panel of their own at x, y.
void RadioPair(QWidget *parent, const char *panelName, int x, int y, QRadioButton *&first, const char *firstName,
               const QString &firstCaption, QRadioButton *&second, const char *secondName, const QString &secondCaption,
               int buttonWidth = 72);

// After "縦" or "横": one side of the paper may be written either way (an upright envelope, a sideways
// card); the other is written horizontally ("横書き" chosen, "縦書き" disabled).
void FollowWritingSide(QRadioButton *eitherWay, QRadioButton *horizontalOnly, QRadioButton *verticalWriting,
                       QRadioButton *horizontalWriting);

// The custom-paper dialogs' name check on OK: a name is given and no custom paper of the kind has it
// (taken answers for the trimmed name). False, after the message, keeps the dialog open.
bool CustomPaperNameAccepted(QDialog *dialog, QLineEdit *edName, const std::function<bool(const QString &)> &taken);
// Reads the custom papers, saying so once when the file is there but cannot be read.
void LoadCustomPapers(QWidget *owner, TCustomPapers &customs);
// Writes the custom papers back, saying so when that fails.
void SaveCustomPapers(QWidget *owner, TCustomPapers &customs);
// The cancel check of the new-paper dialogs: the open layout's custom paper (by its index) must still
// be among the custom papers; else the message, and false keeps the dialog open.
bool OpenPaperStillThere(QWidget *owner, int32_t openPaperIndex, const std::function<bool(int32_t id)> &exists);

// The lowered preview frame and the paper panel inside it, which its owner paints.
void PreviewPanels(QWidget *parent, int x, int y, int w, int h, TPaintPanel *&frame, TPaintPanel *&paper);

} // namespace PaperDialogParts
