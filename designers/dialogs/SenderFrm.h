// TSenderForm: the sender editor. It browses, creates, edits and deletes the sender records and
// chooses the one a designer prints; it keeps the sender in use when it closes.
#pragma once

#include "common/controls/TntNMDEdit.h"
#include "designers/dialogs/SenderFrmUi.h"
#include "platform/MsgTarget.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;
class QPushButton;
class QLineEdit;
class THistoryData;
struct TDicSchResult;
struct TSenderRow;

class TSenderForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 310;
    // ShowModal's results.
    static constexpr int ResultChosen = 1;
    static constexpr int ResultClosed = 2;

    explicit TSenderForm(QWidget *owner);
    ~TSenderForm() override;

    // False when the form could not be made (the user was told); exec() then shows nothing.
    bool Created() const { return created; }
    // The record to show first: its position in RecNoList, -1 when it is not there.
    void SelectRecNo(qint32 RecNo);
    // The record number at CurrentIndex; 0 while none is shown.
    qint32 CurrentRecNo() const;

    int exec() override;
    void done(int result) override;
    void reject() override;

    QList<qint32> RecNoList;
    int CurrentIndex = -1;
    bool Modified = false;
    bool TitleChanged = false;
    bool Loading = false;
    int PrintedLines = 0;

    // How a save ended for the action that asked for it.
    enum class TSaveResult { Saved, Refused, Failed };

    void FormCreate();
    void FormShow();
    void ShowRecord();
    bool TitleExists();
    TSaveResult SaveRecord();
    // Takes a dictionary search's result into the name or company, the number and the address.
    void TakeDicResult(const TDicSchResult &result);

    const TSenderFormUi &ui() const { return form; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Handlers.
    void MoveTo(int index);
    void bbtnNewClick();
    void bbtnDeleteClick();
    void btnSelectClick();
    void EditChange(const QLineEdit *edit);
    void PhoneChange(const QLineEdit *phone);
    void cbxHeadSelect(int line);
    void sbtnAdditionPrintClick(int line);
    // True when the title was taken: it is selected again.
    bool edTitleExit();
    bool FormCloseQuery();
    void FormClose();
    void bbtnDicSchClick(int kind);
    void bbtnListEditClick(int list);
    void edNameConvertNeed(TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &reading);
    void WMNameDicSelect();

    void wireChanges();
    void wireTools();
    void wireEnterRoutes();
    void ShowCount();
    void ShowPrintGlyphs();
    // The texts of the controls as one row.
    TSenderRow ShownRow() const;
    // The title edit selected whole and focused, after a taken title.
    void SelectTitle();
    // Moves the stored department or post to the front of its input list and of its combo box.
    void RaiseInputEntry(THistoryData *list, QComboBox *combo, const QString &text);
    // Refills a combo box from its input list, keeping its text.
    void RefillCombo(QComboBox *combo, const THistoryData *list);
    int showMessage(const QString &text, unsigned flags);

    TSenderFormUi form;
    MsgTarget msgTarget{this};
    bool created = false;
    bool shownOnce = false;
    bool checkingTitle = false;
    QPointer<QPushButton> swallowedClick;
};
