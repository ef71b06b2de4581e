// TInputList: the editor of the eight input lists that feed the drop-down boxes of the customer
// card, the search dialogs and the sender window. It edits copies and writes the changed lists on OK.
#pragma once

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWheelEvent;
class THistoryData;

class TInputList : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ListCount = 8;

    // Sets the program-wide InputList; centred over the owner when shown.
    explicit TInputList(QWidget *owner);
    ~TInputList() override;

    // Before the dialog is shown: the tab (0 to 7) to start on, with its name limit.
    void SetListIndex(int index);
    // The tabs (0 to 7) whose lists were changed; after OK their boxes need refilling.
    QSet<int> GetModifiedLists() const;

    // Byte limit of the names of tab `index`, as the list's file keeps them.
    static int NameLimit(int index);
    // The data module's list behind tab `index`.
    static THistoryData &ListOf(int index);

    // Handlers.
    void bbtnAddClick();
    void bbtnUpdateClick();
    void bbtnDeleteClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void btnOkClick();
    void tabListChange(int index);
    void edtNameChange();
    void edtNameEnter();
    void lbxListDblClick(const QListWidgetItem *item);
    void lbxListEnter();
    void UpdateMoveButtons();

    // Fills the list box from the current tab's working copy, or from its list when it has none.
    void ShowList();
    // Writes every changed list; false (after telling the user) when one could not be saved.
    bool ApplyChanges();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Cancel, Escape and closing the window: asks before discarding changes.
    void reject() override;

private:
    struct TabState
    {
        QString text;                    // typed in the name edit
        std::optional<QStringList> rows; // working copy, made when the tab is first left
        QList<int> selected;             // selected rows when the tab was left
        bool changed = false;
    };

    void setupControls();
    void leaveTab(int index);
    void enterTab(int index);
    void markChanged();
    void moveRows(bool up);
    QStringList shownRows() const;
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);
    void focusName();
    void wheelOverTabs(QWheelEvent *event);
    bool anyChanged() const;

    std::array<TabState, ListCount> tabs;
    int current = 0;
    int wheelRest = 0;
    bool positioned = false;

    QTabBar *tabList = nullptr;
    QLabel *lblName = nullptr;
    QLineEdit *edtName = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QListWidget *lbxList = nullptr;
    QPushButton *bbtnUp = nullptr;
    QPushButton *bbtnDown = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};

// The open InputList window, nullptr while none is open.
extern TInputList *InputList;
