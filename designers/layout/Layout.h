// TLayoutForm ("宛名印刷"): the address designer of postcards, envelopes and multi-up postcard sheets.
#pragma once

#include "designers/core/DesignerWindow.h"

class TLayoutForm : public TDesignerWindow
{
    Q_OBJECT

public:
    explicit TLayoutForm(QWidget *owner = nullptr);

protected:
    std::optional<TNewPaperChoice> ChooseNewPaper() override;
};

// The open address designer, nullptr while none is open (the menu window sets and clears it).
extern TLayoutForm *LayoutForm;
