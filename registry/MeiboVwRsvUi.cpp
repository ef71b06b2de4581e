// The customer card's reservation page: the entry fields, their input-list and copy buttons, and
// the three entry buttons.
#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "registry/CardUiParts.h"
#include "registry/MeiboVwUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

using namespace CardUi;

constexpr int CopyX = 560; // the column of copy buttons at the page's right edge

// A time field showing hours and minutes only, placed to the right of the date picker on the same
// row.
QTimeEdit *TimePicker(QWidget *parent, const char *name, int x, int y)
{
    auto *t = MakeControl<QTimeEdit>(parent, name, x, y, 64, 21);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

// A combo of fixed choices, added in the given order.
QComboBox *ListCombo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items)
{
    auto *c = MakeControl<QComboBox>(parent, name, x, y, w, 21);
    c->addItems(items);
    return c;
}

// Entry buttons are 25 high, taller than the 21 of the fields.
QPushButton *TextButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *b = MakeControl<QPushButton>(parent, name, x, y, w, 25);
    b->setText(caption);
    return b;
}

} // namespace

// Lays out the reservation page with captions at x 8, fields from x 72, input-list buttons right
// after their field, and the copy buttons in one column at CopyX.
void Ui_MeiboView::setupRsvUi(QWidget *page)
{
    QWidget *p = page;
    // Rows run 26 apart from y 8. The note memo is 52 high, so the two staff rows after it resume
    // at 404 and 430.
    CaptionLabel(p, QStringLiteral("受付日時"), 8, 8);
    dtpAcceptDate = DatePicker(p, "dtpAcceptDate", 72, 8);
    dtpAcceptTime = TimePicker(p, "dtpAcceptTime", 186, 8);
    CaptionLabel(p, QStringLiteral("予約日時"), 8, 34);
    dtpRsvDate = DatePicker(p, "dtpRsvDate", 72, 34);
    dtpRsvTime = TimePicker(p, "dtpRsvTime", 186, 34);
    // The check box shares the reservation time's row.
    chkBeforeCheck = MakeControl<QCheckBox>(p, "chkBeforeCheck", 266, 34, 130, 20);
    chkBeforeCheck->setText(QStringLiteral("前日に確認する"));
    CaptionLabel(p, QStringLiteral("利用内容"), 8, 60);
    cbxUseType =
        ListCombo(p, "cbxUseType", 72, 60, 150, {QStringLiteral("来店"), QStringLiteral("出前・ケータリング")});
    CaptionLabel(p, QStringLiteral("利用目的"), 8, 86);
    cbxPurpose = InputCombo(p, "cbxPurpose", 72, 86, 250, 30);
    // The purpose, memo 1 and memo 2 list buttons are the ones the card's tools find by object
    // name for list numbers 5, 6 and 7.
    bbtnPurpose = GlyphButton(p, "bbtnPurpose", "LISTEDIT", QStringLiteral("利用目的の編集"), 324, 86, 5);
    CaptionLabel(p, QStringLiteral("人数"), 8, 112);
    udPersons = UpDownControl(p, "udPersons", "edtPersons", 72, 112);
    CaptionLabel(p, QStringLiteral("上座数"), 140, 112, 44);
    udBetterSeat = UpDownControl(p, "udBetterSeat", "edtBetterSeat", 186, 112);
    CaptionLabel(p, QStringLiteral("下座数"), 254, 112, 44);
    udWorseSeat = UpDownControl(p, "udWorseSeat", "edtWorseSeat", 300, 112);
    // The longest caption starts a little early so that its combo lines up with the others.
    CaptionLabel(p, QStringLiteral("料理メニュー"), 3, 138, 66);
    cbxMenu = InputCombo(p, "cbxMenu", 72, 138, 300, 50);
    bbtnMenu = GlyphButton(p, "bbtnMenu", "LISTEDIT", QStringLiteral("料理メニューの設定"), 374, 138);
    CaptionLabel(p, QStringLiteral("料金"), 8, 164);
    edtPrice = MakeControl<TNumEdit>(p, "edtPrice", 72, 164, 100, 21);
    edtPrice->SetAlignment(taRightJustify);
    SetDirectInput(edtPrice);
    CaptionLabel(p, QStringLiteral("会計金額"), 190, 164);
    // The amount is read-only and takes focus only by click, so Tab passes over it; it is also
    // left out of the Tab chain below.
    edtMoney = MakeControl<QLineEdit>(p, "edtMoney", 254, 164, 120, 21);
    edtMoney->setReadOnly(true);
    edtMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMoney->setFocusPolicy(Qt::ClickFocus);
    CaptionLabel(p, QStringLiteral("支払方法"), 8, 190);
    cbxPayment = ListCombo(p, "cbxPayment", 72, 190, 100,
                           {QStringLiteral("現金"), QStringLiteral("カード"), QStringLiteral("振込")});
    CaptionLabel(p, QStringLiteral("予約名称"), 8, 216);
    edtRsvName = LineEdit(p, "edtRsvName", 72, 216, 360, 50);
    CaptionLabel(p, QStringLiteral("幹事"), 8, 242);
    nmedtManager = NameEdit(p, "nmedtManager", 72, 242, 160, 15, 13, true);
    CaptionLabel(p, QStringLiteral("連絡先"), 8, 268);
    cbxContact = InputCombo(p, "cbxContact", 72, 268, 150, 13);
    // The contact combo is given the dialable-characters input hint.
    SetDirectInput(cbxContact, true, Qt::ImhDialableCharactersOnly);
    // The memo captions are created without text.
    lblRsvMemo1 = MakeControl<QLabel>(p, "lblRsvMemo1", 8, 297, 64, 16);
    cbxRsvMemo1 = InputCombo(p, "cbxRsvMemo1", 72, 294, 450, 100);
    bbtnRsvMemo1 = GlyphButton(p, "bbtnRsvMemo1", "LISTEDIT", QString(), 524, 294, 6);
    lblRsvMemo2 = MakeControl<QLabel>(p, "lblRsvMemo2", 8, 323, 64, 16);
    cbxRsvMemo2 = InputCombo(p, "cbxRsvMemo2", 72, 320, 450, 100);
    bbtnRsvMemo2 = GlyphButton(p, "bbtnRsvMemo2", "LISTEDIT", QString(), 524, 320, 7);
    CaptionLabel(p, QStringLiteral("備考"), 8, 346);
    mmoRsvNote = MemoEdit(p, "mmoRsvNote", 72, 346, 474, 52);
    CaptionLabel(p, QStringLiteral("予約担当"), 8, 404);
    nmedtRsvPIC = NameEdit(p, "nmedtRsvPIC", 72, 404, 160, 15, 14, true);
    CaptionLabel(p, QStringLiteral("接客担当"), 8, 430);
    nmedtSvcPIC = NameEdit(p, "nmedtSvcPIC", 72, 430, 160, 15, 15, true);

    // The three entry buttons sit side by side, 96 apart, on the row below the last staff field.
    btnAddRsv = TextButton(p, "btnAddRsv", QStringLiteral("予約登録"), 72, 462, 90);
    btnUpdateRsv = TextButton(p, "btnUpdateRsv", QStringLiteral("予約変更"), 168, 462, 90);
    btnCancelRsv = TextButton(p, "btnCancelRsv", QStringLiteral("キャンセル"), 264, 462, 90);

    // Copy buttons beside the fields they fill; the card sets their hints.
    const struct
    {
        const char *name;
        int y;
    } copies[] = {
        {"bbtnCopyAcceptDateTime", 8}, {"bbtnCopyRsvDateTime", 34}, {"bbtnCopyUseType", 60},
        {"bbtnCopyPurpose", 86},       {"bbtnCopyPersons", 112},    {"bbtnCopyMenu", 138},
        {"bbtnCopyPayment", 190},      {"bbtnCopyRsvName", 216},    {"bbtnCopyManager", 242},
        {"bbtnCopyContact", 268},      {"bbtnCopyRsvMemo1", 294},   {"bbtnCopyRsvMemo2", 320},
        {"bbtnCopyRsvNote", 346},      {"bbtnCopyRsvPIC", 404},     {"bbtnCopySvcPIC", 430},
    };
    // Item i takes row i of the table above, at the y of the field it fills: item 4 is
    // bbtnCopyPersons at y 112, one button for the three counts, and price and amount have none.
    // The loop runs over bbtnCopy, so bbtnCopy must not be longer than the table.
    for (size_t item = 0; item < bbtnCopy.size(); ++item) {
        QPushButton *b = MakeControl<QPushButton>(p, copies[item].name, CopyX, copies[item].y, 24, 21);
        b->setText(QStringLiteral("<<"));
        // The item number is stored in the button's tag property, so a shared handler can tell
        // which item to copy.
        b->setProperty("tag", static_cast<int>(item));
        bbtnCopy[item] = b;
    }
    // Copy-all sits on the entry-button row, to the right.
    bbtnCopyAll = MakeControl<QPushButton>(p, "bbtnCopyAll", 424, 462, 160, 25);
    bbtnCopyAll->setText(QStringLiteral("すべての項目をコピー"));

    // Tab order: each field, its input-list button, its copy button; then the entry buttons.
    QWidget *order[] = {dtpAcceptDate, dtpAcceptTime, bbtnCopy[0],  dtpRsvDate,   dtpRsvTime,  chkBeforeCheck,
                        bbtnCopy[1],   cbxUseType,    bbtnCopy[2],  cbxPurpose,   bbtnPurpose, bbtnCopy[3],
                        udPersons,     udBetterSeat,  udWorseSeat,  bbtnCopy[4],  cbxMenu,     bbtnMenu,
                        bbtnCopy[5],   edtPrice,      cbxPayment,   bbtnCopy[6],  edtRsvName,  bbtnCopy[7],
                        nmedtManager,  bbtnCopy[8],   cbxContact,   bbtnCopy[9],  cbxRsvMemo1, bbtnRsvMemo1,
                        bbtnCopy[10],  cbxRsvMemo2,   bbtnRsvMemo2, bbtnCopy[11], mmoRsvNote,  bbtnCopy[12],
                        nmedtRsvPIC,   bbtnCopy[13],  nmedtSvcPIC,  bbtnCopy[14], btnAddRsv,   btnUpdateRsv,
                        btnCancelRsv,  bbtnCopyAll};
    // Each pair of neighbours is linked in turn, so the array order is the Tab order.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
