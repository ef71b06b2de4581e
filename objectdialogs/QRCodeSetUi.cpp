/*
 * Builds the QR-code dialog's controls at fixed 96-dpi design positions, and later places the ones
 * that follow the window's right and bottom edges. setupUi makes the kind and carrier radio groups
 * and a stacked widget that holds the text, phone-book and mail pages in that order. It also makes
 * the update button, a white preview scroll box holding a paint panel, and the size and colour
 * row. arrange places the preview, that row, OK, Cancel and the grip from the client size, so it
 * has to run after setupUi and again on every resize.
 */
#include "objectdialogs/QRCodeSetUi.h"

#include "common/controls/DialogButtons.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStackedWidget>

using namespace ControlMakers;
using ObjectDialogParts::Label;
using ObjectDialogParts::RadioButton;

namespace {

// The radio buttons made inside the frame use the frame's own coordinates, so rbPhoneBook at (10,
// 32) in pnlKind at (8, 8) sits at (18, 40) in design units.
QFrame *Box(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *frame = MakeControl<QFrame>(parent, name, x, y, w, h);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Every button made here is 25 high; only its position and width vary.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *button = DialogButton(parent, name, caption);
    Place(button, x, y, w, 25);
    return button;
}

// A caption and its edit on a content page's row.
QLineEdit *Row(QWidget *page, const char *label, const char *name, const QString &caption, int y, int maxLength)
{
    // The caption takes 58 of the page's 288 width and the edit runs from 60 for 228, so the pair
    // fills the row to 60 + 228 = 288.
    Label(page, label, caption, 0, y, 58);
    return LineEdit(page, name, 60, y, 228, maxLength);
}

} // namespace

void TQRCodeSettingDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QRCodeSettingDialog"));
    dialog->setWindowTitle(QStringLiteral("QRコードの設定"));

    // The kind frame ends at 8 + 132 = 140 and the carrier frame spans 148 to 296, which is the
    // right edge of the content pages (8 + 288).
    pnlKind = Box(dialog, "pnlKind", 8, 8, 132, 80);
    rbText = RadioButton(pnlKind, "rbText", QStringLiteral("文章"), 10, 8, 110);
    rbPhoneBook = RadioButton(pnlKind, "rbPhoneBook", QStringLiteral("電話帳登録"), 10, 32, 110);
    rbMail = RadioButton(pnlKind, "rbMail", QStringLiteral("メール作成"), 10, 56, 110);
    pnlCarrier = Box(dialog, "pnlCarrier", 148, 8, 148, 58);
    rbDocomo = RadioButton(pnlCarrier, "rbDocomo", QStringLiteral("docomo"), 10, 8, 120);
    rbSoftBank = RadioButton(pnlCarrier, "rbSoftBank", QStringLiteral("SoftBank"), 10, 32, 120);
    lblAuNote = Label(dialog, "lblAuNote", QStringLiteral("※auはどちらの仕様にも対応しています"), 8, 94, 288);

    // The page index follows the order of the addWidget calls below: 0 text, 1 phone book, 2 mail.
    pgcContent = MakeControl<QStackedWidget>(dialog, "pgcContent", 8, 120, 288, 276);

    // The pages are made without a parent; addWidget below reparents them into pgcContent, which
    // then owns them.
    tsText = Named(new QWidget, "tsText");
    Label(tsText, "lblText", QStringLiteral("文章："), 0, 0, 80);
    memText = MemoEdit(tsText, "memText", 0, 22, 288, 218);
    btnAddTel = Button(tsText, "btnAddTel", QStringLiteral("「TEL:」を付加"), 0, 248, 140);
    btnAddHttp = Button(tsText, "btnAddHttp", QStringLiteral("「http://」を付加"), 148, 248, 140);

    tsPhoneBook = Named(new QWidget, "tsPhoneBook");
    Label(tsPhoneBook, "lblName", QStringLiteral("名前："), 0, 0, 58);
    nmedtName = NameEdit(tsPhoneBook, "nmedtName", 60, 0, 228, 15, 0, true);
    edtKana = Row(tsPhoneBook, "lblKana", "edtKana", QStringLiteral("カナ："), 26, 30);
    edtTel1 = Row(tsPhoneBook, "lblTel1", "edtTel1", QStringLiteral("TEL："), 52, 13);
    edtTel2 = Row(tsPhoneBook, "lblTel2", "edtTel2", QStringLiteral("TEL："), 78, 13);
    edtMail1 = Row(tsPhoneBook, "lblMail1", "edtMail1", QStringLiteral("E-Mail："), 104, 128);
    edtMail2 = Row(tsPhoneBook, "lblMail2", "edtMail2", QStringLiteral("E-Mail："), 130, 128);
    edtMemo = Row(tsPhoneBook, "lblMemo", "edtMemo", QStringLiteral("メモ："), 156, 200);
    nmedtName->SetAssociate(edtKana);
    cmbSender = MakeControl<QComboBox>(tsPhoneBook, "cmbSender", 0, 198, 176, 22);
    btnGetSender = Button(tsPhoneBook, "btnGetSender", QStringLiteral("差出人から取得"), 182, 197, 106);

    tsMail = Named(new QWidget, "tsMail");
    edtMailTo = Row(tsMail, "lblMailTo", "edtMailTo", QStringLiteral("宛先："), 0, 128);
    edtSubject = Row(tsMail, "lblSubject", "edtSubject", QStringLiteral("件名："), 26, 100);
    Label(tsMail, "lblBody", QStringLiteral("本文："), 0, 52, 58);
    // The body runs from 52 to 240, so it ends level with memText (22 + 218 = 240).
    memBody = MemoEdit(tsMail, "memBody", 60, 52, 228, 188);

    pgcContent->addWidget(tsText);
    pgcContent->addWidget(tsPhoneBook);
    pgcContent->addWidget(tsMail);

    // The button's right edge, 221 + 75 = 296, lines up with the pages, which end at 120 + 276 =
    // 396.
    btnUpdate = Button(dialog, "btnUpdate", QStringLiteral("更新"), 221, 404, 75);

    // Because widgetResizable is off, the paint panel keeps the size it is given and AlignCenter
    // centres it while it is smaller than the viewport. The viewport is painted white so the
    // margin around the panel matches it.
    sbPreview = Named(new TLimitedScrollBox(dialog), "sbPreview");
    sbPreview->setAlignment(Qt::AlignCenter);
    sbPreview->setWidgetResizable(false);
    sbPreview->viewport()->setAutoFillBackground(true);
    QPalette white = sbPreview->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    sbPreview->viewport()->setPalette(white);
    pbPreview = Named(new TPaintPanel, "pbPreview");
    pbPreview->SetColor(Qt::white);
    pbPreview->SetBevelOuter(bvNone);
    sbPreview->setWidget(pbPreview);

    // The size and colour controls are made at the origin; arrange gives them their real places.
    lblSize = Label(dialog, "lblSize", QStringLiteral("サイズ："), 0, 0, 50);
    udSize = MakeControl<TUpDownEdit>(dialog, "udSize", 0, 0, 48, 22);
    // The range 1 to 5 fits the single digit the edit allows.
    udSize->setRange(1, 5);
    udSize->setStepMode(TUpDownEdit::StepMode::Clamp);
    udSize->setTypedClamp(true);
    udSize->setMaxDigits(1);
    lblColor = Label(dialog, "lblColor", QStringLiteral("色："), 0, 0, 30);
    ObjectDialogParts::ColourRow(dialog, "pnlColor", "btnColor", 0, 0, pnlColor, btnColor);

    btnOK = DialogButton(dialog, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = DialogButton(dialog, "btnCancel", QStringLiteral("キャンセル"));
    grpSize = Named(new QSizeGrip(dialog), "grpSize");

    // The tab order includes the controls of all three pages, although only one page is visible at
    // a time.
    ObjectDialogParts::TabOrder({rbText,     rbPhoneBook, rbMail,       rbDocomo,  rbSoftBank, memText,  btnAddTel,
                                 btnAddHttp, nmedtName,   edtKana,      edtTel1,   edtTel2,    edtMail1, edtMail2,
                                 edtMemo,    cmbSender,   btnGetSender, edtMailTo, edtSubject, memBody,  btnUpdate,
                                 udSize,     btnColor,    btnOK,        btnCancel});
}

void TQRCodeSettingDialogUi::arrange(QSize client)
{
    // ScaleDpi with false turns the client size back into design units, so the positions below are
    // in the same units as setupUi. At the designed 640 x 480, the preview is 328 x 396, row is
    // 412, and OK and Cancel sit at 447 and end at 472.
    const int w = ScaleDpi(client.width(), false);
    const int h = ScaleDpi(client.height(), false);
    Place(sbPreview, 304, 8, w - 312, h - 84);
    const int row = h - 68;
    Place(lblSize, 304, row, 50, 17);
    Place(udSize, 356, row - 2, 48, 22);
    Place(lblColor, 416, row, 30, 17);
    Place(pnlColor, 448, row - 2, 40, 22);
    Place(btnColor, 492, row - 2, 28, 22);
    Place(btnOK, w - 178, h - 33, 75, 25);
    Place(btnCancel, w - 95, h - 33, 75, 25);
    // The grip uses the raw client size rather than design units because it has to sit flush in
    // the bottom-right corner at its own hinted size.
    const QSize grip = grpSize->sizeHint();
    grpSize->setGeometry(client.width() - grip.width(), client.height() - grip.height(), grip.width(), grip.height());
}
