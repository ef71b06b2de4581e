// TWordSettingDialog: font, alignment, line spacing, wrapping, border and background of a free text,
// set on a private copy that the preview shows at once; the designer copies it back after OK.
#pragma once

#include "objectdialogs/WordSetUi.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class QPainter;
class TWordRect;

class TWordSettingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 306;

    explicit TWordSettingDialog(QWidget *owner);
    // Writes the page shown.
    ~TWordSettingDialog() override;

    // Copies Source into the preview object, fits it centred into the preview and sets the controls.
    void Setup(const TWordRect &Source);
    TWordRect &PreviewObject() const { return *previewObject; }

    const TWordSettingDialogUi &ui() const { return form; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SelectFontInList();
    void lbFontsClick();
    void cbxFSizeClick();
    void ckbStyleClick();
    void bbtnFontColorClick();
    void udVHRatioClick();
    void rbDirectionClick(bool Horizontal);
    void rbHorzAlignClick(int Value);
    void rbVertAlignClick(int Value);
    void ckbLineSpaceClick();
    void ckbWrapClick();
    void ckbFrameClick();
    void ckbBackClick();
    void FrameViewtClick();
    void bbtnFrameColorClick(bool Back);
    void pnlPreviewPaint(QPainter &Painter);
    // The border and background controls are usable only while their box is ticked.
    void EnableFrame();
    QAbstractButton *DirectionButton() const;
    void Changed();

    TWordSettingDialogUi form;
    std::unique_ptr<TWordRect> previewObject;
    bool settingUp = false; // the controls are being set from the object
    int page = 0;
};
