/*
 * Builds the settings dialog's controls in code: setupUi fills every TEnvironmentUi pointer,
 * placing a tab widget with five pages in the dialog's vertical layout and a bottom row with the
 * hint check box and the two dialog buttons beneath it. The helpers in the anonymous namespace
 * create group boxes, check boxes, icon buttons and caption-dots-value indicator rows, and give
 * each widget an object name equal to the field that holds it. TUpDown is a two-arrow spinner that
 * keeps its position inside a range and reports each accepted move through its changed signal.
 * Apart from TUpDown's own arrows, setupUi connects no signals; it only creates, names and lays
 * out controls.
 */
#include "shell/EnvUi.h"

#include "common/controls/DialogButtons.h"
#include "common/controls/NumEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

// The icon comes from the widget's current style's standard pixmaps, so the picture follows
// whatever style the application runs with.
QPushButton *BitmapButton(const char *name, const QString &caption, QStyle::StandardPixmap pixmap, QWidget *parent)
{
    auto *button = Named(new QPushButton(parent->style()->standardIcon(pixmap), caption, parent), name);
    // Push buttons inside a QDialog are auto-default, so the focused one would take Enter; turning
    // that off keeps these icon buttons out of Enter handling.
    button->setAutoDefault(false);
    return button;
}

QGroupBox *Group(const char *name, const QString &title, QWidget *parent)
{
    // Named hands back the same widget it was given, typed as passed in, which every assignment in
    // this file relies on.
    return Named(new QGroupBox(title, parent), name);
}

QCheckBox *Check(const char *name, const QString &caption, QWidget *parent)
{
    return Named(new QCheckBox(caption, parent), name);
}

// One indicator: caption, dots and the "○" or "×" label.
QWidget *Indicator(const char *name, const QString &caption, QLabel *&captionLabel, QLabel *&value,
                   const char *valueName, QWidget *parent)
{
    // captionLabel and value are written through references so the caller's fields point at these
    // two labels; the dots label in between is not kept anywhere.
    auto *panel = Named(new QWidget(parent), name);
    auto *row = new QHBoxLayout(panel);
    // Zero margins so the indicator row lines up with the other controls in its grid cell instead
    // of being inset.
    row->setContentsMargins(0, 0, 0, 0);
    captionLabel = new QLabel(caption, panel);
    row->addWidget(captionLabel);
    row->addWidget(new QLabel(QStringLiteral("・・・"), panel));
    value = Named(new QLabel(panel), valueName);
    row->addWidget(value);
    // The trailing stretch keeps caption, dots and value packed to the left however wide the row
    // is.
    row->addStretch();
    return panel;
}

} // namespace

TUpDown::TUpDown(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {up, down}) {
        // The arrows never take focus, so keyboard focus stays where it was; auto-repeat makes a
        // held arrow keep stepping.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedSize(ScaleDpi(16), ScaleDpi(11));
        column->addWidget(button);
    }
    // Arrow clicks go through Step and so through SetPosition, which means range checks and the
    // changed signal apply to them as to any other move.
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetRange(int min, int max)
{
    minimum = min;
    maximum = max;
    // The position is pulled into the new range without emitting changed; e.g. position 50 with
    // SetRange(0, 12) silently becomes 12.
    position = std::clamp(position, min, max);
}

bool TUpDown::SetPosition(int value)
{
    // An out-of-range value is refused with the position and signal untouched; with the default
    // range 0 to 100, SetPosition(101) returns false and a held up arrow at 100 emits nothing.
    if (value < minimum || value > maximum)
        return false;
    position = value;
    // Emitted on every accepted call, including one that sets the value it already had.
    emit changed(position);
    return true;
}

void TEnvironmentUi::setupUi(QDialog *dialog)
{
    auto *layout = new QVBoxLayout(dialog);
    // The tab widget is the first item in the dialog's vertical layout; the bottom button row is
    // added last, below it.
    pgctlEnvironment = Named(new QTabWidget(dialog), "pgctlEnvironment");
    layout->addWidget(pgctlEnvironment);

    // Page 0: drive, device, data folder and map.
    tabstCommon = Named(new QWidget, "tabstCommon");
    // Page widgets are created without a parent; addTab reparents each to the tab widget, which
    // owns it from then on, and tab indices follow the order of the addTab calls.
    auto *common = new QVBoxLayout(tabstCommon);
    gbxCD = Group("gbxCD", QStringLiteral("検索CD-ROMドライブ"), tabstCommon);
    auto *cdRow = new QHBoxLayout(gbxCD);
    cbxCD = Named(new QComboBox(gbxCD), "cbxCD");
    cbxCD->setMinimumWidth(ScaleDpi(250));
    bbtnUpdate = BitmapButton("bbtnUpdate", QStringLiteral("更新"), QStyle::SP_DriveCDIcon, gbxCD);
    // Stretch factor 1 gives the combo all spare width while the update button keeps its natural
    // size.
    cdRow->addWidget(cbxCD, 1);
    cdRow->addWidget(bbtnUpdate);
    common->addWidget(gbxCD);

    gbxAdapter = Group("gbxAdapter", QStringLiteral("対応機器設定"), tabstCommon);
    auto *adapter = new QGridLayout(gbxAdapter);
    // AlignTop keeps the caption level with the radio row when the grid rows below make the column
    // taller.
    adapter->addWidget(new QLabel(QStringLiteral("対応機器"), gbxAdapter), 0, 0, Qt::AlignTop);
    pnlAdapterType = Named(new QWidget(gbxAdapter), "pnlAdapterType");
    auto *types = new QHBoxLayout(pnlAdapterType);
    types->setContentsMargins(0, 0, 0, 0);
    rbNormal = Named(new QRadioButton(QStringLiteral("アナログ/デジタル回線"), pnlAdapterType), "rbNormal");
    rbIPPBX = Named(new QRadioButton(QStringLiteral("光回線"), pnlAdapterType), "rbIPPBX");
    rbNone = Named(new QRadioButton(QStringLiteral("使用しない"), pnlAdapterType), "rbNone");
    // The tag property numbers the three kinds 0, 1 and 2 so a handler can read a button's kind as
    // an int; sharing pnlAdapterType as parent makes the three radio buttons mutually exclusive
    // under Qt's auto-exclusive rule.
    rbNormal->setProperty("tag", 0);
    rbIPPBX->setProperty("tag", 1);
    rbNone->setProperty("tag", 2);
    types->addWidget(rbNormal);
    types->addWidget(rbIPPBX);
    types->addWidget(rbNone);
    types->addStretch();
    adapter->addWidget(pnlAdapterType, 0, 1);

    // The normal-line panel and the IP panel occupy grid rows 1 and 2 of column 1; nothing here
    // hides either one.
    pnlNormal = Named(new QWidget(gbxAdapter), "pnlNormal");
    auto *normal = new QHBoxLayout(pnlNormal);
    normal->setContentsMargins(0, 0, 0, 0);
    cbxAdapterNormal = Named(new QComboBox(pnlNormal), "cbxAdapterNormal");
    cbxAdapterNormal->setMinimumWidth(ScaleDpi(260));
    cbxPort = Named(new QComboBox(pnlNormal), "cbxPort");
    normal->addWidget(cbxAdapterNormal, 1);
    normal->addWidget(new QLabel(QStringLiteral("ポート"), pnlNormal));
    normal->addWidget(cbxPort);
    adapter->addWidget(pnlNormal, 1, 1);

    pnlIPPBX = Named(new QWidget(gbxAdapter), "pnlIPPBX");
    auto *ippbx = new QGridLayout(pnlIPPBX);
    ippbx->setContentsMargins(0, 0, 0, 0);
    cbxAdapterIPPBX = Named(new QComboBox(pnlIPPBX), "cbxAdapterIPPBX");
    cbxAdapterIPPBX->setMinimumWidth(ScaleDpi(260));
    btnDetail = Named(new QPushButton(QStringLiteral("詳細設定(&D)"), pnlIPPBX), "btnDetail");
    btnDetail->setAutoDefault(false);
    ippbx->addWidget(cbxAdapterIPPBX, 0, 0);
    ippbx->addWidget(btnDetail, 0, 1);
    // The red note spans both columns, so it runs under the combo and the detail button together.
    ippbx->addWidget(RedNote(QStringLiteral("※詳細設定を行う必要があります"), pnlIPPBX), 1, 0, 1, 2);
    adapter->addWidget(pnlIPPBX, 2, 1);

    // The two indicators share one nested row added at grid row 3, under both adapter panels.
    auto *indicators = new QHBoxLayout;
    pnlAnalogDial = Indicator("pnlAnalogDial", QStringLiteral("発信機能"), lblAnalogDialCaption, lblAnalogDial,
                              "lblAnalogDial", gbxAdapter);
    pnlGetHistory = Indicator("pnlGetHistory", QStringLiteral("着信履歴取込機能"), lblGetHistoryCaption, lblGetHistory,
                              "lblGetHistory", gbxAdapter);
    indicators->addWidget(pnlAnalogDial);
    indicators->addWidget(pnlGetHistory);
    indicators->addStretch();
    adapter->addLayout(indicators, 3, 1);
    common->addWidget(gbxAdapter);

    gbxDataPath = Group("gbxDataPath", QStringLiteral("データ保存フォルダー"), tabstCommon);
    auto *dataRow = new QHBoxLayout(gbxDataPath);
    edtDataPath = Named(new QLineEdit(gbxDataPath), "edtDataPath");
    // Input methods are turned off for the path edit, so keystrokes go straight into the text
    // without conversion.
    edtDataPath->setAttribute(Qt::WA_InputMethodEnabled, false);
    bbtnBrowseDataPath = BitmapButton("bbtnBrowseDataPath", QStringLiteral("参照"), QStyle::SP_DirIcon, gbxDataPath);
    dataRow->addWidget(edtDataPath, 1);
    dataRow->addWidget(bbtnBrowseDataPath);
    common->addWidget(gbxDataPath);

    gbxMap = Group("gbxMap", QStringLiteral("使用する地図ソフト・サービス／検索方法"), tabstCommon);
    auto *mapRow = new QHBoxLayout(gbxMap);
    cbxMapSoft = Named(new QComboBox(gbxMap), "cbxMapSoft");
    // The drop-down shows up to 11 entries before it scrolls.
    cbxMapSoft->setMaxVisibleItems(11);
    cbxMapSearchKind = Named(new QComboBox(gbxMap), "cbxMapSearchKind");
    // Stretch factors 2 and 1 split spare width between the map combo and the search-kind combo in
    // that ratio.
    mapRow->addWidget(cbxMapSoft, 2);
    mapRow->addWidget(cbxMapSearchKind, 1);
    common->addWidget(gbxMap);
    // The trailing stretch on each page keeps its group boxes at the top instead of spreading them
    // down the page.
    common->addStretch();
    pgctlEnvironment->addTab(tabstCommon, QStringLiteral("一般設定"));

    // Page 1: behaviour on calls, start-up and messages.
    tabstOperation = Named(new QWidget, "tabstOperation");
    auto *operation = new QVBoxLayout(tabstOperation);
    gbxReceive = Group("gbxReceive", QStringLiteral("着信時"), tabstOperation);
    auto *receive = new QGridLayout(gbxReceive);
    chkViewNewData = Check("chkViewNewData", QStringLiteral("新しく着信した情報を優先して表示する"), gbxReceive);
    chkPopupRecvHisList = Check("chkPopupRecvHisList", QStringLiteral("着信したら着信履歴一覧を表示する"), gbxReceive);
    chkRingSound = Check("chkRingSound", QStringLiteral("着信したら音を鳴らす"), gbxReceive);
    edtWaveFile = Named(new QLineEdit(gbxReceive), "edtWaveFile");
    bbtnBrowseWaveFile = BitmapButton("bbtnBrowseWaveFile", QStringLiteral("参照"), QStyle::SP_DirIcon, gbxReceive);
    bbtnPlay = BitmapButton("bbtnPlay", QStringLiteral("再生"), QStyle::SP_MediaPlay, gbxReceive);
    chkNotMoveFocus =
        Check("chkNotMoveFocus", QStringLiteral("着信してもアプリケーションにフォーカスを移動しない"), gbxReceive);
    // Check boxes span all three columns; the wave file edit, browse and play buttons share row 3
    // across those columns.
    receive->addWidget(chkViewNewData, 0, 0, 1, 3);
    receive->addWidget(chkPopupRecvHisList, 1, 0, 1, 3);
    receive->addWidget(chkRingSound, 2, 0, 1, 3);
    receive->addWidget(edtWaveFile, 3, 0);
    receive->addWidget(bbtnBrowseWaveFile, 3, 1);
    receive->addWidget(bbtnPlay, 3, 2);
    receive->addWidget(chkNotMoveFocus, 4, 0, 1, 3);
    // Column 0 holds the wave file edit, so this minimum sets how wide the path field stays.
    receive->setColumnMinimumWidth(0, ScaleDpi(280));
    operation->addWidget(gbxReceive);
    gbxStartup = Group("gbxStartup", QStringLiteral("起動時"), tabstOperation);
    chkViewSplash =
        Check("chkViewSplash", QStringLiteral("アプリケーション起動時にスプラッシュ画面を表示する"), gbxStartup);
    (new QVBoxLayout(gbxStartup))->addWidget(chkViewSplash);
    operation->addWidget(gbxStartup);
    gbxViewMsg = Group("gbxViewMsg", QStringLiteral("メッセージ表示"), tabstOperation);
    chkWindowsEnd = Check("chkWindowsEnd", QStringLiteral("Windows終了時に確認ダイアログを表示する"), gbxViewMsg);
    (new QVBoxLayout(gbxViewMsg))->addWidget(chkWindowsEnd);
    operation->addWidget(gbxViewMsg);
    operation->addStretch();
    pgctlEnvironment->addTab(tabstOperation, QStringLiteral("動作"));

    // Page 2: the customer card's auto-save.
    tabstCsmMeibo = Named(new QWidget, "tabstCsmMeibo");
    auto *meibo = new QVBoxLayout(tabstCsmMeibo);
    gbxAutoSave = Group("gbxAutoSave", QStringLiteral("自動保存"), tabstCsmMeibo);
    auto *autoSave = new QVBoxLayout(gbxAutoSave);
    chkAutoSave =
        Check("chkAutoSave", QStringLiteral("別のデータを照会する時や画面を閉じる時に自動保存する"), gbxAutoSave);
    chkSaveConfirm = Check("chkSaveConfirm", QStringLiteral("保存前に確認メッセージを表示する"), gbxAutoSave);
    autoSave->addWidget(chkAutoSave);
    auto *confirmRow = new QHBoxLayout;
    // The scaled indent sets the confirmation check box visibly under the auto-save check box it
    // belongs to.
    confirmRow->addSpacing(ScaleDpi(16));
    confirmRow->addWidget(chkSaveConfirm);
    autoSave->addLayout(confirmRow);
    autoSave->addWidget(
        RedNote(QStringLiteral("※着信情報を優先表示する時は確認メッセージは表示されません"), gbxAutoSave));
    meibo->addWidget(gbxAutoSave);
    meibo->addStretch();
    pgctlEnvironment->addTab(tabstCsmMeibo, QStringLiteral("お客様名簿"));

    // Page 3: the automatic deletion of old calls.
    tabstRecvHis = Named(new QWidget, "tabstRecvHis");
    auto *recvHis = new QVBoxLayout(tabstRecvHis);
    gbxAutoDel = Group("gbxAutoDel", QStringLiteral("自動削除"), tabstRecvHis);
    auto *autoDel = new QVBoxLayout(gbxAutoDel);
    autoDel->addWidget(RedNote(QStringLiteral("※アプリケーションを起動した時に削除します"), gbxAutoDel));
    auto *monthRow = new QHBoxLayout;
    edtDeleteMonth = Named(new TNumEdit(gbxAutoDel), "edtDeleteMonth");
    edtDeleteMonth->SetNumOnly(true);
    // At most two characters can be typed for the month count, so the edit holds no more than 99.
    edtDeleteMonth->setMaxLength(2);
    edtDeleteMonth->SetAlignment(taRightJustify);
    edtDeleteMonth->setFixedWidth(ScaleDpi(32));
    // setupUi sets no range on this spinner and connects it to nothing, so its defaults of 0 to
    // 100 and position 0 hold until other code changes them.
    udDeleteMonth = Named(new TUpDown(gbxAutoDel), "udDeleteMonth");
    monthRow->addWidget(edtDeleteMonth);
    monthRow->addWidget(udDeleteMonth);
    monthRow->addWidget(new QLabel(QStringLiteral("ヶ月以上前の着信履歴データを削除する"), gbxAutoDel));
    monthRow->addStretch();
    autoDel->addLayout(monthRow);
    recvHis->addWidget(gbxAutoDel);
    recvHis->addStretch();
    pgctlEnvironment->addTab(tabstRecvHis, QStringLiteral("着信履歴"));

    // Page 4: memo names and the menu window.
    tabstView = Named(new QWidget, "tabstView");
    auto *view = new QVBoxLayout(tabstView);
    gbxMemo = Group("gbxMemo", QStringLiteral("メモ項目名称"), tabstView);
    auto *memo = new QGridLayout(gbxMemo);
    // Each memo edit is a child of gbxMemo with the same scaled minimum width; the reference
    // capture only reaches gbxMemo through this.
    const auto memoEdit = [&](const char *name) {
        auto *edit = Named(new QLineEdit(gbxMemo), name);
        edit->setMinimumWidth(ScaleDpi(120));
        return edit;
    };
    edtCsmMeiboMemo1 = memoEdit("edtCsmMeiboMemo1");
    edtCsmMeiboMemo2 = memoEdit("edtCsmMeiboMemo2");
    edtRsvHisMemo1 = memoEdit("edtRsvHisMemo1");
    edtRsvHisMemo2 = memoEdit("edtRsvHisMemo2");
    // Grid columns: 0 holds the row captions, 1 and 3 the number labels, and 2 and 4 the edits.
    memo->addWidget(new QLabel(QStringLiteral("お客様名簿："), gbxMemo), 0, 0);
    memo->addWidget(new QLabel(QStringLiteral("１"), gbxMemo), 0, 1);
    memo->addWidget(edtCsmMeiboMemo1, 0, 2);
    memo->addWidget(new QLabel(QStringLiteral("２"), gbxMemo), 0, 3);
    memo->addWidget(edtCsmMeiboMemo2, 0, 4);
    memo->addWidget(new QLabel(QStringLiteral("予約履歴："), gbxMemo), 1, 0);
    memo->addWidget(new QLabel(QStringLiteral("１"), gbxMemo), 1, 1);
    memo->addWidget(edtRsvHisMemo1, 1, 2);
    memo->addWidget(new QLabel(QStringLiteral("２"), gbxMemo), 1, 3);
    memo->addWidget(edtRsvHisMemo2, 1, 4);
    view->addWidget(gbxMemo);
    gbxVisibleMenu = Group("gbxVisibleMenu", QStringLiteral("メニューの表示"), tabstView);
    chkVisibleMenu = Check("chkVisibleMenu", QStringLiteral("メニューをデスクトップ上に表示する"), gbxVisibleMenu);
    (new QVBoxLayout(gbxVisibleMenu))->addWidget(chkVisibleMenu);
    view->addWidget(gbxVisibleMenu);
    view->addStretch();
    pgctlEnvironment->addTab(tabstView, QStringLiteral("画面・表示"));

    // The tip check box is a direct child of the dialog, outside every page, so it stays visible
    // whichever tab is current.
    chkTip = Check("chkTip", QStringLiteral("ヒント表示"), dialog);
    btnSet = DialogButton(dialog, "btnSet", QStringLiteral("設定"));
    btnCancel = DialogButton(dialog, "btnCancel", QString());
    QHBoxLayout *bottom = RightButtonRow({btnSet, btnCancel});
    // Inserted at index 0, the check box comes before everything RightButtonRow put in the row, so
    // it sits to the left of the buttons.
    bottom->insertWidget(0, chkTip);
    layout->addLayout(bottom);
}
