// The controls of the layout-detail dialog: automatic layout with the company ratios and the
// visible items of the split frame set, the size levels, and the placing of names.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TExTrackBar;

struct TLayoutDetailDialogUi
{
    QTabWidget *pgcDetail = nullptr;
    QWidget *tsAuto = nullptr;  // "自動レイアウト"
    QWidget *tsFont = nullptr;  // "フォント"
    QWidget *tsPlace = nullptr; // "配置"

    QCheckBox *ckbAuto = nullptr;
    QLabel *lblNameRatio = nullptr; // "名前"
    QLineEdit *edNameRatio = nullptr;
    QLabel *lblCorpRatio = nullptr; // "： 会社"
    QComboBox *cbxCorpRatio = nullptr;
    QLabel *lblDptmntRatio = nullptr; // "： 部署"
    QComboBox *cbxDptmntRatio = nullptr;
    QLabel *lblPostRatio = nullptr; // "： 役職"
    QComboBox *cbxPostRatio = nullptr;

    QLabel *lblItems = nullptr;       // "宛先："
    QLabel *lblSenderItems = nullptr; // "差出人："
    QCheckBox *ckbPos = nullptr;
    std::array<QCheckBox *, 2> ckbAddress{}; // ckbAddress1, ckbAddress2
    QCheckBox *ckbName = nullptr;
    QCheckBox *ckbCorp = nullptr;
    QCheckBox *ckbDptmnt = nullptr;
    QCheckBox *ckbPost = nullptr;
    QCheckBox *ckbS_Pos = nullptr;
    std::array<QCheckBox *, 2> ckbS_Address{}; // ckbS_Address1, ckbS_Address2
    QCheckBox *ckbS_Name = nullptr;
    QCheckBox *ckbS_Corp = nullptr;
    QCheckBox *ckbS_Dptmnt = nullptr;
    QCheckBox *ckbS_Post = nullptr;
    std::array<QCheckBox *, 4> ckbAddition{}; // ckbAddition1 to ckbAddition4

    QLabel *lblFont = nullptr;       // "宛先："
    QLabel *lblSenderFont = nullptr; // "差出人："
    QLabel *lblName = nullptr;
    TExTrackBar *tbrName = nullptr;
    QLabel *lblAddress = nullptr;
    TExTrackBar *tbrAddress = nullptr;
    QLabel *lblAddition = nullptr; // "追加情報："
    TExTrackBar *tbrAddition = nullptr;
    QLabel *lblSendName = nullptr;
    TExTrackBar *tbrSendName = nullptr;
    QLabel *lblSendAddress = nullptr;
    TExTrackBar *tbrSendAddress = nullptr;
    QLabel *lblSendAddition = nullptr; // "連絡先："
    TExTrackBar *tbrSendAddition = nullptr;

    QCheckBox *ckbCharSpace = nullptr;
    QGroupBox *gbxAlign = nullptr;
    QRadioButton *rbEqual = nullptr;
    QRadioButton *rbLeft = nullptr;
    QRadioButton *rbRight = nullptr;
    QRadioButton *rbCenter = nullptr;
    QCheckBox *ckbCorpBreak = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);

private:
    void setupAutoPage();
    void setupFontPage();
    void setupPlacePage();
};
