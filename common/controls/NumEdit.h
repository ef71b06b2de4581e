// TNumEdit: an edit box for numbers with its own text alignment and an optional digits-only rule.
#pragma once

#include "common/controls/Alignment.h"

#include <QLineEdit>

class TNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    TAlignment Alignment() const { return alignmentValue; }
    void SetAlignment(TAlignment value);

    // With NumOnly the user can type only the digits 0 to 9; the program may still set any text.
    bool NumOnly() const { return numOnly; }
    void SetNumOnly(bool value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool refuses(const QString &typed) const;

    TAlignment alignmentValue = taLeftJustify;
    bool numOnly = false;
};
