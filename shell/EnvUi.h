// The controls of the settings dialog (TEnvironment), built in code with the system's names.
#pragma once

#include <QWidget>

// Forward declarations are enough here because the header only holds pointers to these classes.
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TNumEdit;

// A standalone up-down control: a position inside a range, changed by its two arrows. A
// position outside the range is refused.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TUpDown(QWidget *parent = nullptr);

    int Position() const { return position; }
    // Sets the bounds and clamps the current position into them, without emitting changed.
    void SetRange(int min, int max);
    // False, and the position unchanged, for a value outside the range.
    bool SetPosition(int value);
    // One arrow click; at a limit the move is refused by SetPosition, so Step(1) at the maximum
    // changes nothing.
    void Step(int delta) { SetPosition(position + delta); }

signals:
    // Sent by every accepted SetPosition, including one to the current value, and never by
    // SetRange.
    void changed(int position);

private:
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
    // Range 0 to 100 with position 0 holds until SetRange or SetPosition is called.
    int minimum = 0;
    int maximum = 100;
    int position = 0;
};

// Holds raw pointers only: setupUi creates every widget under the dialog, so Qt's parent ownership
// frees them, not this struct, and each field stays null until setupUi runs.
struct TEnvironmentUi
{
    void setupUi(QDialog *dialog);

    // Its five pages are the tabst fields below, added at indices 0 to 4 in the order listed.
    QTabWidget *pgctlEnvironment = nullptr;
    QWidget *tabstCommon = nullptr;
    QWidget *tabstOperation = nullptr;
    QWidget *tabstCsmMeibo = nullptr;
    QWidget *tabstRecvHis = nullptr;
    QWidget *tabstView = nullptr;

    QGroupBox *gbxCD = nullptr;
    QComboBox *cbxCD = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QGroupBox *gbxAdapter = nullptr;
    QWidget *pnlAdapterType = nullptr;
    QRadioButton *rbNormal = nullptr;
    QRadioButton *rbIPPBX = nullptr;
    QRadioButton *rbNone = nullptr;
    QWidget *pnlNormal = nullptr;
    QComboBox *cbxAdapterNormal = nullptr;
    QComboBox *cbxPort = nullptr;
    QWidget *pnlIPPBX = nullptr;
    QComboBox *cbxAdapterIPPBX = nullptr;
    QPushButton *btnDetail = nullptr;
    QWidget *pnlAnalogDial = nullptr;
    QLabel *lblAnalogDialCaption = nullptr;
    QLabel *lblAnalogDial = nullptr;
    QWidget *pnlGetHistory = nullptr;
    QLabel *lblGetHistoryCaption = nullptr;
    QLabel *lblGetHistory = nullptr;
    QGroupBox *gbxDataPath = nullptr;
    QLineEdit *edtDataPath = nullptr;
    QPushButton *bbtnBrowseDataPath = nullptr;
    QGroupBox *gbxMap = nullptr;
    QComboBox *cbxMapSoft = nullptr;
    QComboBox *cbxMapSearchKind = nullptr;

    QGroupBox *gbxReceive = nullptr;
    QCheckBox *chkViewNewData = nullptr;
    QCheckBox *chkPopupRecvHisList = nullptr;
    QCheckBox *chkRingSound = nullptr;
    QLineEdit *edtWaveFile = nullptr;
    QPushButton *bbtnBrowseWaveFile = nullptr;
    QPushButton *bbtnPlay = nullptr;
    QCheckBox *chkNotMoveFocus = nullptr;
    QGroupBox *gbxStartup = nullptr;
    QCheckBox *chkViewSplash = nullptr;
    QGroupBox *gbxViewMsg = nullptr;
    QCheckBox *chkWindowsEnd = nullptr;

    QGroupBox *gbxAutoSave = nullptr;
    QCheckBox *chkAutoSave = nullptr;
    QCheckBox *chkSaveConfirm = nullptr;

    QGroupBox *gbxAutoDel = nullptr;
    TNumEdit *edtDeleteMonth = nullptr;
    TUpDown *udDeleteMonth = nullptr;

    QGroupBox *gbxMemo = nullptr;
    QLineEdit *edtCsmMeiboMemo1 = nullptr;
    QLineEdit *edtCsmMeiboMemo2 = nullptr;
    QLineEdit *edtRsvHisMemo1 = nullptr;
    QLineEdit *edtRsvHisMemo2 = nullptr;
    QGroupBox *gbxVisibleMenu = nullptr;
    QCheckBox *chkVisibleMenu = nullptr;

    QCheckBox *chkTip = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnCancel = nullptr;
};
