// The controls of the list-print dialog: four speed buttons choose the page, the buttons below the
// pages act on the whole dialog.
#pragma once

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;
class TPaintPanel;
class TUpDownEdit;

struct TListPrintUi
{
    QToolButton *sbtnContent = nullptr;
    QToolButton *sbtnFormat = nullptr;
    QToolButton *sbtnLineColor = nullptr;
    QToolButton *sbtnRangePrinter = nullptr;
    QButtonGroup *pageButtons = nullptr; // the four above, the page as id
    QStackedWidget *pcPages = nullptr;

    // Page 0: items, title, date and page number.
    QWidget *tsContent = nullptr;
    QGroupBox *gbxItems = nullptr;
    QComboBox *cbxSource = nullptr;
    QComboBox *cbxTemplateName = nullptr;
    QPushButton *bbtnSaveTemplate = nullptr;
    QPushButton *bbtnDeleteTemplate = nullptr;
    QLabel *lblSrc = nullptr;
    QListWidget *lbxSrc = nullptr;
    QPushButton *bbtnSet = nullptr;
    QPushButton *bbtnDelete = nullptr;
    QPushButton *bbtnAllDelete = nullptr;
    QLabel *lblDest = nullptr;
    QListWidget *lbxDest = nullptr;
    QPushButton *bbtnUp = nullptr;
    QPushButton *bbtnDown = nullptr;
    TUpDownEdit *udSize = nullptr; // its edit is edtSize
    QLineEdit *edtSize = nullptr;
    QGroupBox *gbxAddInfo = nullptr;
    QCheckBox *chkIgnoreTdfkn = nullptr;
    QLineEdit *edtTitle = nullptr;
    QComboBox *cbxTitlePosX = nullptr;
    QCheckBox *chkViewDate = nullptr;
    QDateEdit *dtpViewDate = nullptr;
    QComboBox *cbxDatePosX = nullptr;
    QComboBox *cbxDatePosY = nullptr;
    QCheckBox *chkViewPage = nullptr;
    QComboBox *cbxPageType = nullptr;
    QComboBox *cbxPagePosX = nullptr;
    QComboBox *cbxPagePosY = nullptr;

    // Page 1: font, rows per record, margins.
    QWidget *tsFormat = nullptr;
    QGroupBox *gbxFont = nullptr;
    QListWidget *lbxFontName = nullptr;
    QLabel *pnlSample = nullptr;
    QLabel *pnlCharset = nullptr;
    QComboBox *cbxFontSize = nullptr;
    QCheckBox *chkBold = nullptr;
    QCheckBox *chkItalic = nullptr;
    QGroupBox *gbxPosition = nullptr;
    QComboBox *cbxRows = nullptr;
    TUpDownEdit *udOffsetX = nullptr; // its edit is edtOffsetX
    QLineEdit *edtOffsetX = nullptr;
    TUpDownEdit *udOffsetY = nullptr; // its edit is edtOffsetY
    QLineEdit *edtOffsetY = nullptr;
    QLabel *lblLineCount = nullptr;

    // Page 2: rules and colours.
    QWidget *tsLineColor = nullptr;
    QGroupBox *gbxLine = nullptr;
    TPaintPanel *pnlLinePreview = nullptr;
    QToolButton *sbtnTop = nullptr;
    QToolButton *sbtnHorzCenter = nullptr;
    QToolButton *sbtnBottom = nullptr;
    QToolButton *sbtnLeft = nullptr;
    QToolButton *sbtnVertCenter = nullptr;
    QToolButton *sbtnRight = nullptr;
    QToolButton *sbtnNone = nullptr;
    QToolButton *sbtnOuter = nullptr;
    QToolButton *sbtnInner = nullptr;
    QButtonGroup *lineButtons = nullptr; // the nine above, their tag as id
    QListWidget *dgLineType = nullptr;   // a row per line type
    TUpDownEdit *udInterval = nullptr;   // its edit is edtInterval
    QLineEdit *edtInterval = nullptr;
    QGroupBox *gbxColor = nullptr;
    TPaintPanel *pnlHeaderColor = nullptr;
    QPushButton *bbtnHeaderColor = nullptr;
    QPushButton *bbtnClearHeaderColor = nullptr;
    QListWidget *lbxColor = nullptr; // a row per record colour
    QPushButton *bbtnDataColor = nullptr;
    QPushButton *bbtnDeleteDataColor = nullptr;

    // Page 3: which records, copies, printer.
    QWidget *tsRangePrinter = nullptr;
    QGroupBox *gbxDataSelect = nullptr;
    QRadioButton *rbList = nullptr;
    QRadioButton *rbRange = nullptr;
    QRadioButton *rbAll = nullptr;
    QButtonGroup *dataSelect = nullptr;  // the three above, the choice as id
    TUpDownEdit *udRangeBegin = nullptr; // its edit is edtRangeBegin
    QLineEdit *edtRangeBegin = nullptr;
    QLabel *lblRangeBegin = nullptr;
    TUpDownEdit *udRangeEnd = nullptr; // its edit is edtRangeEnd
    QLineEdit *edtRangeEnd = nullptr;
    QLabel *lblRangeEnd = nullptr;
    QLabel *lblDataCount = nullptr;
    QGroupBox *gbxCopies = nullptr;
    TUpDownEdit *udCopies = nullptr; // its edit is edtCopies
    QLineEdit *edtCopies = nullptr;
    QLabel *lblPaperCount = nullptr;
    QGroupBox *gbxPrinter = nullptr;
    QLabel *pnlPrinterName = nullptr;
    QLabel *pnlPaperSize = nullptr;
    QLabel *pnlOrientation = nullptr;
    QPushButton *bbtnPrinter = nullptr;

    QPushButton *btnPreview = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QWidget *form);
};
