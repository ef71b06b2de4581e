// The controls of the column chooser "表示項目の設定".
#pragma once

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

struct THeaderSelectUi
{
    QLabel *lblHeader;
    QListWidget *lvHeader;
    QPushButton *btnTop, *btnUp, *btnDown, *btnBottom, *btnAllView, *btnReView, *btnReSort, *btnOK, *btnCancel;

    void setupUi(QDialog *dialog);
};
