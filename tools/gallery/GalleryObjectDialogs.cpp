/*
 * Builds the gallery entries for the layout-object dialogs, each a name paired with a lambda that
 * creates a parentless dialog and presets it through its setters so that one variant or tab page
 * appears. Most helpers in the anonymous namespace build one dialog kind from a paper kind, a page
 * index or a content kind. ObjectDialogWindows fixes those arguments for each entry. The QR-code,
 * illustration and text helpers first fill a model object completely, then hand it to the dialog's
 * Setup, and choose the tab page only afterwards.
 */
#include "tools/gallery/GalleryObjectDialogs.h"

#include "common/app/Folders.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/LayoutDetail.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/DataFrm.h"
#include "objectdialogs/IlstSet.h"
#include "objectdialogs/LytDtl.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/QRCodeSet.h"
#include "objectdialogs/WordEdit.h"
#include "objectdialogs/WordSet.h"

#include "tools/gallery/GalleryGraphics.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

using D = TLayoutDetail;

// The dialog gets the default layout detail of the given paper plus a paper-kind code. The entries
// pair AddressPlain with kind 0 and Card with kind 3.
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
    // Kind 3 is the only value treated as the card variant. Every other kind takes the address
    // branch, which turns automatic layout on and chooses data source 0, while the card gets data
    // source 1 and no automatic layout.
    const bool card = kind == 3;
    auto *dialog = new TLayoutDetailDialog(nullptr);
    dialog->SetPaperKind(kind);
    dialog->SetAutoLayout(!card);
    dialog->SetDataSource(card ? 1 : 0);
    // Indices 0 and 1 of both the address and sender-address visibility are switched on, so both
    // rows appear.
    for (int i = 0; i < 2; ++i) {
        dialog->SetAddressVisible(i, true);
        dialog->SetSenderAddressVisible(i, true);
    }
    dialog->SetPosVisible(true);
    dialog->SetNameVisible(true);
    dialog->SetSenderPosVisible(true);
    dialog->SetSenderNameVisible(true);
    dialog->SetAdditionVisible(0, true);
    // The detail defaults are loaded after all visibility flags are set: card defaults for the
    // card variant, plain address defaults otherwise.
    dialog->SetDetail(D::Defaults(card ? D::Paper::Card : D::Paper::AddressPlain));
    // The page index picks the tab: the entries pass 0 to 2 for the address variant and 0 to 1 for
    // the card.
    dialog->ui.pgcDetail->setCurrentIndex(page);
    return dialog;
}

QWidget *AdditionInfo(int kind)
{
    auto *dialog = new TAdditionInfoDialog(nullptr);
    dialog->SetPaperKind(kind);
    // Only kinds 2 and above fill the item list and preset three items, making item 2 free text
    // and unchecking item 3. The address entry passes 0 and keeps the dialog's own items.
    if (kind >= 2) {
        dialog->FillItemKinds(1);
        dialog->SetItemKind(0, 5);
        dialog->SetItemKind(1, 13);
        dialog->SetItemKind(2, 0);
        dialog->SetItemText(2, QStringLiteral("いつもありがとうございます"));
        dialog->SetItemChecked(3, false);
    }
    // The barcode settings apply to every kind: enabled, with size 1 chosen under a maximum of 2.
    dialog->SetBarcode(true);
    dialog->SetBarcodeSize(1);
    dialog->SetMaxBarcodeSize(2);
    return dialog;
}

// The QR-code dialog on each content page, with a sample content of that kind.
QWidget *QRCodeSetting(quint8 kind)
{
    // Every field of the sample is filled whatever the kind, so whichever content page the kind
    // selects has data to show. The entries use the text, phone-book and mail kinds.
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
    // The model is complete before Setup reads it, so nothing is set on the dialog after this
    // except by the caller.
    dialog->Setup(qr);
    return dialog;
}

// The illustration dialog on a page, with the sample photograph: page 1 cut out by a mask with its
// cropping rectangle drawn, page 2 with a double rounded frame and a background.
QWidget *IllustSetting(int page)
{
    // The list is the designers' to keep: registered for the dialog's creation only.
    const bool registered = MaskList().isEmpty();
    // When the list was empty, masks are registered from the program folder for this call only. A
    // list that was already filled is used as is and left in place.
    if (registered)
        RegisterMaskFiles(ProgramFolder);
    TIllustRect illust;
    illust.SetDesignRect({0, 0, 240, 180});
    // The sample photograph is converted to 24-bit RGB and passed to the rectangle by address.
    const TLoadedImage photo = {1, SamplePhotograph(QSize(320, 240)).convertToFormat(QImage::Format_RGB888), {}};
    illust.SetGraphic(&photo);
    // Page 1 chooses mask index 4, which relies on the masks registered above. Page 2 sets the
    // frame's line, shape, width, colour and background. Page 0 keeps the plain picture.
    if (page == 1) {
        illust.SetMaskIndex(4);
    } else if (page == 2) {
        illust.frame().SetVisible(true);
        illust.frame().SetDoubleLine(true);
        illust.frame().SetShape(1);
        illust.frame().SetWidthIndex(1);
        illust.frame().SetColor(0x804000);
        illust.frame().SetBackFill(true);
        illust.frame().SetBackColor(0xE8F0FF);
    }
    auto *dialog = new TIllustSettingDialog(nullptr);
    dialog->Setup(illust);
    dialog->ui().pgcSetting->setCurrentIndex(page);
    if (page == 1) {
        // A crop rectangle inside the picture, so its handles show.
        const ViewRectangle view = dialog->PreviewObject().GetViewRect();
        // The crop is inset from the preview's view rectangle by 30 and 20 at left and top, and by
        // 50 and 30 at right and bottom. A view from 0,0 to 200,150 gives 30,20 to 150,120.
        dialog->PreviewObject().SetCropViewRect({view.Left + 30, view.Top + 20, view.Right - 50, view.Bottom - 30});
    }
    // The list is freed only when this call registered it, and only after the dialog and its crop
    // rectangle are set up.
    if (registered)
        FreeMaskList();
    return dialog;
}

// A two-line notice in a bordered, vertically centred frame, as a designer holds it.
QWidget *WordSetting(int page)
{
    TWordRect word;
    word.SetDesignRect({20, 20, 260, 120});
    word.SetLineCount(2);
    word.SetLine(0, QStringLiteral("本日のおすすめ"));
    word.SetLine(1, QStringLiteral("季節の天ぷら盛り合わせ"));
    // Alignment 4 and line spacing 3 are codes passed as they stand. The frame is visible only
    // when page 2, the frame page, is asked for.
    word.SetAlignment(4);
    word.SetLineSpacing(3);
    word.frame().SetVisible(page == 2);
    auto *dialog = new TWordSettingDialog(nullptr);
    dialog->Setup(word);
    // The tab is chosen after Setup, so the model's values are already in every page.
    dialog->ui().pgcSetting->setCurrentIndex(page);
    return dialog;
}

// A greeting being written, with the example browser hidden as on first use or shown.
QWidget *WordEdit(bool examples)
{
    auto *dialog = new TWordEditDialog(nullptr);
    TFont font;
    font.Name = QStringLiteral("ＭＳ 明朝");
    dialog->SetFont(font);
    // Horizontal is set to 1 and the two greeting lines are loaded before the optional example
    // browser opens.
    dialog->SetHorizontal(1);
    dialog->SetLines({QStringLiteral("いつもご利用いただき"), QStringLiteral("誠にありがとうございます")});
    if (examples)
        dialog->ui().bbtnExample->click();
    return dialog;
}

QWidget *LayoutFont()
{
    // The font dialog opens with a font chosen by name and the bold style set.
    auto *dialog = new TLayoutFontDialog(nullptr);
    TFont font;
    font.Name = QStringLiteral("ＭＳ 明朝");
    font.Style = FONT_BOLD;
    dialog->SetFont(font);
    return dialog;
}

} // namespace

// Entry names are the dialog class with a dot suffix for the variant or page. Each lambda builds a
// fresh dialog only when it is called.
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
        {QStringLiteral("TIllustSettingDialog.Direction"), [] { return IllustSetting(0); }},
        {QStringLiteral("TIllustSettingDialog.Mask"), [] { return IllustSetting(1); }},
        {QStringLiteral("TIllustSettingDialog.Frame"), [] { return IllustSetting(2); }},
        {QStringLiteral("TWordSettingDialog.Font"), [] { return WordSetting(0); }},
        {QStringLiteral("TWordSettingDialog.Align"), [] { return WordSetting(1); }},
        {QStringLiteral("TWordSettingDialog.Frame"), [] { return WordSetting(2); }},
        {QStringLiteral("TLayoutFontDialog"), [] { return LayoutFont(); }},
        {QStringLiteral("TWordEditDialog"), [] { return WordEdit(false); }},
        {QStringLiteral("TWordEditDialog.Examples"), [] { return WordEdit(true); }},
    };
}
