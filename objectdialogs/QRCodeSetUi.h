// The controls of the QR-code dialog: content kind and carrier, the three content pages, the preview,
// cell size and colour, OK and Cancel, and the size grip.
#pragma once

#include <QSize>

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSizeGrip;
class QStackedWidget;
class QWidget;
class TLimitedScrollBox;
class TPaintPanel;
class TTntNMDEdit;
class TUpDownEdit;

struct TQRCodeSettingDialogUi
{
    // The size the dialog is designed for and the smallest it can be made, in 96-dpi units.
    static constexpr QSize DesignedSize{640, 480};
    static constexpr QSize SmallestSize{580, 460};

    QFrame *pnlKind;
    QRadioButton *rbText;
    QRadioButton *rbPhoneBook;
    QRadioButton *rbMail;
    QFrame *pnlCarrier;
    QRadioButton *rbDocomo;
    QRadioButton *rbSoftBank;
    QLabel *lblAuNote;

    // Pages by kind button: text, phone book, mail.
    QStackedWidget *pgcContent;
    QWidget *tsText;
    QPlainTextEdit *memText;
    QPushButton *btnAddTel;
    QPushButton *btnAddHttp;
    QWidget *tsPhoneBook;
    TTntNMDEdit *nmedtName;
    QLineEdit *edtKana;
    QLineEdit *edtTel1;
    QLineEdit *edtTel2;
    QLineEdit *edtMail1;
    QLineEdit *edtMail2;
    QLineEdit *edtMemo;
    QComboBox *cmbSender;
    QPushButton *btnGetSender;
    QWidget *tsMail;
    QLineEdit *edtMailTo;
    QLineEdit *edtSubject;
    QPlainTextEdit *memBody;

    QPushButton *btnUpdate;
    TLimitedScrollBox *sbPreview;
    TPaintPanel *pbPreview;
    QLabel *lblSize;
    TUpDownEdit *udSize;
    QLabel *lblColor;
    TPaintPanel *pnlColor;
    QPushButton *btnColor;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QSizeGrip *grpSize;

    void setupUi(QDialog *dialog);
    // Places what follows the window's right and bottom edges for a client area of that size.
    void arrange(QSize client);
};
