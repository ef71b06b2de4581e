// The customer card's reservation page: the entry fields, their input-list and copy buttons, and
// the three entry buttons.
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

QTimeEdit *timePicker(QWidget *parent, const char *name, int x, int y)
{
    auto *t = make<QTimeEdit>(parent, name, x, y, 64, 21);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

TUpDownEdit *upDown(QWidget *parent, const char *name, const char *editName, int x, int y)
{
    auto *u = make<TUpDownEdit>(parent, name, x, y, 56, 21);
    u->edit()->setObjectName(QString::fromLatin1(editName));
    u->setMaxDigits(3);
    return u;
}

QComboBox *listCombo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items)
{
    auto *c = make<QComboBox>(parent, name, x, y, w, 21);
    c->addItems(items);
    return c;
}

QPushButton *textButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *b = make<QPushButton>(parent, name, x, y, w, 25);
    b->setText(caption);
    return b;
}

} // namespace

void Ui_MeiboView::setupRsvUi(QWidget *page)
{
    QWidget *p = page;
    label(p, QStringLiteral("受付日時"), 8, 8);
    dtpAcceptDate = datePicker(p, "dtpAcceptDate", 72, 8);
    dtpAcceptTime = timePicker(p, "dtpAcceptTime", 186, 8);
    label(p, QStringLiteral("予約日時"), 8, 34);
    dtpRsvDate = datePicker(p, "dtpRsvDate", 72, 34);
    dtpRsvTime = timePicker(p, "dtpRsvTime", 186, 34);
    chkBeforeCheck = make<QCheckBox>(p, "chkBeforeCheck", 266, 34, 130, 20);
    chkBeforeCheck->setText(QStringLiteral("前日に確認する"));
    label(p, QStringLiteral("利用内容"), 8, 60);
    cbxUseType =
        listCombo(p, "cbxUseType", 72, 60, 150, {QStringLiteral("来店"), QStringLiteral("出前・ケータリング")});
    label(p, QStringLiteral("利用目的"), 8, 86);
    cbxPurpose = inputCombo(p, "cbxPurpose", 72, 86, 250, 30);
    bbtnPurpose = glyphButton(p, "bbtnPurpose", "LISTEDIT", QStringLiteral("利用目的の編集"), 324, 86, 5);
    label(p, QStringLiteral("人数"), 8, 112);
    udPersons = upDown(p, "udPersons", "edtPersons", 72, 112);
    label(p, QStringLiteral("上座数"), 140, 112, 44);
    udBetterSeat = upDown(p, "udBetterSeat", "edtBetterSeat", 186, 112);
    label(p, QStringLiteral("下座数"), 254, 112, 44);
    udWorseSeat = upDown(p, "udWorseSeat", "edtWorseSeat", 300, 112);
    label(p, QStringLiteral("料理メニュー"), 8, 138);
    cbxMenu = inputCombo(p, "cbxMenu", 72, 138, 300, 50);
    bbtnMenu = glyphButton(p, "bbtnMenu", "LISTEDIT", QStringLiteral("料理メニューの設定"), 374, 138);
    label(p, QStringLiteral("料金"), 8, 164);
    edtPrice = make<TNumEdit>(p, "edtPrice", 72, 164, 100, 21);
    edtPrice->SetAlignment(taRightJustify);
    edtPrice->setAttribute(Qt::WA_InputMethodEnabled, false);
    label(p, QStringLiteral("会計金額"), 190, 164);
    edtMoney = make<QLineEdit>(p, "edtMoney", 254, 164, 120, 21);
    edtMoney->setReadOnly(true);
    edtMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMoney->setFocusPolicy(Qt::ClickFocus);
    label(p, QStringLiteral("支払方法"), 8, 190);
    cbxPayment = listCombo(p, "cbxPayment", 72, 190, 100,
                           {QStringLiteral("現金"), QStringLiteral("カード"), QStringLiteral("振込")});
    label(p, QStringLiteral("予約名称"), 8, 216);
    edtRsvName = edit(p, "edtRsvName", 72, 216, 360, 50);
    label(p, QStringLiteral("幹事"), 8, 242);
    nmedtManager = nameEdit(p, "nmedtManager", 72, 242, 160, 15, 13, true);
    label(p, QStringLiteral("連絡先"), 8, 268);
    cbxContact = inputCombo(p, "cbxContact", 72, 268, 150, 13);
    lblRsvMemo1 = make<QLabel>(p, "lblRsvMemo1", 8, 297, 64, 16);
    cbxRsvMemo1 = inputCombo(p, "cbxRsvMemo1", 72, 294, 450, 100);
    bbtnRsvMemo1 = glyphButton(p, "bbtnRsvMemo1", "LISTEDIT", QString(), 524, 294, 6);
    lblRsvMemo2 = make<QLabel>(p, "lblRsvMemo2", 8, 323, 64, 16);
    cbxRsvMemo2 = inputCombo(p, "cbxRsvMemo2", 72, 320, 450, 100);
    bbtnRsvMemo2 = glyphButton(p, "bbtnRsvMemo2", "LISTEDIT", QString(), 524, 320, 7);
    label(p, QStringLiteral("備考"), 8, 346);
    mmoRsvNote = memo(p, "mmoRsvNote", 72, 346, 474, 52);
    label(p, QStringLiteral("予約担当"), 8, 404);
    nmedtRsvPIC = nameEdit(p, "nmedtRsvPIC", 72, 404, 160, 15, 14, true);
    label(p, QStringLiteral("接客担当"), 8, 430);
    nmedtSvcPIC = nameEdit(p, "nmedtSvcPIC", 72, 430, 160, 15, 15, true);

    btnAddRsv = textButton(p, "btnAddRsv", QStringLiteral("予約登録"), 72, 462, 90);
    btnUpdateRsv = textButton(p, "btnUpdateRsv", QStringLiteral("予約変更"), 168, 462, 90);
    btnCancelRsv = textButton(p, "btnCancelRsv", QStringLiteral("キャンセル"), 264, 462, 90);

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
    for (size_t item = 0; item < bbtnCopy.size(); ++item) {
        QPushButton *b = make<QPushButton>(p, copies[item].name, CopyX, copies[item].y, 24, 21);
        b->setText(QStringLiteral("<<"));
        b->setProperty("tag", static_cast<int>(item));
        bbtnCopy[item] = b;
    }
    bbtnCopyAll = make<QPushButton>(p, "bbtnCopyAll", 424, 462, 160, 25);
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
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
