// TConstantInput: the fixed text of an import item, with buttons for today's date and the time.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TConstantInput : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 34;

    // Centred over owner; maxLength: the item's fixed-text limit in characters.
    TConstantInput(QWidget *owner, int maxLength);
    ~TConstantInput() override;

    // The text, trimmed.
    QString GetValue() const;

    void btnDateClick();
    void btnTimeClick();
    void btnOKClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *edtValue = nullptr;
    QPushButton *btnDate = nullptr;
    QPushButton *btnTime = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
