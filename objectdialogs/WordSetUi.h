// The controls of the text settings dialog: the pages "フォント", "配置" and "枠・背景", the square
// preview, the writing direction and the buttons.
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TPaintPanel;
class TUpDownEdit;

// Plain pointers to controls that setupUi creates inside the dialog. They have no initial value,
// so none may be read before setupUi has run.
struct TWordSettingDialogUi
{
    // The three pages, in the order font, alignment, frame; the dialog stores the index of the
    // page shown.
    QTabWidget *pgcSetting;

    QWidget *tabFont;
    QListWidget *lbFonts;
    QLabel *lblCharSet;
    QComboBox *cbxFSize;
    TUpDownEdit *udVHRatio; // its edit is edVHRatio
    TPaintPanel *pnlFontColor;
    QPushButton *bbtnFontColor;
    QCheckBox *ckbBold;
    QCheckBox *ckbItalic;

    QWidget *tabAlign;
    QGroupBox *grpHorzAlign;
    // The dialog's value order is right, centre, left for these three and top, centre, bottom for
    // the three below.
    QRadioButton *rbLeft;
    QRadioButton *rbHorzCenter;
    QRadioButton *rbRight;
    QGroupBox *grpVertAlign;
    QRadioButton *rbTop;
    QRadioButton *rbVertCenter;
    QRadioButton *rbBottom;
    QCheckBox *ckbLineSpace;
    // Enabled only while ckbLineSpace is ticked.
    QComboBox *cbxLineSpace;
    QCheckBox *ckbWrap;

    QWidget *tabFrame;
    // This check box and ckbBack enable the controls that follow each of them.
    QCheckBox *ckbFrame;
    QLabel *lblLineCount;
    QComboBox *cbxLineCount;
    QLabel *lblCorner;
    QComboBox *cbxCorner;
    QLabel *lblLineWidth;
    QComboBox *cbxLineWidth;
    QLabel *lblFrameColor;
    TPaintPanel *pnlFrameColor;
    QPushButton *bbtnFrameColor;
    QCheckBox *ckbBack;
    QLabel *lblBackColor;
    TPaintPanel *pnlBackColor;
    QPushButton *bbtnBackColor;

    // The square preview drawn by the dialog's paint callback.
    TPaintPanel *pnlPreview;
    QGroupBox *grpDirection;
    QRadioButton *rbHorizontal;
    QRadioButton *rbVertical;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void setupUi(QDialog *dialog);
};
