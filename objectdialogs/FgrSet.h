// TFigureSettingDialog: the figure's kind, line directions, corners, sector direction, outline and
// fill, set on a private copy that the preview shows at once; the designer copies it back after OK.
#pragma once

#include "objectdialogs/ColorPick.h"
#include "objectdialogs/FgrSetUi.h"

#include <QDialog>

#include <memory>

class TFigureRect;

class TFigureSettingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 307;

    explicit TFigureSettingDialog(QWidget *owner);
    // Writes the page shown.
    ~TFigureSettingDialog() override;

    // Copies Figure into the PreviewObject, fits it centred into the preview and sets the controls.
    void Setup(const TFigureRect &Figure);
    TFigureRect &PreviewObject() const { return *previewObject; }

    const TFigureSettingDialogUi &ui() const { return form; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmbKindChange();
    void chkDirectionClick();
    void cmbCornerChange();
    void rbSectorClick(int Direction);
    void chkOutlineClick();
    void chkFillClick();
    void rbGradientClick();
    void btnColorClick(QWidget *Panel, void (TFigureRect::*Setter)(qint32), CustomColorUse CustomColors);
    void btnLineColorClick();
    void PaintPreview(QPainter &Painter);
    // Shows the group of the kind and the outline rule of a line.
    void ShowKind();
    void EnableOutline();
    void EnableFill();
    void Changed();

    TFigureSettingDialogUi form;
    std::unique_ptr<TFigureRect> previewObject;
    bool settingUp = false; // the controls are being set from the object
    int page = 0;
};
