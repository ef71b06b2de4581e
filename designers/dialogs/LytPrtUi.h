// The print wizard's controls: two pages with hidden tabs, the data page and the print page.
#pragma once

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QToolButton;
class QWidget;
class TNumEdit;
class TUpDownEdit;

// Up and down arrows beside an edit, without a value of their own.
struct TRangeArrows
{
    QWidget *box = nullptr;
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
};

struct TLayoutPrintDialogUi
{
    void setupUi(QDialog *dialog);

    QStackedWidget *pgcWizard = nullptr;
    QWidget *tsData = nullptr;
    QWidget *tsPrint = nullptr;

    // Data page.
    QLabel *lblRange = nullptr;
    QRadioButton *rbViewData = nullptr;
    QRadioButton *rbSelect = nullptr;
    QRadioButton *rbRange = nullptr;
    QRadioButton *rbAll = nullptr;
    QLineEdit *edStartRange = nullptr;
    TRangeArrows udStartRange;
    QLabel *lblStartRange = nullptr; // "件目 ～"
    QLineEdit *edEndRange = nullptr;
    TRangeArrows udEndRange;
    QLabel *lblEndRange = nullptr; // "件目"
    QLabel *lblDataNumCaption = nullptr;
    QLabel *lblDataNum = nullptr;
    QPushButton *btnPreview1 = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel1 = nullptr;

    // Print page.
    QGroupBox *gbxPosition = nullptr;
    QScrollBar *scbVert = nullptr;
    QScrollBar *scbHorz = nullptr;
    QLabel *lblVert = nullptr;
    QLabel *lblHorz = nullptr;
    QGroupBox *gbxCopy = nullptr;
    TUpDownEdit *udCopy = nullptr; // its edit is edCopy
    TNumEdit *edCopy = nullptr;
    QLabel *lblCopy = nullptr;
    QGroupBox *gbxEnvelope = nullptr;
    TUpDownEdit *udFlap = nullptr; // its edit is edFlap
    TNumEdit *edFlap = nullptr;
    QCheckBox *ckbReverse = nullptr;
    QGroupBox *gbxLabel = nullptr;
    TUpDownEdit *udLabelStart = nullptr; // its edit is edLabelStart
    TNumEdit *edLabelStart = nullptr;
    TUpDownEdit *udLabelCount = nullptr; // its edit is edLabelCount
    TNumEdit *edLabelCount = nullptr;
    QLabel *lblRangeInfo = nullptr;
    QLabel *pnlPrinter = nullptr;
    QLabel *pnlPaperSize = nullptr;
    QLabel *pnlOrientation = nullptr;
    QPushButton *bbtnPrinters = nullptr;
    QCheckBox *ckbLimitedPrinter = nullptr;
    QLabel *lblLimitedNote = nullptr;
    QPushButton *btnPreview2 = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnCancel2 = nullptr;

private:
    void setupDataPage(QDialog *dialog);
    void setupPrintPage(QDialog *dialog);
};
