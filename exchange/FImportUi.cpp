/*
 * Builds the text import dialog's controls inside a fixed-size dialog, from top to bottom. The
 * file group holds the destination combo box, the file name edit and the browse button. The items
 * group holds the source grid, the mapping buttons, the destination grid and its popup menu. The
 * options group, the progress bar and the two bottom buttons follow. Controls are only created,
 * named and placed here and no signal is connected, so the owner of this struct must wire them
 * after setupUi; the tab order is fixed last, along the same top-to-bottom path.
 */
#include "exchange/FImportUi.h"

#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "exchange/ExchangeUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace ControlMakers;
using namespace ExchangeUi;

void TFileImportUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FileImport"));
    dialog->setWindowTitle(QStringLiteral("テキストファイルの取り込み"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The dialog cannot be resized, so every control keeps the place given below.
    dialog->setFixedSize(ScaleDpi(760), ScaleDpi(560));

    gbxFile = MakeControl<QGroupBox>(dialog, "gbxFile", 8, 4, 744, 48);
    CaptionLabel(gbxFile, QStringLiteral("取り込み先："), 12, 17, 70);
    cbxDB = MakeControl<QComboBox>(gbxFile, "cbxDB", 82, 17, 110, 21);
    CaptionLabel(gbxFile, QStringLiteral("ファイル名："), 210, 17, 70);
    edtFile = LineEdit(gbxFile, "edtFile", 280, 17, 370, 200);
    bbtnBrowseFile = Button(gbxFile, "bbtnBrowseFile", QStringLiteral("参照"), 656, 15, 76);

    gbxItems = MakeControl<QGroupBox>(dialog, "gbxItems", 8, 56, 744, 336);
    auto *srcCaption = new QLabel(QStringLiteral("ファイルの１件目の項目："), gbxItems);
    Place(srcCaption, 12, 14, 180, 16);
    sgSrc = Grid(gbxItems, "sgSrc", 12, 32, 176, 292);
    sgSrc->setColumnCount(2);
    sgSrc->horizontalHeader()->hide();
    sgSrc->verticalHeader()->hide();
    sgSrc->setColumnWidth(0, ScaleDpi(22));
    sgSrc->setColumnWidth(1, ScaleDpi(131));
    // Whole rows are selected and may only be dragged out; DragOnly keeps the source grid from
    // accepting anything dropped back onto it.
    sgSrc->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSrc->setDragEnabled(true);
    sgSrc->setDragDropMode(QAbstractItemView::DragOnly);

    // Set and Add are given the same place in the group.
    bbtnSet = Button(gbxItems, "bbtnSet", QStringLiteral("セット"), 196, 40);
    bbtnAdd = Button(gbxItems, "bbtnAdd", QStringLiteral("追加"), 196, 40);
    bbtnConst = Button(gbxItems, "bbtnConst", QStringLiteral("固定値"), 196, 72);
    bbtnDelete = Button(gbxItems, "bbtnDelete", QStringLiteral("削除"), 196, 112);
    bbtnRowClear = Button(gbxItems, "bbtnRowClear", QStringLiteral("行クリア"), 196, 144);
    bbtnAllClear = Button(gbxItems, "bbtnAllClear", QStringLiteral("全クリア"), 196, 176);
    bbtnAllSet = Button(gbxItems, "bbtnAllSet", QStringLiteral("一括セット"), 196, 299);

    auto *destCaption = new QLabel(QStringLiteral("取り込む項目："), gbxItems);
    Place(destCaption, 284, 14, 180, 16);
    sgDest = Grid(gbxItems, "sgDest", 284, 32, 448, 260);
    // Nine slot columns headed 第1項目 to 第9項目, each 136 wide before scaling; the row header, not a
    // column, carries the item names.
    sgDest->setColumnCount(9);
    QStringList headers;
    for (int n = 1; n <= 9; ++n)
        headers.append(QStringLiteral("第%1項目").arg(n));
    sgDest->setHorizontalHeaderLabels(headers);
    for (int n = 0; n < 9; ++n)
        sgDest->setColumnWidth(n, ScaleDpi(136));
    sgDest->verticalHeader()->setFixedWidth(ScaleDpi(114));
    sgDest->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With the corner button off, a click in the corner selects nothing; the label made next is a
    // child of the grid, so it is drawn over it and destroyed with it.
    sgDest->setCornerButtonEnabled(false);
    // Item views receive drag and drop events on their viewport, so both the grid and its viewport
    // must accept drops for anything to land on the destination grid; DropOnly keeps drags from
    // starting in it.
    sgDest->setAcceptDrops(true);
    sgDest->viewport()->setAcceptDrops(true);
    sgDest->setDragDropMode(QAbstractItemView::DropOnly);
    // With a custom policy the grid shows no menu of its own and emits customContextMenuRequested
    // instead, where pmDest can be popped up.
    sgDest->setContextMenuPolicy(Qt::CustomContextMenu);
    // The item names' column header sits in the grid's corner.
    lblDestHeader = new QLabel(QStringLiteral("項目名"), sgDest);
    lblDestHeader->setObjectName(QStringLiteral("lblDestHeader"));
    lblDestHeader->setAlignment(Qt::AlignCenter);

    bbtnUp = Button(gbxItems, "bbtnUp", QStringLiteral("▲ 上へ"), 284, 299);
    bbtnDown = Button(gbxItems, "bbtnDown", QStringLiteral("▼ 下へ"), 370, 299);

    // Parented to the dialog, so it is destroyed with it; its three actions get no handlers here.
    pmDest = new QMenu(dialog);
    pmDest->setObjectName(QStringLiteral("pmDest"));
    pmiSetOrderView = pmDest->addAction(QStringLiteral("セットした内容を確認"));
    pmiSetOrderView->setObjectName(QStringLiteral("pmiSetOrderView"));
    pmiRowClear = pmDest->addAction(QStringLiteral("行クリア"));
    pmiRowClear->setObjectName(QStringLiteral("pmiRowClear"));
    pmiAllClear = pmDest->addAction(QStringLiteral("全クリア"));
    pmiAllClear->setObjectName(QStringLiteral("pmiAllClear"));

    gbxOption = MakeControl<QGroupBox>(dialog, "gbxOption", 8, 396, 744, 116);
    gbxOption->setTitle(QStringLiteral("取り込みオプション"));
    chkSkipRecord = Check<QCheckBox>(gbxOption, "chkSkipRecord",
                                     QStringLiteral("取り込むテキストファイルの１件目は取り込まない"), 12, 20, 360);
    chkNotAutoSupplement = Check<QCheckBox>(gbxOption, "chkNotAutoSupplement",
                                            QStringLiteral("取り込み項目の自動補完を行わない"), 12, 42, 360);
    chkSetCorp = Check<QCheckBox>(gbxOption, "chkSetCorp", QStringLiteral("会社名が入力された場合に以下の処理を行う"),
                                  380, 20, 350);
    rbAll = Check<QRadioButton>(gbxOption, "rbAll", QStringLiteral("すべて会社扱いにする"), 400, 42, 330);
    // The two radio buttons share gbxOption as parent, so Qt makes them exclusive of each other;
    // the dynamic property "tag" tells them apart, 0 for rbAll and 1 for rbNoName.
    rbAll->setProperty("tag", 0);
    rbNoName =
        Check<QRadioButton>(gbxOption, "rbNoName", QStringLiteral("名前の無いデータは会社扱いにする"), 400, 64, 330);
    rbNoName->setProperty("tag", 1);
    chkPriorityClass =
        Check<QCheckBox>(gbxOption, "chkPriorityClass", QStringLiteral("顧客区分を優先する"), 400, 86, 330);

    pgbarImport = MakeControl<QProgressBar>(dialog, "pgbarImport", 8, 524, 500, 20);
    // Only the bar is drawn, without percentage text.
    pgbarImport->setTextVisible(false);
    pgbarImport->setValue(0);
    btnImport = Button(dialog, "btnImport", QStringLiteral("取り込み"), 586, 522);
    btnClose = Button(dialog, "btnClose", QStringLiteral("閉じる"), 672, 522);

    // Each call links one control to the next in the order they sit on screen; a control added to
    // the dialog must be put into this chain to be reached by Tab in that order.
    QWidget::setTabOrder(cbxDB, edtFile);
    QWidget::setTabOrder(edtFile, bbtnBrowseFile);
    QWidget::setTabOrder(bbtnBrowseFile, sgSrc);
    QWidget::setTabOrder(sgSrc, bbtnSet);
    QWidget::setTabOrder(bbtnSet, bbtnAdd);
    QWidget::setTabOrder(bbtnAdd, bbtnConst);
    QWidget::setTabOrder(bbtnConst, bbtnDelete);
    QWidget::setTabOrder(bbtnDelete, bbtnRowClear);
    QWidget::setTabOrder(bbtnRowClear, bbtnAllClear);
    QWidget::setTabOrder(bbtnAllClear, bbtnAllSet);
    QWidget::setTabOrder(bbtnAllSet, sgDest);
    QWidget::setTabOrder(sgDest, bbtnUp);
    QWidget::setTabOrder(bbtnUp, bbtnDown);
    QWidget::setTabOrder(bbtnDown, chkSkipRecord);
    QWidget::setTabOrder(chkSkipRecord, chkNotAutoSupplement);
    QWidget::setTabOrder(chkNotAutoSupplement, chkSetCorp);
    QWidget::setTabOrder(chkSetCorp, rbAll);
    QWidget::setTabOrder(rbAll, rbNoName);
    QWidget::setTabOrder(rbNoName, chkPriorityClass);
    QWidget::setTabOrder(chkPriorityClass, btnImport);
    QWidget::setTabOrder(btnImport, btnClose);
}
