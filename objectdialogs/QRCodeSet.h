// TQRCodeSettingDialog: the QR code's content kind and carrier form, its content (a text, a
// phone-book entry that can be filled from a sender, or a mail), cell size and colour, set on a
// private copy that "更新" shows in the preview; the designer copies it back after OK.
#pragma once

#include "objectdialogs/QRCodeSetUi.h"
#include "platform/MsgTarget.h"

#include <QDialog>

#include <memory>

class TQRCodeRect;

class TQRCodeSettingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 308;

    explicit TQRCodeSettingDialog(QWidget *owner);
    // Writes the window's size.
    ~TQRCodeSettingDialog() override;

    // Copies QRCode into the PreviewObject at ratio 1 and the origin, sets the controls from it and
    // shows its picture.
    void Setup(const TQRCodeRect &QRCode);
    TQRCodeRect &PreviewObject() const { return *previewObject; }

    const TQRCodeSettingDialogUi &ui() const { return form; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FillSenderList();
    void rbKindClick();
    void btnAddPrefixClick(const QString &Prefix);
    void btnGetSenderClick();
    void btnUpdateClick();
    void btnColorClick();
    void btnOKClick();
    // The content kind the kind and carrier buttons give.
    quint8 ChosenKind() const;
    void ShowKind(quint8 Kind);
    // The content page and the carriers of the chosen kind button.
    void ShowPage();
    // The paint box takes the object's size; the scroll box centres it while it fits.
    void PlacePreview();

    TQRCodeSettingDialogUi form;
    std::unique_ptr<TQRCodeRect> previewObject;
    MsgTarget msgTarget{this};
};
