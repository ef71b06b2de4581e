#include "tools/gallery/GalleryObjectDialogs.h"

#include "drawing/model/LayoutDetail.h"
#include "drawing/model/QRCodeRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/DataFrm.h"
#include "objectdialogs/LytDtl.h"
#include "objectdialogs/QRCodeSet.h"

#include <QTabWidget>

namespace {

using D = TLayoutDetail;

QWidget *DataForm(D::Paper paper, int kind)
{
    auto *dialog = new TDataFormDialog(nullptr);
    dialog->SetDataFormat(D::Defaults(paper));
    dialog->SetPaperKind(kind);
    return dialog;
}

// As the designers open it: the address designer on a postcard with the split set, the label
// designer on a card with automatic layout.
QWidget *LayoutDetail(int kind, int page)
{
    const bool card = kind == 3;
    auto *dialog = new TLayoutDetailDialog(nullptr);
    dialog->SetPaperKind(kind);
    dialog->SetAutoLayout(!card);
    dialog->SetDataSource(card ? 1 : 0);
    for (int i = 0; i < 2; ++i) {
        dialog->SetAddressVisible(i, true);
        dialog->SetSenderAddressVisible(i, true);
    }
    dialog->SetPosVisible(true);
    dialog->SetNameVisible(true);
    dialog->SetSenderPosVisible(true);
    dialog->SetSenderNameVisible(true);
    dialog->SetAdditionVisible(0, true);
    dialog->SetDetail(D::Defaults(card ? D::Paper::Card : D::Paper::AddressPlain));
    dialog->ui.pgcDetail->setCurrentIndex(page);
    return dialog;
}

QWidget *AdditionInfo(int kind)
{
    auto *dialog = new TAdditionInfoDialog(nullptr);
    dialog->SetPaperKind(kind);
    if (kind >= 2) {
        dialog->FillItemKinds(1);
        dialog->SetItemKind(0, 5);
        dialog->SetItemKind(1, 13);
        dialog->SetItemKind(2, 0);
        dialog->SetItemText(2, QStringLiteral("いつもありがとうございます"));
        dialog->SetItemChecked(3, false);
    }
    dialog->SetBarcode(true);
    dialog->SetBarcodeSize(1);
    dialog->SetMaxBarcodeSize(2);
    return dialog;
}

// The QR-code dialog on each content page, with a sample content of that kind.
QWidget *QRCodeSetting(quint8 kind)
{
    TQRCodeRect qr;
    qr.SetContentKind(kind);
    qr.SetText(QStringLiteral("TEL:0312345678"));
    qr.SetName(QStringLiteral("山田商店"));
    qr.SetKana(QStringLiteral("ﾔﾏﾀﾞｼｮｳﾃﾝ"));
    qr.SetTel(0, QStringLiteral("0312345678"));
    qr.SetTel(1, QStringLiteral("09012345678"));
    qr.SetMail(0, QStringLiteral("info@example.jp"));
    qr.SetMemo(QStringLiteral("定休日 水曜"));
    qr.SetMailTo(QStringLiteral("yoyaku@example.jp"));
    qr.SetSubject(QStringLiteral("ご予約"));
    qr.SetBody(QStringLiteral("日時：\r\n人数："));
    qr.SetCellSize(3);
    qr.SetForeColor(0x402000);
    auto *dialog = new TQRCodeSettingDialog(nullptr);
    dialog->Setup(qr);
    return dialog;
}

} // namespace

QList<GalleryWindow> ObjectDialogWindows()
{
    return {
        {QStringLiteral("TDataFormDialog"), [] { return DataForm(D::Paper::AddressPlain, 0); }},
        {QStringLiteral("TDataFormDialog.Card"), [] { return DataForm(D::Paper::Card, 3); }},
        {QStringLiteral("TLayoutDetailDialog.1"), [] { return LayoutDetail(0, 0); }},
        {QStringLiteral("TLayoutDetailDialog.2"), [] { return LayoutDetail(0, 1); }},
        {QStringLiteral("TLayoutDetailDialog.3"), [] { return LayoutDetail(0, 2); }},
        {QStringLiteral("TLayoutDetailDialog.Card.1"), [] { return LayoutDetail(3, 0); }},
        {QStringLiteral("TLayoutDetailDialog.Card.2"), [] { return LayoutDetail(3, 1); }},
        {QStringLiteral("TAdditionInfoDialog"), [] { return AdditionInfo(2); }},
        {QStringLiteral("TAdditionInfoDialog.Address"), [] { return AdditionInfo(0); }},
        {QStringLiteral("TQRCodeSettingDialog.Text"), [] { return QRCodeSetting(qkText); }},
        {QStringLiteral("TQRCodeSettingDialog.PhoneBook"), [] { return QRCodeSetting(qkMemory); }},
        {QStringLiteral("TQRCodeSettingDialog.Mail"), [] { return QRCodeSetting(qkMatMsg); }},
    };
}
