// TFileExportPassword "自己復元パスワードの入力": the password of an archive export, typed twice,
// optionally kept for the next export.
#pragma once

#include "exchange/FExportPwdUi.h"

#include <QDialog>

class TFileExportPassword : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 47;

    // Centred over owner; shows the saved password when saving is on and the file is usable.
    explicit TFileExportPassword(QWidget *owner);
    ~TFileExportPassword() override;

    // After OK: the password as typed in the first box.
    QString Password() const;

    void btnSetClick();

    TFileExportPasswordUi ui;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
};
