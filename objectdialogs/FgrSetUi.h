// The controls of the figure dialog: the pages "図形" and "色・設定", the preview and the buttons.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TLineTypeGrid;
class TPaintPanel;
class TUpDownEdit;

struct TFigureSettingDialogUi
{
    QTabWidget *pgcSetting;
    QWidget *tabFigure;
    QComboBox *cmbKind;
    QGroupBox *grpDirection;
    // "水平線", "垂直線", "対角線： 左上から右下", "対角線： 右上から左下", by direction bit.
    std::array<QCheckBox *, 4> chkDirection;
    QGroupBox *grpCorner;
    QComboBox *cmbCornerH;
    QComboBox *cmbCornerV;
    QGroupBox *grpSector;
    // "右下", "左下", "右上", "左上", by sector direction.
    std::array<QRadioButton *, 4> rbSector;

    QWidget *tabColor;
    QCheckBox *chkOutline;
    TLineTypeGrid *grdLineType;
    QLabel *lblWidth;
    TUpDownEdit *udWidth;
    QLabel *lblPixel;
    QLabel *lblLineColor;
    TPaintPanel *pnlLineColor;
    QPushButton *btnLineColor;
    QCheckBox *chkFill;
    QRadioButton *rbSolid;
    QRadioButton *rbGradient;
    QLabel *lblColor1;
    TPaintPanel *pnlColor1;
    QPushButton *btnColor1;
    QLabel *lblColor2;
    TPaintPanel *pnlColor2;
    QPushButton *btnColor2;
    QLabel *lblAngle;
    TUpDownEdit *udAngle;

    TPaintPanel *pnlPreview;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void setupUi(QDialog *dialog);
};
