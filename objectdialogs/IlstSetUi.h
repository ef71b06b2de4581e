// The controls of the illustration dialog: the pages "画像の向き", "型抜き・透明化" and "飾り枠", the
// preview with its zoom buttons, and the buttons.
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QWidget;
class TPaintPanel;

struct TIllustSettingDialogUi
{
    QTabWidget *pgcSetting;

    QWidget *tabDirection;
    QGroupBox *grpMirror;
    QRadioButton *rbMirrorV; // "上下に反転"
    QRadioButton *rbMirrorH; // "左右に反転"
    QPushButton *btnMirror;
    QGroupBox *grpRotate;
    QRadioButton *rbRotateLeft;  // "左90°"
    QRadioButton *rbRotateRight; // "右90°"
    QRadioButton *rbRotate180;
    QPushButton *btnRotate;

    QWidget *tabMask;
    QGroupBox *grpDisplay;
    QRadioButton *rbAsIs;        // "そのまま"
    QRadioButton *rbMask;        // "型抜き"
    QRadioButton *rbTransparent; // "透明色の指定"
    QScrollArea *sbxMask;        // the thumbnails, two rows, columns to the right
    QWidget *pnlMaskSpacer;      // the thumbnails' parent, as wide as the columns plus one gap
    QLabel *lblMaskNote;
    QLabel *lblTransparent;
    TPaintPanel *pnlTransparent;
    QLabel *lblClickNote;

    QWidget *tabFrame;
    QCheckBox *chkBorder; // "枠線"
    QLabel *lblLineKind;
    QComboBox *cmbLineKind; // "一重線", "二重線"
    QLabel *lblCorner;
    QComboBox *cmbCorner; // "四角", "丸"
    QLabel *lblLineWidth;
    QComboBox *cmbLineWidth; // "細い", "ふつう", "太い"
    QLabel *lblBorderColor;
    TPaintPanel *pnlBorderColor;
    QPushButton *btnBorderColor;
    QCheckBox *chkBack; // "背景"
    QLabel *lblBackColor;
    TPaintPanel *pnlBackColor;
    QPushButton *btnBackColor;

    QScrollArea *sbxPreview; // white, square
    QWidget *pbPreview;      // paints the illustration; the crop rectangle is dragged on it
    QPushButton *btnZoomAll; // "全体"
    QPushButton *btnZoom1;   // "ｘ１"
    QPushButton *btnZoom2;   // "ｘ２"

    QPushButton *btnOK;
    QPushButton *btnCancel;

    void setupUi(QDialog *dialog);
};
