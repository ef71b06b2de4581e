// TLayoutFontDialog: face, bold, italic and colour for the selected text objects, or for every
// text frame of the layout, shown on a sample.
#pragma once

#include "drawing/model/MetaRect.h"
#include "objectdialogs/LytFontUi.h"

#include <QDialog>

class TLayoutFontDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 302;

    explicit TLayoutFontDialog(QWidget *owner);

    // The sample takes the font in its horizontal form at 15 points.
    void SetFont(const TFont &Font);
    TFont GetFont() const { return sampleFont; }
    bool GetApplyToAll() const;

    const TLayoutFontDialogUi &ui() const { return form; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SelectFontInList();
    void lbFontsClick();
    void FontStyleClick();
    void bbtnFontColorClick();
    void ShowSample();

    TLayoutFontDialogUi form;
    TFont sampleFont;
    bool settingUp = false; // the controls are being set from the font
};
