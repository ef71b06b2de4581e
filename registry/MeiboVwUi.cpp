/*
 * Builds the customer card's widgets on a given form: a call header, a tab widget with a main
 * page, a sub page and a hidden reservation page, a reservation history panel and a bottom button
 * row. Every control is created at fixed 96-dpi coordinates through the CardUi helpers and stored
 * in a Ui_MeiboView field, so setupUi must run before any field is read. Buttons that share a kind
 * of action carry a "tag" property that tells them apart. The tab order is chained at the very
 * end, once every widget it names exists.
 */
#include "registry/MeiboVwUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/TntNMDEdit.h"
#include "common/ui/AppSub.h"
#include "registry/CardUiParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace CardUi {

// Makes a 22×21 icon-only button whose image is the glyph resource of that name; glyph "TELSCH",
// for example, loads ":/glyphs/TELSCH.xpm". Tags are numbered within a group of like buttons, not
// across the form: the search buttons on the main page use 0 to 4, the list-edit buttons start
// again at 0 to 4, and the mail buttons use 0 and 1.
QPushButton *GlyphButton(QWidget *parent, const char *name, const char *glyph, const QString &hint, int x, int y,
                         int tag)
{
    auto *b = MakeControl<QPushButton>(parent, name, x, y, 22, 21);
    b->setIcon(QIcon(QStringLiteral(":/glyphs/%1.xpm").arg(QLatin1String(glyph))));
    b->setToolTip(hint);
    // Tab focus only: clicking the button does not take keyboard focus from the field being
    // edited.
    b->setFocusPolicy(Qt::TabFocus);
    b->setProperty("tag", tag);
    return b;
}

} // namespace CardUi

void Ui_MeiboView::setupUi(QWidget *form)
{
    using namespace CardUi;
    // Child widgets inherit this font unless they set their own.
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The size is fixed because every control below is placed at absolute coordinates.
    form->setFixedSize(ScaleDpi(MeiboViewWidth), ScaleDpi(MeiboViewHeight));

    // Call header.
    CaptionLabel(form, QStringLiteral("着信日時"), 8, 8, 56);
    // Read-only, like the received number beside it: these show the incoming call rather than take
    // input.
    edtRecvDateTime = LineEdit(form, "edtRecvDateTime", 64, 8, 208, 64);
    edtRecvDateTime->setReadOnly(true);
    CaptionLabel(form, QStringLiteral("着信番号"), 276, 8, 56);
    edtRecvTel = LineEdit(form, "edtRecvTel", 332, 8, 110, 64);
    edtRecvTel->setReadOnly(true);
    cbxRecvTel = MakeControl<QComboBox>(form, "cbxRecvTel", 446, 8, 162, 21);
    chkViewNewData = MakeControl<QCheckBox>(form, "chkViewNewData", 64, 34, 320, 20);
    chkViewNewData->setText(QStringLiteral("新しく着信した情報を　優先して表示する"));

    // The tab widget starts at y 60, below the two header rows at 8 and 34.
    pgctlMeibo = MakeControl<QTabWidget>(form, "pgctlMeibo", 8, 60, 600, 522);
    tabstMain = new QWidget;
    tabstMain->setObjectName(QStringLiteral("tabstMain"));
    tabstSub = new QWidget;
    tabstSub->setObjectName(QStringLiteral("tabstSub"));
    tabstReserve = new QWidget;
    tabstReserve->setObjectName(QStringLiteral("tabstReserve"));
    pgctlMeibo->addTab(tabstMain, QStringLiteral("メイン (F5)"));
    pgctlMeibo->addTab(tabstSub, QStringLiteral("サブ (F6)"));
    pgctlMeibo->addTab(tabstReserve, QStringLiteral("予約 (F7)"));
    // Index 2 is the reservation page added just above. It starts hidden, but setupRsvUi still
    // builds its controls, so its fields exist while the page is hidden.
    pgctlMeibo->setTabVisible(2, false);
    setupRsvUi(tabstReserve);

    // Page メイン.
    QWidget *m = tabstMain;
    CaptionLabel(m, QStringLiteral("電話番号１"), 8, 8);
    edtTel1 = LineEdit(m, "edtTel1", 72, 8, 104, 13);
    bbtnTelSch1 = GlyphButton(m, "bbtnTelSch1", "TELSCH", QStringLiteral("電話番号検索"), 178, 8, 0);
    CaptionLabel(m, QStringLiteral("電話番号２"), 216, 8);
    edtTel2 = LineEdit(m, "edtTel2", 280, 8, 104, 13);
    bbtnTelSch2 = GlyphButton(m, "bbtnTelSch2", "TELSCH", QStringLiteral("電話番号検索"), 386, 8, 1);
    bbtnDial = MakeControl<QPushButton>(m, "bbtnDial", 430, 7, 72, 23);
    bbtnDial->setIcon(QIcon(QStringLiteral(":/glyphs/DIAL.xpm")));
    bbtnDial->setText(QStringLiteral("発信"));
    bbtnDial->setToolTip(QStringLiteral("発信"));
    CaptionLabel(m, QStringLiteral("電話番号３"), 8, 34);
    edtTel3 = LineEdit(m, "edtTel3", 72, 34, 104, 13);
    bbtnTelSch3 = GlyphButton(m, "bbtnTelSch3", "TELSCH", QStringLiteral("電話番号検索"), 178, 34, 2);
    CaptionLabel(m, QStringLiteral("FAX番号"), 216, 34);
    edtFax = LineEdit(m, "edtFax", 280, 34, 104, 13);

    CaptionLabel(m, QStringLiteral("〒"), 8, 60);
    edtPos = LineEdit(m, "edtPos", 72, 60, 72, 8);
    // The three phone edits and the fax edit get the dialable-characters hint; the postal code
    // gets a Latin-digits hint instead.
    for (QLineEdit *tel : {edtTel1, edtTel2, edtTel3, edtFax})
        SetDirectInput(tel, true, Qt::ImhDialableCharactersOnly);
    SetDirectInput(edtPos, true, Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    bbtnPosSch = GlyphButton(m, "bbtnPosSch", "POSSCH", QStringLiteral("郵便番号検索"), 146, 60, 3);
    CaptionLabel(m, QStringLiteral("都道府県"), 178, 60, 56);
    edtTdfkn = LineEdit(m, "edtTdfkn", 234, 60, 72, 8);
    bbtnAdrsSch = GlyphButton(m, "bbtnAdrsSch", "ADRSSCH", QStringLiteral("住所検索"), 308, 60, 4);
    bbtnMap = MakeControl<QPushButton>(m, "bbtnMap", 340, 59, 72, 23);
    bbtnMap->setIcon(QIcon(QStringLiteral(":/glyphs/MAP.xpm")));
    bbtnMap->setText(QStringLiteral("地図"));
    lblJisCode = MakeControl<QLabel>(m, "lblJisCode", 420, 63, 60, 16);
    lblJisCode->setVisible(false);
    CaptionLabel(m, QStringLiteral("住所１"), 8, 86);
    edtAdrs1 = LineEdit(m, "edtAdrs1", 72, 86, 240, 32);
    CaptionLabel(m, QStringLiteral("住所２"), 8, 112);
    edtAdrs2 = LineEdit(m, "edtAdrs2", 72, 112, 512, 152);
    CaptionLabel(m, QStringLiteral("住所メモ"), 8, 138);
    edtAdrsMemo = LineEdit(m, "edtAdrsMemo", 72, 138, 360, 50);
    CaptionLabel(m, QStringLiteral("フリー住所1"), 8, 164);
    mmoFreeAdrs1 = MemoEdit(m, "mmoFreeAdrs1", 72, 164, 216, 44);
    CaptionLabel(m, QStringLiteral("フリー住所2"), 296, 164);
    mmoFreeAdrs2 = MemoEdit(m, "mmoFreeAdrs2", 360, 164, 224, 44);

    CaptionLabel(m, QStringLiteral("顧客区分"), 8, 214);
    cbxCustomer = MakeControl<QComboBox>(m, "cbxCustomer", 72, 214, 80, 21);
    CaptionLabel(m, QStringLiteral("ランク"), 170, 214, 40);
    cbxRank = InputCombo(m, "cbxRank", 212, 214, 100, 10);
    bbtnRank = GlyphButton(m, "bbtnRank", "LISTEDIT", QStringLiteral("ランクの編集"), 314, 214, 0);
    CaptionLabel(m, QStringLiteral("会社名"), 8, 240);
    edtCorpKanji = LineEdit(m, "edtCorpKanji", 72, 240, 360, 112);
    CaptionLabel(m, QStringLiteral("会社名カナ"), 8, 266);
    edtCorpKana = LineEdit(m, "edtCorpKana", 72, 266, 360, 80);
    CaptionLabel(m, QStringLiteral("部署"), 8, 292);
    cbxDptmnt = InputCombo(m, "cbxDptmnt", 72, 292, 200, 100);
    bbtnDptmnt = GlyphButton(m, "bbtnDptmnt", "LISTEDIT", QStringLiteral("部署の編集"), 274, 292, 1);
    CaptionLabel(m, QStringLiteral("役職"), 306, 292, 40);
    cbxPost = InputCombo(m, "cbxPost", 346, 292, 150, 50);
    bbtnPost = GlyphButton(m, "bbtnPost", "LISTEDIT", QStringLiteral("役職の編集"), 498, 292, 2);
    CaptionLabel(m, QStringLiteral("名前"), 8, 318);
    nmedtNameKanji = NameEdit(m, "nmedtNameKanji", 72, 318, 160, 15, 1, true);
    CaptionLabel(m, QStringLiteral("名前カナ"), 250, 318, 60);
    nmedtNameKana = NameEdit(m, "nmedtNameKana", 310, 318, 160, 25, 2, false);
    // Pairs the kanji name edit with its kana edit; each family row on the sub page is paired the
    // same way.
    nmedtNameKanji->SetAssociate(nmedtNameKana);
    CaptionLabel(m, QStringLiteral("生年月日"), 8, 344);
    chkBirth = MakeControl<QCheckBox>(m, "chkBirth", 72, 344, 18, 20);
    dtpBirth = DatePicker(m, "dtpBirth", 92, 344);
    CaptionLabel(m, QStringLiteral("利用回数"), 220, 344, 60);
    udUseCount = MakeControl<QSpinBox>(m, "udUseCount", 280, 344, 72, 21);
    udUseCount->setRange(0, 10000);
    // Exposes the spin box's own QLineEdit child as edtUseCount so its text can be reached
    // directly. The five-character limit fits the largest value, 10000.
    edtUseCount = udUseCount->findChild<QLineEdit *>();
    edtUseCount->setObjectName(QStringLiteral("edtUseCount"));
    edtUseCount->setMaxLength(5);
    SetDirectInput(udUseCount);
    CaptionLabel(m, QStringLiteral("登録日付"), 370, 344, 60);
    edtAddDate = LineEdit(m, "edtAddDate", 430, 344, 120, 20);
    // The registration date is display-only and is left out of the tab chain below.
    edtAddDate->setReadOnly(true);
    CaptionLabel(m, QStringLiteral("トラブル"), 8, 370);
    mmoTrouble = MemoEdit(m, "mmoTrouble", 72, 370, 512, 40);
    lblCsmMemo1 = MakeControl<QLabel>(m, "lblCsmMemo1", 8, 419, 64, 16);
    cbxCsmMemo1 = InputCombo(m, "cbxCsmMemo1", 72, 416, 200, 100);
    bbtnCsmMemo1 = GlyphButton(m, "bbtnCsmMemo1", "LISTEDIT", QString(), 274, 416, 3);
    lblCsmMemo2 = MakeControl<QLabel>(m, "lblCsmMemo2", 306, 419, 64, 16);
    cbxCsmMemo2 = InputCombo(m, "cbxCsmMemo2", 370, 416, 190, 100);
    bbtnCsmMemo2 = GlyphButton(m, "bbtnCsmMemo2", "LISTEDIT", QString(), 562, 416, 4);
    CaptionLabel(m, QStringLiteral("備考"), 8, 442);
    mmoCsmNote = MemoEdit(m, "mmoCsmNote", 72, 442, 512, 44);

    // Page サブ.
    QWidget *s = tabstSub;
    CaptionLabel(s, QStringLiteral("E-Mail1"), 8, 8);
    edtEMail1 = LineEdit(s, "edtEMail1", 72, 8, 360, 64);
    bbtnEMail1 = GlyphButton(s, "bbtnEMail1", "MAIL", QStringLiteral("メーラー起動"), 434, 8, 0);
    CaptionLabel(s, QStringLiteral("E-Mail2"), 8, 34);
    edtEMail2 = LineEdit(s, "edtEMail2", 72, 34, 360, 64);
    bbtnEMail2 = GlyphButton(s, "bbtnEMail2", "MAIL", QStringLiteral("メーラー起動"), 434, 34, 1);
    for (QLineEdit *mail : {edtEMail1, edtEMail2})
        SetDirectInput(mail, true, Qt::ImhEmailCharactersOnly);
    CaptionLabel(s, QStringLiteral("名前"), 72, 70);
    CaptionLabel(s, QStringLiteral("名前カナ"), 240, 70);
    CaptionLabel(s, QStringLiteral("生年月日"), 408, 70);
    // Five family rows 26 pixels apart: row n sits at y = 92 + 26·(n − 1), so row 1 is at 92 and
    // row 5 at 196, clear of the joint-owner row at 232. The arrays are indexed by the family
    // number n, from 1 to 5.
    for (int n = 1; n <= 5; ++n) {
        const int y = 92 + 26 * (n - 1);
        CaptionLabel(s, QStringLiteral("家族%1").arg(n), 8, y);
        // The seventh argument continues the numbering of the main page's name edits (1 and 2).
        // Family n gets 2n + 1 and 2n + 2, so row 1 gets 3 and 4 and row 5 gets 11 and 12, and no
        // value repeats.
        nmedtFamilyKanji[n] = NameEdit(s, Numbered("nmedtFamilyKanji", n), 72, y, 160, 15, 2 * n + 1, true);
        nmedtFamilyKana[n] = NameEdit(s, Numbered("nmedtFamilyKana", n), 240, y, 160, 25, 2 * n + 2, false);
        nmedtFamilyKanji[n]->SetAssociate(nmedtFamilyKana[n]);
        chkFamilyBirth[n] = MakeControl<QCheckBox>(s, Numbered("chkFamilyBirth", n), 408, y, 18, 20);
        dtpFamilyBirth[n] = DatePicker(s, Numbered("dtpFamilyBirth", n), 428, y);
    }
    CaptionLabel(s, QStringLiteral("連名主の変更"), 8, 232, 80);
    cbxJointOwner = MakeControl<QComboBox>(s, "cbxJointOwner", 90, 232, 160, 21);
    CaptionLabel(s, QStringLiteral("連名印刷対象"), 8, 264, 80);
    const QStringList printCaptions = {QStringLiteral("本"), QStringLiteral("１"), QStringLiteral("２"),
                                       QStringLiteral("３"), QStringLiteral("４"), QStringLiteral("５")};
    // Six checkable buttons, each 42 wide and placed 44 apart, so x runs from 90 to 310. Button 0
    // is the customer and takes the name suffix M; buttons 1 to 5 follow the family rows. The tag
    // equals the array index, so a button can be mapped back to its slot.
    for (int n = 0; n <= 5; ++n) {
        const QByteArray name = n == 0 ? QByteArray("sbtnJointPrintM") : Numbered("sbtnJointPrint", n);
        auto *b = MakeControl<QToolButton>(s, name, 90 + 44 * n, 262, 42, 24);
        b->setText(printCaptions[n]);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setProperty("tag", n);
        sbtnJointPrint[static_cast<size_t>(n)] = b;
    }

    setupRsvHisPanel(form);

    // Bottom panel.
    pnlBottom = MakeControl<QFrame>(form, "pnlBottom", 0, 588, MeiboViewWidth, 44);
    bbtnLock = MakeControl<QPushButton>(pnlBottom, "bbtnLock", 8, 10, 96, 25);
    btnAdd = MakeControl<QPushButton>(pnlBottom, "btnAdd", 600, 10, 90, 25);
    btnAdd->setText(QStringLiteral("名簿登録"));
    // Tags 0 and 1 tell the add and update buttons apart; the delete and close buttons get no tag.
    btnAdd->setProperty("tag", 0);
    btnUpdate = MakeControl<QPushButton>(pnlBottom, "btnUpdate", 696, 10, 90, 25);
    btnUpdate->setText(QStringLiteral("名簿変更"));
    btnUpdate->setProperty("tag", 1);
    btnDelete = MakeControl<QPushButton>(pnlBottom, "btnDelete", 792, 10, 90, 25);
    btnDelete->setText(QStringLiteral("名簿削除"));
    btnClose = MakeControl<QPushButton>(pnlBottom, "btnClose", 896, 10, 90, 25);
    btnClose->setText(QStringLiteral("閉じる"));

    // Tab order: header, the pages' fields top to bottom, then the buttons.
    QWidget *order[] = {
        edtTel1,      bbtnTelSch1,  edtTel2,      bbtnTelSch2,    bbtnDial,      edtTel3,      bbtnTelSch3, edtFax,
        edtPos,       bbtnPosSch,   edtTdfkn,     bbtnAdrsSch,    bbtnMap,       edtAdrs1,     edtAdrs2,    edtAdrsMemo,
        mmoFreeAdrs1, mmoFreeAdrs2, cbxCustomer,  cbxRank,        bbtnRank,      edtCorpKanji, edtCorpKana, cbxDptmnt,
        bbtnDptmnt,   cbxPost,      bbtnPost,     nmedtNameKanji, nmedtNameKana, chkBirth,     dtpBirth,    udUseCount,
        mmoTrouble,   cbxCsmMemo1,  bbtnCsmMemo1, cbxCsmMemo2,    bbtnCsmMemo2,  mmoCsmNote};
    // Links each widget to the next one in the list, so the 38 entries give 37 links. The
    // read-only registration date and the hidden label are not in the list, and the spin box takes
    // part as udUseCount rather than as its inner edit.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The sub page has a separate chain: the mail pairs, then each family row from left to right,
    // then the joint-owner combo and the six print buttons.
    QWidget::setTabOrder(edtEMail1, bbtnEMail1);
    QWidget::setTabOrder(bbtnEMail1, edtEMail2);
    QWidget::setTabOrder(edtEMail2, bbtnEMail2);
    QWidget *previous = bbtnEMail2;
    for (int n = 1; n <= 5; ++n) {
        for (QWidget *w : {static_cast<QWidget *>(nmedtFamilyKanji[n]), static_cast<QWidget *>(nmedtFamilyKana[n]),
                           static_cast<QWidget *>(chkFamilyBirth[n]), static_cast<QWidget *>(dtpFamilyBirth[n])}) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    QWidget::setTabOrder(previous, cbxJointOwner);
    previous = cbxJointOwner;
    // Walks the array in index order, so the customer's button comes before family buttons 1 to 5.
    for (QToolButton *b : sbtnJointPrint) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}
