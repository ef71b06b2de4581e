// TLayoutForm ("宛名印刷"): the address designer of postcards, envelopes and multi-up postcard sheets.
#pragma once

#include "designers/core/DesignerWindow.h"

class TLayoutForm : public TDesignerWindow
{
    Q_OBJECT

public:
    explicit TLayoutForm(QWidget *owner = nullptr);

    // Turns every placed object by 180 degrees within the paper (printing on reversed paper);
    // turning twice restores the layout.
    void TurnLayout180();
    // The sender row as the addressee of the recipient frames (papers with fewer than 5 normal frames).
    void LoadSenderToMainFrames();

protected:
    std::optional<TNewPaperChoice> ChooseNewPaper(bool change) override;
    // Each printed record with the sender (LayoutPrint.cpp).
    void MergePrintRecord(qint32 recordNo) override;
};

// The open address designer, nullptr while none is open (the menu window sets and clears it).
extern TLayoutForm *LayoutForm;
