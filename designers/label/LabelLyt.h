// TLabelForm ("ラベル印刷", in card mode "名刺印刷"): the label designer of label sheets and, in card
// mode, of business-card sheets.
#pragma once

#include "designers/core/DesignerWindow.h"

class TLabelForm : public TDesignerWindow
{
    Q_OBJECT

public:
    explicit TLabelForm(QWidget *owner = nullptr);

    // True, before the window is shown: card mode (caption, hints, help, sender records as the data
    // source, card documents). False leaves the label mode.
    void SetCardMode(bool card);
    // 1 label mode, 2 card mode.
    quint8 Mode() const { return Kind() == DesignerKind::Card ? 2 : 1; }

    // The sender row in use into all data frames: postal code, address, name with the sender's
    // honorific (none on business cards), the additional lines by their item codes.
    void LoadSenderData() override;

protected:
    std::optional<TNewPaperChoice> ChooseNewPaper(bool change) override;
    // The sender source needs a chosen sender (LabelPrint.cpp).
    bool NoSenderToPrint() const override;
};

// The open label designer, nullptr while none is open (the menu window sets and clears it).
extern TLabelForm *LabelForm;
