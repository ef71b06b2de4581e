// The controls of the layout font dialog: the font list, style, colour, the sample and the
// "all frames" choice.
#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class TPaintPanel;

struct TLayoutFontDialogUi
{
    QListWidget *lbFonts;
    QLabel *lblCharSet;
    QCheckBox *ckbBold;
    QCheckBox *ckbItalic;
    TPaintPanel *pnlFontColor;
    QPushButton *bbtnFontColor;
    QLabel *pnlSample;
    QCheckBox *ckbAll;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void setupUi(QDialog *dialog);
};
