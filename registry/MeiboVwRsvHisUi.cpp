// The customer card's reservation history panel: the list of the shown customer's reservations and
// the read-only detail group of the selected one (96-dpi units, scaled to the screen).
#include "registry/MeiboVwRsvHisUi.h"

#include "common/controls/TntNMDEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "registry/MeiboVwUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ControlMakers;

namespace {

// Makes a read-only display field of the fixed height 21, always centred vertically with the given
// horizontal alignment. The template lets the name edits share it, so T must offer setReadOnly and
// setAlignment.
template <class T = QLineEdit>
T *Shown(QWidget *parent, const char *name, int x, int y, int w, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *edit = Placed(new T(parent), name, x, y, w, 21);
    edit->setReadOnly(true);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    return edit;
}

// The four panel buttons share y 30 and width 84, spaced 90 apart from x 8. Auto-default is off so
// a focused button does not become the default one.
QPushButton *Button(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *b = Placed(new QPushButton(text, parent), name, x, 30, 84, 24);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- TRsvHisListView --------------------------------------------------------------------------

TRsvHisListView::TRsvHisListView(QWidget *parent) : OwnerDataListView(parent)
{
    // Headers are not clickable and no sort direction is set, so rows stay in query order, which
    // the card's RsvHisRecNos list relies on.
    setSelectionMode(SingleSelection);
    header()->setSectionsClickable(false);
    SetSortDirs({sdNone});
}

TRsvHisListView::~TRsvHisListView()
{
    // The owner's hooks must not run while the owner is being destroyed.
    rowModel()->OnFetchRow = nullptr;
    OnEditedRow = nullptr;
    OnRowDoubleClick = nullptr;
}

void TRsvHisListView::paintEvent(QPaintEvent *event)
{
    // The owner's row is asked for on every paint. Anything below -1 or past the last row counts
    // as none, so an index left from a longer list, such as 5 in a 3-row list, marks nothing.
    int edited = OnEditedRow ? OnEditedRow() : -1;
    if (edited < -1 || edited >= count())
        edited = -1;
    if (edited != viewRow())
        setViewRow(edited);
    OwnerDataListView::paintEvent(event);
}

void TRsvHisListView::keepARowSelected()
{
    // Acts only when rows exist, none is selected and a current row exists; an empty list, or one
    // with no current row, is left alone.
    if (count() > 0 && selCount() == 0 && currentIndex().isValid())
        setSelected(currentIndex().row(), true);
}

// A click may deselect on the press or, with Ctrl on the selected row, on the release.
void TRsvHisListView::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first; the reselection then undoes any deselection it made.
    OwnerDataListView::mousePressEvent(event);
    keepARowSelected();
}

void TRsvHisListView::mouseReleaseEvent(QMouseEvent *event)
{
    OwnerDataListView::mouseReleaseEvent(event);
    keepARowSelected();
    if (event->button() == Qt::LeftButton)
        viewport()->update();
}

void TRsvHisListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    OwnerDataListView::mouseDoubleClickEvent(event);
    // Only a left double click on a row reaches the owner. One on the empty area below the rows is
    // ignored, and so is one after the destructor has cleared the hook.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && OnRowDoubleClick)
        OnRowDoubleClick();
}

// ---- the panel --------------------------------------------------------------------------------

void Ui_MeiboView::setupRsvHisPanel(QWidget *form)
{
    // The panel is 376 by 574 at x 616 of the form; the widgets below are placed relative to it or
    // to the group box.
    pnlRsvHis = Placed(new QFrame(form), "pnlRsvHis", 616, 8, 376, 574);
    pnlRsvHis->setFrameShape(QFrame::StyledPanel);
    QWidget *p = pnlRsvHis;

    lblRsvHis = Placed(new QLabel(QStringLiteral("予約履歴一覧"), p), "lblRsvHis", 8, 9, 80, 16);
    cbxViewKey = Placed(new QComboBox(p), "cbxViewKey", 92, 6, 120, 21);
    // Created hidden; its clicked signal goes to the same handler as the view-key combo.
    bbtnRefresh = Placed(new QPushButton(p), "bbtnRefresh", 216, 6, 22, 21);
    bbtnRefresh->setIcon(QIcon(QStringLiteral(":/glyphs/RELOAD.xpm")));
    bbtnRefresh->setToolTip(QStringLiteral("再表示"));
    bbtnRefresh->setVisible(false);
    bbtnSchRsv = Button(p, "bbtnSchRsv", QStringLiteral("検索条件"), 8);
    bbtnNewRsv = Button(p, "bbtnNewRsv", QStringLiteral("新規予約"), 98);
    bbtnEditRsv = Button(p, "bbtnEditRsv", QStringLiteral("予約編集"), 188);
    bbtnDelRsv = Button(p, "bbtnDelRsv", QStringLiteral("予約削除"), 278);

    lvRsvHis = Placed(new TRsvHisListView(p), "lvRsvHis", 8, 58, 360, 150);
    lvRsvHis->setCellMargin(ScaleDpi(5));
    lvRsvHis->setColumns({
        {QStringLiteral("備考"), ScaleDpi(34), Qt::AlignHCenter},
        {QStringLiteral("予約日時"), ScaleDpi(150), Qt::AlignLeft},
        {QStringLiteral("幹事"), ScaleDpi(72), Qt::AlignLeft},
        {QStringLiteral("人数"), ScaleDpi(36), Qt::AlignRight},
        {QStringLiteral("料金"), ScaleDpi(64), Qt::AlignRight},
        {QStringLiteral("会計金額"), ScaleDpi(76), Qt::AlignRight},
    });

    // The left edge of each row and the space before the second item of a row stay free for the
    // reservation tab's copy buttons.
    gbxRsvView = Placed(new QGroupBox(QStringLiteral("予約履歴詳細"), p), "gbxRsvView", 8, 214, 360, 352);
    QWidget *g = gbxRsvView;
    // Captions start at x 30 and fields at x 86, with rows 22 apart from y 16.
    CaptionLabel(g, QStringLiteral("受付日時"), 30, 16, 56);
    edtHisAcceptDateTime = Shown(g, "edtHisAcceptDateTime", 86, 16, 150);
    CaptionLabel(g, QStringLiteral("予約日時"), 30, 38, 56);
    edtHisRsvDateTime = Shown(g, "edtHisRsvDateTime", 86, 38, 150);
    // The check box sits in a disabled frame. Disabling the parent disables the box, so the user
    // cannot change it while code can still set its state; QCheckBox has no read-only mode.
    pnlHisBeforeCheck = Placed(new QFrame(g), "pnlHisBeforeCheck", 246, 38, 100, 21);
    pnlHisBeforeCheck->setEnabled(false);
    chkHisBeforeCheck =
        Placed(new QCheckBox(QStringLiteral("前日確認"), pnlHisBeforeCheck), "chkHisBeforeCheck", 0, 0, 100, 21);
    CaptionLabel(g, QStringLiteral("利用内容"), 30, 60, 56);
    edtHisUseType = Shown(g, "edtHisUseType", 86, 60, 110);
    CaptionLabel(g, QStringLiteral("支払方法"), 224, 60, 52);
    edtHisPayment = Shown(g, "edtHisPayment", 278, 60, 74);
    CaptionLabel(g, QStringLiteral("利用目的"), 30, 82, 56);
    edtHisPurpose = Shown(g, "edtHisPurpose", 86, 82, 266);
    CaptionLabel(g, QStringLiteral("人数"), 30, 104, 56);
    edtHisPersons = Shown(g, "edtHisPersons", 86, 104, 40, Qt::AlignRight);
    CaptionLabel(g, QStringLiteral("上座数"), 136, 104, 40);
    edtHisBetterSeat = Shown(g, "edtHisBetterSeat", 176, 104, 40, Qt::AlignRight);
    CaptionLabel(g, QStringLiteral("下座数"), 226, 104, 40);
    edtHisWorseSeat = Shown(g, "edtHisWorseSeat", 266, 104, 40, Qt::AlignRight);
    CaptionLabel(g, QStringLiteral("料理"), 30, 126, 56);
    edtHisMenu = Shown(g, "edtHisMenu", 86, 126, 266);
    CaptionLabel(g, QStringLiteral("料金"), 30, 148, 56);
    edtHisPrice = Shown(g, "edtHisPrice", 86, 148, 80, Qt::AlignRight);
    CaptionLabel(g, QStringLiteral("会計金額"), 174, 148, 52);
    edtHisMoney = Shown(g, "edtHisMoney", 228, 148, 100, Qt::AlignRight);
    CaptionLabel(g, QStringLiteral("予約名称"), 30, 170, 56);
    edtHisRsvName = Shown(g, "edtHisRsvName", 86, 170, 266);
    CaptionLabel(g, QStringLiteral("幹事"), 30, 192, 56);
    nmedtHisManager = Shown<TTntNMDEdit>(g, "nmedtHisManager", 86, 192, 266);
    CaptionLabel(g, QStringLiteral("連絡先"), 30, 214, 56);
    edtHisContact = Shown(g, "edtHisContact", 86, 214, 120);
    // The two memo captions are created without text, unlike the fixed captions around them.
    lblHisRsvMemo1 = Placed(new QLabel(g), "lblHisRsvMemo1", 30, 239, 56, 16);
    edtHisRsvMemo1 = Shown(g, "edtHisRsvMemo1", 86, 236, 266);
    lblHisRsvMemo2 = Placed(new QLabel(g), "lblHisRsvMemo2", 30, 261, 56, 16);
    edtHisRsvMemo2 = Shown(g, "edtHisRsvMemo2", 86, 258, 266);
    CaptionLabel(g, QStringLiteral("備考"), 30, 280, 56);
    mmoHisRsvNote = Placed(new QPlainTextEdit(g), "mmoHisRsvNote", 86, 280, 266, 40);
    mmoHisRsvNote->setReadOnly(true);
    // Tab leaves the memo instead of being taken as input.
    mmoHisRsvNote->setTabChangesFocus(true);
    CaptionLabel(g, QStringLiteral("予約担当"), 30, 324, 56);
    nmedtHisRsvPIC = Shown<TTntNMDEdit>(g, "nmedtHisRsvPIC", 86, 324, 104);
    CaptionLabel(g, QStringLiteral("接客担当"), 222, 324, 52);
    nmedtHisSvcPIC = Shown<TTntNMDEdit>(g, "nmedtHisSvcPIC", 276, 324, 76);

    // Each neighbouring pair is linked in turn, giving one Tab chain of all 25 widgets from the
    // key combo to the last staff field. The detail fields follow the layout row by row, with
    // payment right after use type.
    QWidget *order[] = {cbxViewKey,     bbtnSchRsv,           bbtnNewRsv,        bbtnEditRsv,     bbtnDelRsv,
                        lvRsvHis,       edtHisAcceptDateTime, edtHisRsvDateTime, edtHisUseType,   edtHisPayment,
                        edtHisPurpose,  edtHisPersons,        edtHisBetterSeat,  edtHisWorseSeat, edtHisMenu,
                        edtHisPrice,    edtHisMoney,          edtHisRsvName,     nmedtHisManager, edtHisContact,
                        edtHisRsvMemo1, edtHisRsvMemo2,       mmoHisRsvNote,     nmedtHisRsvPIC,  nmedtHisSvcPIC};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
