/*
 * Builds the filter dialog's controls at fixed positions: a condition group of rows, each a
 * caption or range check box with one field or a from-to pair split by a tilde, then an option
 * group of two radio buttons and three buttons below. setupUi fills every pointer of
 * TRsvHisSearchUi, so it must run before any of them is read. The tab order is set last, once all
 * controls exist.
 */
#include "registry/RsvHisSchUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/ControlMakers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace ControlMakers;

namespace {

// Captions start at x 12 and are 88 wide, so they end at 100 and the fields begin 4 past them.
constexpr int FieldX = 104; // the column of the fields, right of the captions

// The "～" label between the two ends of a range, 16 wide; each caller places it just right of the
// range's first field.
QLabel *Tilde(QWidget *parent, int x, int y)
{
    return CaptionLabel(parent, QStringLiteral("～"), x, y, 16);
}

// Drawn 2 below the row's y so the 17-high box sits centred against the 21-high fields of the same
// row: (21 - 17) / 2 = 2.
QCheckBox *RangeBox(QWidget *parent, const char *name, const QString &caption, int y)
{
    auto *box = MakeControl<QCheckBox>(parent, name, 12, y + 2, 88, 17);
    box->setText(caption);
    return box;
}

// Both ends of the price range share these settings: right-aligned, digits only, at most 8
// characters.
TNumEdit *PriceEdit(QWidget *parent, const char *name, int x, int y)
{
    auto *edit = MakeControl<TNumEdit>(parent, name, x, y, 88, 21);
    edit->SetNumOnly(true);
    edit->SetAlignment(taRightJustify);
    edit->setMaxLength(8);
    SetDirectInput(edit);
    return edit;
}

} // namespace

void TRsvHisSearchUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("RsvHisSearch"));
    dialog->setWindowTitle(QStringLiteral("予約履歴 検索条件"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The dialog cannot be resized; both groups are 408 wide from x 8, leaving 8 on each side of
    // the width 424.
    dialog->setFixedSize(ScaleDpi(424), ScaleDpi(348));

    auto *group = MakeControl<QGroupBox>(dialog, "grpCondition", 8, 4, 408, 224);
    group->setTitle(QStringLiteral("検索条件"));
    chkRsvDate = RangeBox(group, "chkRsvDate", QStringLiteral("予約日"), 20);
    dtpBeginRsvDate = DatePicker(group, "dtpBeginRsvDate", FieldX, 20);
    Tilde(group, 218, 20);
    dtpEndRsvDate = DatePicker(group, "dtpEndRsvDate", 236, 20);
    CaptionLabel(group, QStringLiteral("前日確認"), 12, 48, 88);
    cbxBeforeCheck = MakeControl<QComboBox>(group, "cbxBeforeCheck", FieldX, 48, 80, 21);
    // Index 0 is an empty item, so なし and あり sit at indexes 1 and 2.
    cbxBeforeCheck->addItems({QString(), QStringLiteral("なし"), QStringLiteral("あり")});
    chkPersons = RangeBox(group, "chkPersons", QStringLiteral("人数"), 76);
    udMinPersons = UpDownControl(group, "udMinPersons", "edtMinPersons", FieldX, 76, 64);
    Tilde(group, 174, 76);
    udMaxPersons = UpDownControl(group, "udMaxPersons", "edtMaxPersons", 192, 76, 64);
    CaptionLabel(group, QStringLiteral("料理メニュー"), 12, 104, 88);
    cbxMenu = InputCombo(group, "cbxMenu", FieldX, 104, 292, 50);
    chkPrice = RangeBox(group, "chkPrice", QStringLiteral("料金"), 132);
    edtMinPrice = PriceEdit(group, "edtMinPrice", FieldX, 132);
    Tilde(group, 198, 132);
    edtMaxPrice = PriceEdit(group, "edtMaxPrice", 216, 132);
    lblRsvMemo1 = Named(CaptionLabel(group, QStringLiteral("予約メモ１"), 12, 160, 88), "lblRsvMemo1");
    cbxRsvMemo1 = InputCombo(group, "cbxRsvMemo1", FieldX, 160, 292, 100);
    lblRsvMemo2 = Named(CaptionLabel(group, QStringLiteral("予約メモ２"), 12, 188, 88), "lblRsvMemo2");
    cbxRsvMemo2 = InputCombo(group, "cbxRsvMemo2", FieldX, 188, 292, 100);

    auto *options = MakeControl<QGroupBox>(dialog, "grpOption", 8, 234, 408, 68);
    options->setTitle(QStringLiteral("オプション"));
    rbAnd = MakeControl<QRadioButton>(options, "rbAnd", 12, 20, 380, 17);
    rbAnd->setText(QStringLiteral("すべての条件が一致したデータを表示する"));
    rbOr = MakeControl<QRadioButton>(options, "rbOr", 12, 42, 380, 17);
    rbOr->setText(QStringLiteral("いずれかの条件が一致したデータを表示する"));

    // The three buttons are 88 wide and 8 apart at x 136, 232 and 328, so the last ends at 416,
    // the groups' right edge.
    btnSearch = RowButton(dialog, "btnSearch", QStringLiteral("検索"), 88);
    btnClear = RowButton(dialog, "btnClear", QStringLiteral("クリア"), 88);
    btnCancel = RowButton(dialog, "btnCancel", QStringLiteral("キャンセル"), 88);
    Place(btnSearch, 136, 312, 88, 25);
    Place(btnClear, 232, 312, 88, 25);
    Place(btnCancel, 328, 312, 88, 25);

    // Each setTabOrder call links a control to the one before it, so focus runs through these 18
    // controls top to bottom; the up-down controls are listed, not their inner edits.
    const QList<QWidget *> order{chkRsvDate,   dtpBeginRsvDate, dtpEndRsvDate, cbxBeforeCheck, chkPersons,
                                 udMinPersons, udMaxPersons,    cbxMenu,       chkPrice,       edtMinPrice,
                                 edtMaxPrice,  cbxRsvMemo1,     cbxRsvMemo2,   rbAnd,          rbOr,
                                 btnSearch,    btnClear,        btnCancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
