/*
 * Lays out the export dialog at fixed positions scaled for DPI. At the top are the source combo
 * and the item box, which holds the source grid, the set and delete buttons, the destination grid
 * that accepts drops, and the move buttons. Below are the record-selection radios with their two
 * range editors and count, the output type radios, and the option boxes. The progress bar and the
 * three bottom buttons come last, followed by the tab chain.
 */
#include "exchange/FExportUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "exchange/ExchangeUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace ControlMakers;
using namespace ExchangeUi;

namespace {

QLabel *Label(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    // Every label here is 16 pixels high.
    Place(label, x, y, w, 16);
    return label;
}

TUpDownEdit *RangeEdit(QWidget *parent, const char *name, const char *editName, int x, int y)
{
    // Each range editor is 64 wide at the given position.
    TUpDownEdit *range = UpDownControl(parent, name, editName, x, y, 64, 6);
    // The buttons step the value; they never move it on their own.
    range->setStepMode(TUpDownEdit::StepMode::Clamp);
    // Counts are right-aligned like other numbers.
    range->edit()->SetAlignment(taRightJustify);
    SetDirectInput(range->edit());
    return range;
}

} // namespace

void TFileExportUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FileExport"));
    dialog->setWindowTitle(QStringLiteral("テキストファイルの出力"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    dialog->setFixedSize(ScaleDpi(600), ScaleDpi(532));

    Label(dialog, QStringLiteral("出力するデータ："), 12, 14, 90);
    cbxSource = MakeControl<QComboBox>(dialog, "cbxSource", 102, 11, 130, 21);

    gbxItems = MakeControl<QGroupBox>(dialog, "gbxItems", 8, 40, 584, 250);
    gbxItems->setTitle(QStringLiteral("出力項目"));
    Label(gbxItems, QStringLiteral("データの項目："), 12, 18, 160);
    // One unlabelled column with whole-row selection, so a click always picks a whole item.
    sgSrc = Grid(gbxItems, "sgSrc", 12, 36, 166, 202);
    sgSrc->setColumnCount(1);
    sgSrc->horizontalHeader()->hide();
    sgSrc->verticalHeader()->hide();
    sgSrc->setColumnWidth(0, ScaleDpi(141));
    sgSrc->setSelectionBehavior(QAbstractItemView::SelectRows);

    bbtnSet = Button(gbxItems, "bbtnSet", QStringLiteral("セット"), 188, 56);
    bbtnAdd = Button(gbxItems, "bbtnAdd", QStringLiteral("連結"), 188, 86);
    bbtnAllSet = Button(gbxItems, "bbtnAllSet", QStringLiteral("全セット"), 188, 116);
    bbtnDelete = Button(gbxItems, "bbtnDelete", QStringLiteral("削除"), 188, 158);
    bbtnAllDelete = Button(gbxItems, "bbtnAllDelete", QStringLiteral("全削除"), 188, 188);

    Label(gbxItems, QStringLiteral("出力する項目："), 280, 18, 160);
    sgDest = Grid(gbxItems, "sgDest", 280, 36, 188, 202);
    // A narrow first column of 22 stands before the 141-wide name column, which has the same width
    // as the one in sgSrc.
    sgDest->setColumnCount(2);
    sgDest->horizontalHeader()->hide();
    sgDest->verticalHeader()->hide();
    sgDest->setColumnWidth(0, ScaleDpi(22));
    sgDest->setColumnWidth(1, ScaleDpi(141));
    sgDest->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Item views receive drops through their viewport, so both the grid and its viewport accept
    // them; DropOnly keeps this grid from starting drags of its own.
    sgDest->setAcceptDrops(true);
    sgDest->viewport()->setAcceptDrops(true);
    sgDest->setDragDropMode(QAbstractItemView::DropOnly);

    bbtnUp = Button(gbxItems, "bbtnUp", QStringLiteral("▲ 上へ"), 478, 98, 70);
    bbtnDown = Button(gbxItems, "bbtnDown", QStringLiteral("▼ 下へ"), 478, 130, 70);

    gbxData = MakeControl<QGroupBox>(dialog, "gbxData", 8, 296, 288, 190);
    gbxData->setTitle(QStringLiteral("出力するデータ"));
    rbList = Check<QRadioButton>(gbxData, "rbList", QStringLiteral("一覧で選択したデータ"), 12, 22, 260);
    // Each record-selection radio carries its position in a "tag" property: 0 for the list
    // selection, 1 for the range and 2 for all rows.
    rbList->setProperty("tag", 0);
    rbRange = Check<QRadioButton>(gbxData, "rbRange", QStringLiteral("数値で範囲を指定"), 12, 48, 260);
    rbRange->setProperty("tag", 1);
    udRangeBegin = RangeEdit(gbxData, "udRangeBegin", "edtRangeBegin", 32, 72);
    // The inner edit is kept so the tab chain and the handlers can reach it directly.
    edtRangeBegin = udRangeBegin->edit();
    lblRangeBegin = Label(gbxData, QStringLiteral("件目から"), 100, 75, 50);
    lblRangeBegin->setObjectName(QStringLiteral("lblRangeBegin"));
    udRangeEnd = RangeEdit(gbxData, "udRangeEnd", "edtRangeEnd", 152, 72);
    edtRangeEnd = udRangeEnd->edit();
    lblRangeEnd = Label(gbxData, QStringLiteral("件目まで"), 220, 75, 50);
    lblRangeEnd->setObjectName(QStringLiteral("lblRangeEnd"));
    rbAll = Check<QRadioButton>(gbxData, "rbAll", QStringLiteral("一覧に表示されているすべてのデータ"), 12, 104, 270);
    rbAll->setProperty("tag", 2);
    Label(gbxData, QStringLiteral("対象件数："), 12, 150, 70);
    lblDataCount = Label(gbxData, QStringLiteral("0 件"), 82, 150, 120);
    lblDataCount->setObjectName(QStringLiteral("lblDataCount"));

    gbxType = MakeControl<QGroupBox>(dialog, "gbxType", 304, 296, 288, 48);
    gbxType->setTitle(QStringLiteral("出力形式"));
    rbEncrypt = Check<QRadioButton>(gbxType, "rbEncrypt", QStringLiteral("暗号化出力"), 12, 22, 120);
    // The type radios have their own tags: 0 for the archive and 1 for plain text.
    rbEncrypt->setProperty("tag", 0);
    rbNormal = Check<QRadioButton>(gbxType, "rbNormal", QStringLiteral("通常出力"), 140, 22, 120);
    rbNormal->setProperty("tag", 1);

    gbxOption = MakeControl<QGroupBox>(dialog, "gbxOption", 304, 348, 288, 138);
    gbxOption->setTitle(QStringLiteral("出力オプション"));
    chkOutHeader = Check<QCheckBox>(gbxOption, "chkOutHeader", QStringLiteral("１件目に項目名を出力する"), 12, 20, 260);
    chkBindDblQuote =
        Check<QCheckBox>(gbxOption, "chkBindDblQuote", QStringLiteral("項目を 「”」 でくくる"), 12, 40, 260);
    chkEditHyphen = Check<QCheckBox>(gbxOption, "chkEditHyphen", QStringLiteral("ハイフン編集をする"), 12, 60, 124);
    chkEditTel = Check<QCheckBox>(gbxOption, "chkEditTel", QStringLiteral("電話番号"), 140, 60, 70);
    chkEditPos = Check<QCheckBox>(gbxOption, "chkEditPos", QStringLiteral("郵便番号"), 212, 60, 70);
    chkEditDate = Check<QCheckBox>(gbxOption, "chkEditDate", QStringLiteral("日付を「/」で編集する"), 12, 80, 260);
    chkEditTime = Check<QCheckBox>(gbxOption, "chkEditTime", QStringLiteral("時刻を「：」で編集する"), 12, 100, 260);
    chkEditMoney = Check<QCheckBox>(gbxOption, "chkEditMoney", QStringLiteral("金額を「，」で編集する"), 12, 120, 260);

    pgbarExport = MakeControl<QProgressBar>(dialog, "pgbarExport", 8, 500, 280, 20);
    // The bar shows only its fill and starts empty.
    pgbarExport->setTextVisible(false);
    pgbarExport->setValue(0);
    btnSave = Button(dialog, "btnSave", QStringLiteral("設定保存"), 328, 498, 84);
    btnExport = Button(dialog, "btnExport", QStringLiteral("出力"), 420, 498, 84);
    btnClose = Button(dialog, "btnClose", QStringLiteral("閉じる"), 508, 498, 84);

    // Tab reaches 出力 before 設定保存, even though 設定保存 sits to its left on screen.
    QWidget *order[] = {cbxSource,       sgSrc,         bbtnSet,    bbtnAdd,    bbtnAllSet,  bbtnDelete,
                        bbtnAllDelete,   sgDest,        bbtnUp,     bbtnDown,   rbList,      rbRange,
                        edtRangeBegin,   edtRangeEnd,   rbAll,      rbEncrypt,  rbNormal,    chkOutHeader,
                        chkBindDblQuote, chkEditHyphen, chkEditTel, chkEditPos, chkEditDate, chkEditTime,
                        chkEditMoney,    btnExport,     btnSave,    btnClose};
    // Starting at 1 links each widget to the one before it, from cbxSource through to btnClose.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
