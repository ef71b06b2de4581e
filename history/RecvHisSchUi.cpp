/*
 * Lays out the search dialog on a fixed-size form. The upper group holds a date checkbox with two
 * date pickers, seven weekday boxes, a number field and a new/existing combo. Below it sit an
 * AND/OR option group and three buttons. Positions go to the maker helpers in 96-dpi units, and
 * the tab order is chained at the end in visual order.
 */
#include "history/RecvHisSchUi.h"

#include "common/controls/DirectInput.h"
#include "common/ui/ControlMakers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ControlMakers;

namespace {

// Object names and captions of the weekday boxes, both Sunday first, so index i matches bit i of
// the filter's Weeks.
const char *const WeekNames[7] = {"chkSunday",   "chkMonday", "chkTuesday", "chkWednesday",
                                  "chkThursday", "chkFriday", "chkSaturday"};
const char16_t *const WeekCaptions[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

QPushButton *DialogButton(QDialog *dialog, const char *name, const QString &caption, int x)
{
    // All three dialog buttons share one baseline and size; only x differs.
    auto *button = MakeControl<QPushButton>(dialog, name, x, 262, 80, 25);
    button->setText(caption);
    return button;
}

} // namespace

void TRecvHisSearchUi::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(QStringLiteral("着信履歴 検索条件"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    dialog->setFixedSize(ScaleDpi(380), ScaleDpi(298));

    auto *group = Placed(new QGroupBox(QStringLiteral("検索条件"), dialog), "gbxCondition", 8, 8, 364, 164);
    chkDate = MakeControl<QCheckBox>(group, "chkDate", 16, 24, 60, 21);
    chkDate->setText(QStringLiteral("日付"));
    dtpBeginDate = DatePicker(group, "dtpBeginDate", 96, 24);
    Placed(new QLabel(QStringLiteral("～"), group), "lblTilde", 212, 27, 16, 16);
    dtpEndDate = DatePicker(group, "dtpEndDate", 232, 24);
    CaptionLabel(group, QStringLiteral("曜日"), 16, 56);
    for (int i = 0; i < 7; ++i) {
        // The boxes stand 37 apart and are each 36 wide: Sunday at 96, Saturday at 96 + 6 × 37 =
        // 318.
        chkWeeks[i] = MakeControl<QCheckBox>(group, WeekNames[i], 96 + i * 37, 56, 36, 21);
        chkWeeks[i]->setText(QString::fromUtf16(WeekCaptions[i]));
    }
    CaptionLabel(group, QStringLiteral("電話番号"), 16, 88, 76);
    edtTel = LineEdit(group, "edtTel", 96, 88, 120, 13);
    SetDirectInput(edtTel, true, Qt::ImhDialableCharactersOnly);
    CaptionLabel(group, QStringLiteral("新規既存区分"), 16, 120, 76);
    cbxNewRecv = MakeControl<QComboBox>(group, "cbxNewRecv", 96, 120, 88, 21);
    // Index 0 is a blank item meaning any call; indices 1 and 2 match the filter's NewRecv values
    // 1 and 2.
    cbxNewRecv->addItems({QString(), QStringLiteral("新規"), QStringLiteral("既存")});

    auto *options = Placed(new QGroupBox(QStringLiteral("オプション"), dialog), "gbxOption", 8, 180, 364, 72);
    rbAnd = MakeControl<QRadioButton>(options, "rbAnd", 16, 20, 330, 21);
    rbAnd->setText(QStringLiteral("すべての条件が一致したデータを表示する"));
    rbOr = MakeControl<QRadioButton>(options, "rbOr", 16, 44, 330, 21);
    rbOr->setText(QStringLiteral("いずれかの条件が一致したデータを表示する"));

    btnSearch = DialogButton(dialog, "btnSearch", QStringLiteral("検索"), 116);
    btnClear = DialogButton(dialog, "btnClear", QStringLiteral("クリア"), 204);
    btnCancel = DialogButton(dialog, "btnCancel", QStringLiteral("キャンセル"), 292);
    // Enter in the dialog presses 検索.
    btnSearch->setDefault(true);

    QList<QWidget *> order{chkDate, dtpBeginDate, dtpEndDate};
    for (QCheckBox *box : chkWeeks)
        order << box;
    order << edtTel << cbxNewRecv << rbAnd << rbOr << btnSearch << btnClear << btnCancel;
    // Links each widget to the next, giving one chain from chkDate to btnCancel.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
