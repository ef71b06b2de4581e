// The controls of the about box "バージョン情報"; the window fills in what it reads.
#pragma once

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

struct TVersionInfoUi
{
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblUrl = nullptr;
    QLabel *lblQVComm3Version = nullptr;
    QLabel *lblQVComm3Kinds = nullptr;
    QLabel *lblQVComm3ipVersion = nullptr;
    QLabel *lblQVComm3ipKinds = nullptr;
    QLabel *lblTelBookDate = nullptr;
    QLabel *lblOS = nullptr;
    QLabel *lblMemory = nullptr;
    QProgressBar *pbMemory = nullptr;
    QLabel *lblMemoryPercent = nullptr;
    QPushButton *btnOK = nullptr;

    void setupUi(QDialog *dialog);
};
