/*
 * Builds the search dialog's widgets and layout into the TMeiboSearchUi pointers. The helpers in
 * the anonymous namespace create named controls with a fixed width scaled by ScaleDpi. setupUi
 * creates every field of the condition group, the AND/OR option group and the three buttons,
 * places label and field pairs as rows of a grid, and finally chains the tab order. setupUi
 * connects no signals and fills no year or menu lists, and every ui pointer is unset until it has
 * run.
 */
#include "registry/MeiboSch.h"

#include "common/controls/DirectInput.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ControlMakers;

namespace {

// maxLength counts characters. When digits is set, the edit also gets SetDirectInput with a
// dialable-characters hint; the phone and postal fields use this.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength, int width, bool digits = false)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(ScaleDpi(width));
    if (digits)
        SetDirectInput(edit, true, Qt::ImhDialableCharactersOnly);
    return edit;
}

// Items are added in the order given, so index 0 is the first item; the condition combos pass an
// empty string first. lineEdit() only exists on an editable combo, so a length limit on a combo's
// text is set only after this helper has returned one built with editable true.
QComboBox *Combo(QWidget *parent, const char *name, int width, bool editable, const QStringList &items = {})
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->setEditable(editable);
    combo->addItems(items);
    combo->setFixedWidth(ScaleDpi(width));
    return combo;
}

// setMaxDigits limits how many digits the count can hold: 5 for use counts and 6 for history
// counts in setupUi.
TUpDownEdit *Count(QWidget *parent, const char *name, int digits)
{
    auto *count = Named(new TUpDownEdit(parent), name);
    count->setMaxDigits(digits);
    count->setFixedWidth(ScaleDpi(80));
    return count;
}

// The calendar popup and the yyyy/MM/dd format are the same for all four range pickers.
QDateEdit *Date(QWidget *parent, const char *name)
{
    auto *date = Named(new QDateEdit(parent), name);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    date->setFixedWidth(ScaleDpi(110));
    return date;
}

// Zero margins let a row line up with the grid cell. The trailing stretch keeps the fixed-width
// widgets packed to the left instead of spreading them across the cell.
QWidget *Row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return row;
}

// This label sits between the lower and the upper bound of a range row.
QLabel *Tilde(QWidget *parent)
{
    return new QLabel(QStringLiteral("～"), parent);
}

// Without autoDefault a button does not become the default just because it has focus. Otherwise
// Enter typed in a field could press whichever button was last focused.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setFixedSize(ScaleDpi(88), ScaleDpi(25));
    return button;
}

} // namespace

// Each widget is created with its parent, so the dialog owns the whole tree. The layouts built
// afterwards only place widgets that already exist.
void TMeiboSearchUi::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(QStringLiteral("お客様名簿 検索条件"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *group = new QGroupBox(QStringLiteral("検索条件"), dialog);
    group->setObjectName(QStringLiteral("grpCondition"));
    edtTel = Edit(group, "edtTel", 13, 110, true);
    edtPos = Edit(group, "edtPos", 8, 80, true);
    edtAdrs = Edit(group, "edtAdrs", 192, 330);
    cbxCustomer = Combo(group, "cbxCustomer", 80, false, {QString(), QStringLiteral("個人"), QStringLiteral("法人")});
    // The rank combo is editable, so a rank outside the list can be typed. Its typed text is
    // limited to 10 characters on the next line.
    cbxRank = Combo(group, "cbxRank", 110, true);
    cbxRank->lineEdit()->setMaxLength(10);
    edtCorpKanji = Edit(group, "edtCorpKanji", 112, 330);
    edtCorpKana = Edit(group, "edtCorpKana", 80, 330);
    nmedtNameKanji = Named(new TTntNMDEdit(group), "nmedtNameKanji");
    nmedtNameKanji->setMaxLength(15);
    nmedtNameKanji->setFixedWidth(ScaleDpi(160));
    nmedtNameKana = Named(new TTntNMDEdit(group), "nmedtNameKana");
    nmedtNameKana->setMaxLength(25);
    nmedtNameKana->setFixedWidth(ScaleDpi(160));
    cbxBirth = Combo(group, "cbxBirth", 100, false,
                     {QString(), QStringLiteral("年指定"), QStringLiteral("月指定"), QStringLiteral("登録日と同一")});
    pnlBirthYear = Named(new QWidget(group), "pnlBirthYear");
    cbxBeginBirthYear = Combo(pnlBirthYear, "cbxBeginBirthYear", 70, false);
    cbxEndBirthYear = Combo(pnlBirthYear, "cbxEndBirthYear", 70, false);
    cbxBeginBirthYear->setMaxVisibleItems(20);
    cbxEndBirthYear->setMaxVisibleItems(20);
    auto *yearRow = new QHBoxLayout(pnlBirthYear);
    yearRow->setContentsMargins(0, 0, 0, 0);
    yearRow->addWidget(cbxBeginBirthYear);
    yearRow->addWidget(Tilde(pnlBirthYear));
    yearRow->addWidget(cbxEndBirthYear);
    yearRow->addStretch();
    pnlBirthMonth = Named(new QWidget(group), "pnlBirthMonth");
    auto *months = new QGridLayout(pnlBirthMonth);
    months->setContentsMargins(0, 0, 0, 0);
    // arg(m, 2) right-aligns the number in two places, so month 1 reads " 1月". Position (m-1)/6,
    // (m-1)%6 gives two rows of six: month 7 lands at row 1, column 0. chkBirth[m-1] holds month
    // m.
    for (int m = 1; m <= 12; ++m) {
        auto *box = new QCheckBox(QStringLiteral("%1月").arg(m, 2), pnlBirthMonth);
        box->setObjectName(QStringLiteral("chkBirth%1").arg(m));
        chkBirth[static_cast<size_t>(m - 1)] = box;
        months->addWidget(box, (m - 1) / 6, (m - 1) % 6);
    }
    chkUseCount = Named(new QCheckBox(QStringLiteral("利用回数"), group), "chkUseCount");
    edtMinUseCount = Count(group, "edtMinUseCount", 5);
    edtMaxUseCount = Count(group, "edtMaxUseCount", 5);
    chkHisCount = Named(new QCheckBox(QStringLiteral("履歴数"), group), "chkHisCount");
    edtMinHisCount = Count(group, "edtMinHisCount", 6);
    edtMaxHisCount = Count(group, "edtMaxHisCount", 6);
    lblCsmMemo1 = Named(new QLabel(QStringLiteral("名簿メモ１"), group), "lblCsmMemo1");
    lblCsmMemo2 = Named(new QLabel(QStringLiteral("名簿メモ２"), group), "lblCsmMemo2");
    cbxCsmMemo1 = Combo(group, "cbxCsmMemo1", 330, true);
    cbxCsmMemo2 = Combo(group, "cbxCsmMemo2", 330, true);
    cbxCsmMemo1->lineEdit()->setMaxLength(100);
    cbxCsmMemo2->lineEdit()->setMaxLength(100);
    chkAddDate = Named(new QCheckBox(QStringLiteral("登録日"), group), "chkAddDate");
    dtpBeginAddDate = Date(group, "dtpBeginAddDate");
    dtpEndAddDate = Date(group, "dtpEndAddDate");
    chkRsvDate = Named(new QCheckBox(QStringLiteral("予約日"), group), "chkRsvDate");
    dtpBeginRsvDate = Date(group, "dtpBeginRsvDate");
    dtpEndRsvDate = Date(group, "dtpEndRsvDate");
    cbxBeforeCheck =
        Combo(group, "cbxBeforeCheck", 80, false, {QString(), QStringLiteral("なし"), QStringLiteral("あり")});
    cbxMenu = Combo(group, "cbxMenu", 330, true);
    cbxMenu->lineEdit()->setMaxLength(50);

    auto *grid = new QGridLayout(group);
    int row = 0;
    // row is captured by reference and advances after each call. Every add therefore puts its
    // label in column 0 and its field in column 1 of the next grid row.
    const auto add = [&](QWidget *label, QWidget *field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    };
    const auto text = [group](const QString &caption) { return new QLabel(caption, group); };
    add(text(QStringLiteral("電話番号")), Row(group, {edtTel}));
    add(text(QStringLiteral("郵便番号")), Row(group, {edtPos}));
    add(text(QStringLiteral("住所")), Row(group, {edtAdrs}));
    add(text(QStringLiteral("顧客区分")), Row(group, {cbxCustomer}));
    add(text(QStringLiteral("ランク")), Row(group, {cbxRank}));
    add(text(QStringLiteral("会社名")), Row(group, {edtCorpKanji}));
    add(text(QStringLiteral("カナ")), Row(group, {edtCorpKana}));
    add(text(QStringLiteral("名前")), Row(group, {nmedtNameKanji}));
    add(text(QStringLiteral("カナ")), Row(group, {nmedtNameKana}));
    // The month panel takes the place of the year panel, and the place of the larger is kept for
    // both, so that switching never resizes the dialog.
    auto *birthPanels = Named(new QWidget(group), "pnlBirthPanels");
    auto *sameCell = new QGridLayout(birthPanels);
    sameCell->setContentsMargins(0, 0, 0, 0);
    // Both panels are put into cell 0,0 of the same small grid, so they overlap and share one
    // place.
    sameCell->addWidget(pnlBirthYear, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    sameCell->addWidget(pnlBirthMonth, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget *panel : {pnlBirthYear, pnlBirthMonth}) {
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
    }
    add(text(QStringLiteral("生年月日")), Row(group, {cbxBirth, birthPanels}));
    // For the count and date ranges the check box itself stands in the label column instead of a
    // plain text label.
    add(chkUseCount, Row(group, {edtMinUseCount, Tilde(group), edtMaxUseCount}));
    add(chkHisCount, Row(group, {edtMinHisCount, Tilde(group), edtMaxHisCount}));
    add(lblCsmMemo1, Row(group, {cbxCsmMemo1}));
    add(lblCsmMemo2, Row(group, {cbxCsmMemo2}));
    add(chkAddDate, Row(group, {dtpBeginAddDate, Tilde(group), dtpEndAddDate}));
    add(chkRsvDate, Row(group, {dtpBeginRsvDate, Tilde(group), dtpEndRsvDate}));
    add(text(QStringLiteral("前日確認")), Row(group, {cbxBeforeCheck}));
    add(text(QStringLiteral("主料理メニュー")), Row(group, {cbxMenu}));

    auto *options = new QGroupBox(QStringLiteral("オプション"), dialog);
    options->setObjectName(QStringLiteral("grpOption"));
    rbAnd = Named(new QRadioButton(QStringLiteral("すべての条件が一致したデータを表示する"), options), "rbAnd");
    rbOr = Named(new QRadioButton(QStringLiteral("いずれかの条件が一致したデータを表示する"), options), "rbOr");
    auto *optionRows = new QVBoxLayout(options);
    optionRows->addWidget(rbAnd);
    optionRows->addWidget(rbOr);

    btnSearch = Button(dialog, "btnSearch", QStringLiteral("検索"));
    btnClear = Button(dialog, "btnClear", QStringLiteral("クリア"));
    btnCancel = Button(dialog, "btnCancel", QStringLiteral("キャンセル"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSearch);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(group);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // The chain follows reading order: the year combos come before the twelve month boxes, which
    // are added in month order.
    QList<QWidget *> order{edtTel,      edtPos,         edtAdrs,       cbxCustomer, cbxRank,           edtCorpKanji,
                           edtCorpKana, nmedtNameKanji, nmedtNameKana, cbxBirth,    cbxBeginBirthYear, cbxEndBirthYear};
    for (QCheckBox *box : chkBirth)
        order << box;
    order << chkUseCount << edtMinUseCount << edtMaxUseCount << chkHisCount << edtMinHisCount << edtMaxHisCount
          << cbxCsmMemo1 << cbxCsmMemo2 << chkAddDate << dtpBeginAddDate << dtpEndAddDate << chkRsvDate
          << dtpBeginRsvDate << dtpEndRsvDate << cbxBeforeCheck << cbxMenu << rbAnd << rbOr << btnSearch << btnClear
          << btnCancel;
    // setTabOrder links each widget to the one before it, so n widgets take n-1 calls. Labels and
    // the panels between the controls are not in the chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
