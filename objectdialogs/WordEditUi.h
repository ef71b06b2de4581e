// The controls of the text entry dialog: the entry with its direction and buttons, the example
// browser below it (classes, examples, the example's text) and the size grip.
#pragma once

class QDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSizeGrip;
class QWidget;

struct TWordEditDialogUi
{
    QWidget *pnlWords;
    QPlainTextEdit *memWords;
    QRadioButton *rbHorizontal;
    QRadioButton *rbVertical;
    QPushButton *bbtnExample;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    QWidget *pnlExample; // the browser
    QListWidget *lbClass;
    QListWidget *lbIndex;
    QPlainTextEdit *memExample;
    QPushButton *bbtnAppend;
    QPushButton *bbtnRewrite;

    QSizeGrip *pnlGrip;

    void setupUi(QDialog *dialog);
};

// The designed client size in 96-dpi units, with the browser shown, and the browser's height.
constexpr int WordEditWidth = 500;
constexpr int WordEditHeight = 451;
constexpr int WordEditBrowserHeight = 272;
