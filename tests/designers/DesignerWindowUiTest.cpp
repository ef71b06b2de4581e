// The designer window's controls built on a bare dialog: every action's caption, hints, shortcut, Tag,
// tick and menu as tables, the texts of the three kinds, and the items that carry another action.
#include "designers/core/DesignerWindowUi.h"

#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/ActionHints.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// One expected action as setupUi should build it. An empty toolTip skips the tool tip check, while
// an empty statusTip or shortcut asserts that the action has none.
struct UiActionRow
{
    // Matched against QObject::objectName through findChild on the dialog. Rows such as
    // mmiPaperSize and mmiToolBar are actions too, despite the mmi prefix.
    const char *name;
    // Compared with QAction::text(), so the "(&N)" mnemonic markers and trailing "..." are part of
    // the expected caption.
    const char *caption;
    const char *toolTip;
    const char *statusTip;
    const char *shortcut; // portable text
    int tag;              // -1: none
    const char *menu;     // the menu holding it
};

// The address designer's actions whose texts do not depend on the kind.
const UiActionRow UiActionRows[] = {
    {"actNew", "新規作成(&N)", "新規作成", "新しく宛名のレイアウトを作成します", "Ctrl+N", -1, "mmiFile"},
    {"actOpen", "開く(&O)...", "開く", "保存された宛名レイアウトを開きます", "Ctrl+O", -1, "mmiFile"},
    {"actRecent", "最近開いたファイル(&R)", "", "", "", -1, "mmiFile"},
    {"actClose", "閉じる(&C)", "現在開いている宛名レイアウトを閉じます", "現在開いている宛名レイアウトを閉じます",
     "Ctrl+F4", -1, "mmiFile"},
    {"actSave", "上書き保存(&S)", "上書き保存", "編集中の宛名レイアウトを保存します", "Ctrl+S", -1, "mmiFile"},
    {"actSaveAs", "名前を付けて保存(&A)...", "編集中の宛名レイアウトに名前を付けて保存します",
     "編集中の宛名レイアウトに名前を付けて保存します", "Ctrl+Shift+S", -1, "mmiFile"},
    {"actPrintSet", "印刷設定(&U)...", "", "", "", -1, "mmiFile"},
    {"actPrint", "印刷(&P)...", "印刷", "表示中の宛名レイアウトでお客様名簿データや差出人情報を印刷します", "", -1,
     "mmiFile"},
    {"actExit", "印刷の終了(&E)", "印刷の終了", "宛名印刷を終了します", "", -1, "mmiFile"},
    {"actUndo", "元に戻す(&U)", "元に戻す", "直前の操作を取り消します", "Ctrl+Z", 0, "mmiEdit"},
    {"actRedo", "やり直し(&R)", "やり直し", "取り消した操作をやり直します", "Ctrl+Shift+Z", 1, "mmiEdit"},
    {"actCopy", "枠のコピー(&C)", "選択した枠をコピーします", "選択した枠をコピーします", "Ctrl+C", -1, "mmiEdit"},
    {"actPaste", "枠の貼り付け(&P)", "コピーした枠を宛名レイアウトに貼り付けます",
     "コピーした枠を宛名レイアウトに貼り付けます", "Ctrl+V", -1, "mmiEdit"},
    {"actDelete", "枠の削除(&D)", "枠の削除", "選択している枠を削除します", "", -1, "mmiEdit"},
    {"actRectPos", "枠の移動(&M)", "", "", "", -1, "mmiEdit"},
    {"actPaperCenterV", "用紙の上下中央に移動(&V)", "選択した枠を用紙の縦方向の中央に移動します",
     "選択した枠を用紙の縦方向の中央に移動します", "", 0, "mmiRectPos"},
    {"actPaperCenterH", "用紙の左右中央に移動(&H)", "選択した枠を用紙の横方向の中央に移動します",
     "選択した枠を用紙の横方向の中央に移動します", "", 1, "mmiRectPos"},
    {"actPaperCenter", "用紙の中央に移動(&C)", "選択した枠を用紙の中央に移動します",
     "選択した枠を用紙の中央に移動します", "", 2, "mmiRectPos"},
    {"actEqualPaperH", "用紙に合わせて横に等間隔に並べる(&E)", "選択した複数の枠を用紙内で横に等間隔に並べます",
     "選択した複数の枠を用紙内で横に等間隔に並べます", "", 0, "mmiRectPos"},
    {"actEqualPaperV", "用紙に合わせて縦に等間隔に並べる(&Q)", "選択した複数の枠を用紙内で縦に等間隔に並べます",
     "選択した複数の枠を用紙内で縦に等間隔に並べます", "", 1, "mmiRectPos"},
    {"actEqualEndsH", "両端の枠に合わせて横に等間隔に並べる(&N)", "選択した複数の枠を両端の枠内で横に等間隔に並べます",
     "選択した複数の枠を両端の枠内で横に等間隔に並べます", "", 2, "mmiRectPos"},
    {"actEqualEndsV", "両端の枠に合わせて縦に等間隔に並べる(&D)", "選択した複数の枠を両端の枠内で縦に等間隔に並べます",
     "選択した複数の枠を両端の枠内で縦に等間隔に並べます", "", 3, "mmiRectPos"},
    {"actRectUnite", "枠の位置あわせ(&O)", "", "", "", -1, "mmiEdit"},
    {"actRectTop", "上に揃える(&T)", "選択した複数の枠の位置を上辺で揃えます", "選択した複数の枠の位置を上辺で揃えます",
     "", 0, "mmiRectUnite"},
    {"actRectBottom", "下に揃える(&B)", "選択した複数の枠の位置を下辺で揃えます",
     "選択した複数の枠の位置を下辺で揃えます", "", 1, "mmiRectUnite"},
    {"actRectRight", "右に揃える(&R)", "選択した複数の枠の位置を右辺で揃えます",
     "選択した複数の枠の位置を右辺で揃えます", "", 2, "mmiRectUnite"},
    {"actRectLeft", "左に揃える(&L)", "選択した複数の枠の位置を左辺で揃えます",
     "選択した複数の枠の位置を左辺で揃えます", "", 3, "mmiRectUnite"},
    {"actRectCenterV", "上下中央に揃える(&F)", "選択した複数の枠の縦方向の中心位置を揃えます",
     "選択した複数の枠の縦方向の中心位置を揃えます", "", 4, "mmiRectUnite"},
    {"actRectCenterH", "左右中央に揃える(&D)", "選択した複数の枠の横方向の中心位置を揃えます",
     "選択した複数の枠の横方向の中心位置を揃えます", "", 5, "mmiRectUnite"},
    {"actRectCenter", "中心に揃える(&O)", "選択した複数の枠の中心位置を揃えます",
     "選択した複数の枠の中心位置を揃えます", "", 6, "mmiRectUnite"},
    {"actRectWidth", "幅を揃える(&W)", "選択した複数の枠の幅を揃えます", "選択した複数の枠の幅を揃えます", "", 7,
     "mmiRectUnite"},
    {"actRectHeight", "高さを揃える(&E)", "選択した複数の枠の高さを揃えます", "選択した複数の枠の高さを揃えます", "", 8,
     "mmiRectUnite"},
    {"actRectSize", "幅・高さを揃える(&A)", "選択した複数の枠の幅と高さを揃えます",
     "選択した複数の枠の幅と高さを揃えます", "", 9, "mmiRectUnite"},
    {"actZOrder", "枠の上下(&Z)", "", "", "", -1, "mmiEdit"},
    {"actTop", "最も上へ(&T)", "選択した枠を最も上に移動します", "選択した枠を最も上に移動します", "", 0, "mmiZOrder"},
    {"actUp", "ひとつ上へ(&U)", "選択した枠をひとつ上に移動します", "選択した枠をひとつ上に移動します", "", 1,
     "mmiZOrder"},
    {"actDown", "ひとつ下へ(&D)", "選択した枠をひとつ下に移動します", "選択した枠をひとつ下に移動します", "", 2,
     "mmiZOrder"},
    {"actBottom", "最も下へ(&B)", "選択した枠を最も下に移動します", "選択した枠を最も下に移動します", "", 3,
     "mmiZOrder"},
    {"actDefaultLayout", "標準の配置に戻す(&L)", "選択した枠もしくは全ての枠を標準の配置に戻します",
     "選択した枠もしくは全ての枠を標準の配置に戻します", "", -1, "mmiEdit"},
    {"actIllust", "イラストの選択(&I)...", "イラストの選択", "画像参照ツールを開いてイラストを選択します", "", -1,
     "mmiInsert"},
    {"actIllustSet", "表示の設定(&V)...", "イラストの表示設定", "選択したイラストの向きや型抜きなどの設定をします", "",
     -1, "mmiLayout"},
    {"actWord", "文章の追加(&W)...", "文章の追加", "新しい文章を編集して追加します", "", 0, "mmiInsert"},
    {"actWordEdit", "文章の編集(&W)...", "文章の編集", "選択した文章を再編集します", "", 1, "mmiLayout"},
    {"actWordSet", "表示の設定(&V)...", "文章の表示設定", "選択した文章のフォントや配置などの設定をします", "", -1,
     "mmiLayout"},
    {"actFigure", "図形の追加(&F)...", "図形の追加", "新しい図形を設定して追加します", "", 0, "mmiInsert"},
    {"actFigureSet", "図形の設定(&V)...", "図形の設定", "選択した図形の種類や色などの設定をします", "", 1, "mmiLayout"},
    {"actQRCode", "QRコードの追加(&Q)...", "QRコードの追加", "新しいQRコードを設定して追加します", "", 0, "mmiInsert"},
    {"actQRCodeSet", "QRコードの設定(&V)...", "QRコードの設定", "選択したQRコードの内容や大きさなどの設定をします", "",
     1, "mmiLayout"},
    {"actBarcodeSet", "バーコードの設定(&B)...", "バーコードの設定", "レイアウトに表示するバーコードを設定します", "",
     -1, "mmiLayout"},
    {"actAdditionSet", "追加情報の設定(&A)...", "追加情報の設定", "レイアウトに表示する追加情報を設定します", "", -1,
     "mmiLayout"},
    {"actFont", "フォントの設定(&T)...", "フォントの設定", "選択した枠のフォントを設定します", "", -1, "mmiLayout"},
    {"actFormat", "用紙の設定(&P)...", "用紙の設定", "印刷する用紙を設定・変更します", "", -1, "mmiLayout"},
    {"actDetail", "フォント・配置の詳細設定(&Y)...", "フォント・配置の詳細設定",
     "フォントや文字の配置などのレイアウトの詳細を設定します", "", -1, "mmiLayout"},
    {"actDataForm", "表示情報の書式の設定(&F)...", "書式の設定", "住所や郵便番号の書式・連名の配置などを設定します", "",
     -1, "mmiLayout"},
    {"actSender", "差出人の表示(&S)", "差出人の表示", "差出人の表示・非表示を切り替えます", "", -1, "mmiLayout"},
    {"actSenderEdit", "差出人の編集(&N)...", "差出人の編集", "差出人の編集画面を開きます", "", -1, "mmiLayout"},
    {"actFirst", "最初のデータ(&F)", "最初のデータを表示", "登録名簿一覧の最初のデータを表示します", "", 0, "mmiMove"},
    {"actPrior", "前のデータ(&P)", "前のデータを表示", "表示中のデータのひとつ前のデータを表示します", "", 1,
     "mmiMove"},
    {"actNext", "次のデータ(&N)", "次のデータを表示", "表示中のデータの次のデータを表示します", "", 2, "mmiMove"},
    {"actLast", "最後のデータ(&L)", "最後のデータを表示", "登録名簿一覧の最後のデータを表示します", "", 3, "mmiMove"},
    {"actViewMeiboList", "お客様名簿一覧の表示(&M)", "お客様名簿一覧の表示", "お客様名簿一覧画面を表示します", "", -1,
     "mmiData"},
    {"actEditData", "登録名簿データの編集(&E)...", "登録名簿データの編集", "表示中のデータの詳細画面を開きます", "", -1,
     "mmiData"},
    {"actGrid", "グリッドの表示(&G)", "グリッドの表示", "用紙イメージ上にグリッドを表示します", "", -1, "mmiView"},
    {"actGridNone", "表示しない(&N)", "", "", "", 0, "mmiGrid"},
    {"actGridSmall", "小さめ(&S)", "", "", "", 1, "mmiGrid"},
    {"actGridNomal", "ふつう(&O)", "", "", "", 2, "mmiGrid"},
    {"actGridBig", "大きめ(&B)", "", "", "", 3, "mmiGrid"},
    {"actAdjustGrid", "グリッドに合わせる(&L)", "グリッドに合わせる", "枠の移動・サイズ変更をグリッドにあわせます", "",
     -1, "mmiView"},
    {"actPrintRange", "印刷領域の表示(&P)", "印刷領域の表示", "現在のプリンタの印刷可能領域を表示します", "", -1,
     "mmiView"},
    {"mmiPaperSize", "用紙全体を表示", "", "", "", 0, "mmiRatio"},
    {"mmiRatio200", "200%", "", "", "", 1, "mmiRatio"},
    {"mmiRatio175", "175%", "", "", "", 2, "mmiRatio"},
    {"mmiRatio150", "150%", "", "", "", 3, "mmiRatio"},
    {"mmiRatio125", "125%", "", "", "", 4, "mmiRatio"},
    {"mmiRatio100", "100%", "", "", "", 5, "mmiRatio"},
    {"mmiRatio75", "75%", "", "", "", 6, "mmiRatio"},
    {"mmiRatio50", "50%", "", "", "", 7, "mmiRatio"},
    {"mmiToolBar", "ツールバー表示(&T)", "", "", "Ctrl+T", -1, "mmiView"},
    {"mmiShowMenu", "メニュー表示(&M)", "", "", "", -1, "mmiView"},
};

// Gives each test a bare QDialog to act as the designer form, plus the object that fills it. Tests
// call setupUi themselves, so each one picks the designer kind it needs.
class DesignerWindowUiTest : public ::testing::Test
{
protected:
    // Looks the action up by object name among the dialog's descendants. A missing action is
    // recorded as a non-fatal failure naming it, and null is still returned, so callers must
    // ASSERT on the result before using it.
    QAction *action(const char *name) const
    {
        auto *found = form.findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Parent of everything setupUi creates; findChild and findChildren on it reach every action
    // and menu.
    QDialog form;
    TDesignerWindowUi ui;
};

// Builds the address designer, then checks each table row against the action with that object
// name. A failed row stops only that row's checks, and SCOPED_TRACE names the row in every
// failure.
TEST_F(DesignerWindowUiTest, EveryActionHasItsCaptionHintsShortcutTagAndMenu)
{
    // Built as the address kind because the table above holds the address designer's texts.
    ui.setupUi(&form, DesignerKind::Address);
    for (const UiActionRow &row : UiActionRows) {
        SCOPED_TRACE(row.name);
        QAction *act = action(row.name);
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->text(), QString::fromUtf8(row.caption));
        // Qt makes a tool tip from the caption when none is set; the hint's short part is the one set.
        if (*row.toolTip) {
            EXPECT_EQ(act->toolTip(), QString::fromUtf8(row.toolTip));
        }
        EXPECT_EQ(act->statusTip(), QString::fromUtf8(row.statusTip));
        // Comparing portable text keeps "Ctrl+N" stable across platforms. An empty row shortcut
        // means an empty key sequence.
        EXPECT_EQ(act->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(row.shortcut));
        // The tag is the action's place within its group. For example, actRectTop to actRectSize
        // run 0 to 9 inside mmiRectUnite, and -1 marks an ungrouped action.
        EXPECT_EQ(ActionTag(act), row.tag);
        // The action must be a direct entry of the named menu. Submenu items such as
        // actPaperCenter are therefore checked against mmiRectPos, not against mmiEdit, which
        // holds the submenu's own actRectPos.
        auto *menu = form.findChild<QMenu *>(QString::fromLatin1(row.menu));
        ASSERT_NE(menu, nullptr) << row.menu;
        EXPECT_TRUE(menu->actions().contains(act)) << row.menu;
    }
}

// Checks the start-up state: which actions are enabled, which are checkable and ticked, and which
// are hidden before any object is chosen.
TEST_F(DesignerWindowUiTest, OnlyWhatStartUpNeedsIsEnabledAndTheTicksAreTheDefaults)
{
    ui.setupUi(&form, DesignerKind::Address);
    // Only these three act-prefixed actions may be enabled; every other act action must start
    // disabled.
    const std::set<QString> enabled = {"actNew", "actOpen", "actExit"};
    for (QAction *act : form.findChildren<QAction *>()) {
        // The prefix filter leaves out the mmi-named zoom, toolbar and menu items, which start
        // enabled and are checked separately below.
        if (act->objectName().startsWith(QStringLiteral("act"))) {
            EXPECT_EQ(act->isEnabled(), enabled.count(act->objectName()) == 1) << act->objectName().toStdString();
        }
    }
    for (QAction *item : ui.mmiRatioItems)
        EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(ui.mmiToolBar->isEnabled());
    EXPECT_TRUE(ui.mmiShowMenu->isEnabled());

    // Expected checkable and checked state for one action. The last two entries show that ordinary
    // commands are not checkable at all.
    struct Tick
    {
        QAction *action;
        bool checkable;
        bool checked;
    };
    // The ticked defaults are grid level "none", print range, toolbar, menu and the whole-paper
    // zoom. mmiRatioItems[5] is checkable but starts unticked.
    const Tick ticks[] = {
        {ui.actSender, true, false},     {ui.actGrid, true, false},      {ui.actGridNone, true, true},
        {ui.actGridSmall, true, false},  {ui.actGridNomal, true, false}, {ui.actGridBig, true, false},
        {ui.actAdjustGrid, true, false}, {ui.actPrintRange, true, true}, {ui.mmiToolBar, true, true},
        {ui.mmiShowMenu, true, true},    {ui.mmiPaperSize, true, true},  {ui.mmiRatioItems[5], true, false},
        {ui.actNew, false, false},       {ui.actDelete, false, false},
    };
    for (const Tick &tick : ticks) {
        SCOPED_TRACE(tick.action->objectName().toStdString());
        EXPECT_EQ(tick.action->isCheckable(), tick.checkable);
        EXPECT_EQ(tick.action->isChecked(), tick.checked);
    }
    // With no primary object the free objects' settings and the record editor are hidden.
    for (QAction *hidden :
         {ui.actIllustSet, ui.actWordEdit, ui.actWordSet, ui.actFigureSet, ui.actQRCodeSet, ui.actEditData})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
}

// setKindTexts rewrites the kind-dependent hints and the data-format caption. Switching the kind
// must replace every one of these texts.
TEST_F(DesignerWindowUiTest, KindTextsNameTheKindsDocuments)
{
    // The texts that differ by kind. Where the tool tip and status tip are equal, as for actClose,
    // one field serves both.
    struct KindRow
    {
        DesignerKind kind;
        const char *newHint;
        const char *openStatus;
        const char *closeHint;
        const char *saveStatus;
        const char *saveAsHint;
        const char *printStatus;
        const char *exitStatus;
        const char *pasteHint;
        const char *dataForm;
    };
    // The Address row repeats the address texts of the main table. The Label and Card rows share a
    // paste hint without the kind's name, and a data-format caption spelled differently from the
    // address one.
    const KindRow rows[] = {
        {DesignerKind::Address, "新しく宛名のレイアウトを作成します", "保存された宛名レイアウトを開きます",
         "現在開いている宛名レイアウトを閉じます", "編集中の宛名レイアウトを保存します",
         "編集中の宛名レイアウトに名前を付けて保存します",
         "表示中の宛名レイアウトでお客様名簿データや差出人情報を印刷します", "宛名印刷を終了します",
         "コピーした枠を宛名レイアウトに貼り付けます", "表示情報の書式の設定(&F)..."},
        {DesignerKind::Label, "新しくラベルのレイアウトを作成します", "保存されたラベルレイアウトを開きます",
         "現在開いているラベルレイアウトを閉じます", "編集中のラベルレイアウトを保存します",
         "編集中のラベルレイアウトに名前を付けて保存します",
         "表示中のラベルレイアウトでお客様名簿データや差出人情報を印刷します", "ラベル印刷を終了します",
         "コピーした枠をレイアウトに貼り付けます", "表示情報の書式設定(&F)..."},
        {DesignerKind::Card, "新しく名刺のレイアウトを作成します", "保存された名刺レイアウトを開きます",
         "現在開いている名刺レイアウトを閉じます", "編集中の名刺レイアウトを保存します",
         "編集中の名刺レイアウトに名前を付けて保存します",
         "表示中の名刺レイアウトでお客様名簿データや差出人情報を印刷します", "名刺印刷を終了します",
         "コピーした枠をレイアウトに貼り付けます", "表示情報の書式設定(&F)..."},
    };
    // The label designer is built as a label designer and switched to the card mode afterwards.
    ui.setupUi(&form, DesignerKind::Label);
    // One ui is reused in the order address, label, card after being built as a label designer.
    // Each call must therefore set every checked text afresh, rather than relying on the kind
    // passed to setupUi.
    for (const KindRow &row : rows) {
        // DesignerKind is cast to int so the trace can print it.
        SCOPED_TRACE(static_cast<int>(row.kind));
        ui.setKindTexts(row.kind);
        EXPECT_EQ(ui.actNew->statusTip(), QString::fromUtf8(row.newHint));
        // The tool tips of actNew, actPrint and actExit stay the same for all three kinds; only
        // their status tips change.
        EXPECT_EQ(ui.actNew->toolTip(), QStringLiteral("新規作成"));
        EXPECT_EQ(ui.actOpen->statusTip(), QString::fromUtf8(row.openStatus));
        EXPECT_EQ(ui.actClose->toolTip(), QString::fromUtf8(row.closeHint));
        EXPECT_EQ(ui.actClose->statusTip(), QString::fromUtf8(row.closeHint));
        EXPECT_EQ(ui.actSave->statusTip(), QString::fromUtf8(row.saveStatus));
        EXPECT_EQ(ui.actSaveAs->statusTip(), QString::fromUtf8(row.saveAsHint));
        EXPECT_EQ(ui.actPrint->toolTip(), QStringLiteral("印刷"));
        EXPECT_EQ(ui.actPrint->statusTip(), QString::fromUtf8(row.printStatus));
        EXPECT_EQ(ui.actExit->toolTip(), QStringLiteral("印刷の終了"));
        EXPECT_EQ(ui.actExit->statusTip(), QString::fromUtf8(row.exitStatus));
        EXPECT_EQ(ui.actPaste->statusTip(), QString::fromUtf8(row.pasteHint));
        EXPECT_EQ(ui.actDataForm->text(), QString::fromUtf8(row.dataForm));
    }
}

// Visibility is fixed when setupUi runs. Each kind therefore gets its own dialog and ui, created
// fresh in every pass so nothing carries over.
TEST_F(DesignerWindowUiTest, EachTwinShowsOnlyItsOwnItems)
{
    for (DesignerKind kind : {DesignerKind::Address, DesignerKind::Label}) {
        QDialog dialog;
        TDesignerWindowUi twin;
        twin.setupUi(&dialog, kind);
        const bool address = kind == DesignerKind::Address;
        SCOPED_TRACE(address ? "address" : "label");
        EXPECT_EQ(dialog.windowTitle(), address ? QStringLiteral("宛名印刷") : QStringLiteral("ラベル印刷"));
        // For actions, isVisible reads the action's own flag. Tool buttons use
        // isVisibleTo(&dialog) instead, because the dialog is never shown and plain isVisible
        // would be false for every widget.
        EXPECT_EQ(twin.actSender->isVisible(), address);
        EXPECT_EQ(twin.actBarcodeSet->isVisible(), address);
        EXPECT_EQ(twin.pmiSender->isVisible(), address);
        EXPECT_EQ(twin.pmiBarcode->isVisible(), address);
        EXPECT_EQ(twin.tbtnBarcode->isVisibleTo(&dialog), address);
        EXPECT_EQ(twin.actAdditionSet->isVisible(), !address);
        EXPECT_EQ(twin.pmiAddition->isVisible(), !address);
        EXPECT_EQ(twin.tbtnAddition->isVisibleTo(&dialog), !address);
        // The sender editor stays visible for both kinds; only the sender toggle is address-only.
        EXPECT_TRUE(twin.actSenderEdit->isVisible());
        // The address designer's two tool buttons carry hints of their own.
        EXPECT_EQ(twin.tbtnCustomLayout->statusTip(),
                  address ? QStringLiteral("フォントの基準サイズや枠内での情報の配置などを設定します")
                          : QStringLiteral("フォントや文字の配置などのレイアウトの詳細を設定します"));
        // The address designer's tool button has a short hint of its own. For the label kind, the
        // button carries the same long hint as actDataForm.
        EXPECT_EQ(twin.tbtnDataForm->statusTip(),
                  address ? QStringLiteral("表示情報の書式を設定します")
                          : QStringLiteral("住所や郵便番号の書式・連名の配置などを設定します"));
        // The tool tip of the custom-layout button does not depend on the kind.
        EXPECT_EQ(twin.tbtnCustomLayout->toolTip(), QStringLiteral("フォント・配置の詳細設定"));
    }
}

// Checks the status bar's zoom combos, the preview surface and its nesting, and the preview
// toolbar's initial state.
TEST_F(DesignerWindowUiTest, SurfaceStatusBarCombosAndPreviewToolBar)
{
    ui.setupUi(&form, DesignerKind::Address);
    // The combos' first entry is shorter than the mmiPaperSize caption. The remaining entries
    // match the mmiRatio items in order.
    const QStringList zoom = {"用紙全体", "200%", "175%", "150%", "125%", "100%", "75%", "50%"};
    // Both zoom combos must list the same entries in the same order.
    for (QComboBox *combo : {ui.cbxRatio, ui.cbxRatio2}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, zoom) << combo->objectName().toStdString();
    }
    // The card panel and the spacer share one parent, and that parent is the widget the scroll box
    // scrolls.
    EXPECT_EQ(ui.pnlCard->parentWidget(), ui.bvSpacer->parentWidget());
    EXPECT_EQ(ui.sbxPreview->widget(), ui.pnlCard->parentWidget());
    // StrongFocus lets the panel take keyboard focus both by tab and by click.
    EXPECT_EQ(ui.pnlCard->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(ui.pnlCard->Color(), QColor(Qt::white));
    // The second status panel shows the 100% zoom at start; leading spaces and the full-width
    // colon are part of the expected text.
    EXPECT_EQ(ui.StatusBarPanels[1]->text(), QStringLiteral("  表示： 100%"));
    EXPECT_EQ(ui.lblViewRect->parentWidget(), ui.cbxViewRect->parentWidget());
    EXPECT_EQ(ui.tbtnPriorPreview->text(), QStringLiteral("前ページ"));
    EXPECT_EQ(ui.tbtnNextPreview->text(), QStringLiteral("次ページ"));
    EXPECT_EQ(ui.tbtnPreviewClose->text(), QStringLiteral(" 閉じる "));
    // At start the preview toolbar is hidden and the main toolbar's panel is shown.
    EXPECT_FALSE(ui.PreviewToolBar->isVisibleTo(&form));
    EXPECT_TRUE(ui.pnlToolBar->isVisibleTo(&form));
    EXPECT_EQ(ui.MainToolBar->parentWidget(), ui.pnlToolBar);
    EXPECT_EQ(ui.tbtnGrid->menu(), ui.GridPopupMenu);
    // actRecent is the submenu's own menu action. That is why it appears in mmiFile with no hints
    // or shortcut.
    EXPECT_EQ(ui.mmiRecent->menuAction(), ui.actRecent);
}

// Popup items such as pmiFont follow their menu action's enabled state and caption, and trigger
// that action. The grid popup keeps its ticks in step with the grid-level actions.
TEST_F(DesignerWindowUiTest, CarryingItemsFollowAndTriggerTheirAction)
{
    ui.setupUi(&form, DesignerKind::Address);
    int fonts = 0;
    // Counts how often actFont fires, to prove that the popup item forwards to it.
    QObject::connect(ui.actFont, &QAction::triggered, [&fonts] { ++fonts; });
    // actFont starts disabled, so its popup item must also start disabled, then follow once the
    // action is enabled.
    EXPECT_FALSE(ui.pmiFont->isEnabled());
    ui.actFont->setEnabled(true);
    EXPECT_TRUE(ui.pmiFont->isEnabled());
    EXPECT_EQ(ui.pmiFont->text(), ui.actFont->text());
    ui.pmiFont->trigger();
    EXPECT_EQ(fonts, 1);
    // Hiding a popup item leaves the menu's item alone.
    ui.pmiFont->setVisible(false);
    // The link only runs from action to item: hiding the item must not hide actFont.
    EXPECT_TRUE(ui.actFont->isVisible());

    // The grid drop-down: short captions, the level's action ticked through it, the ticks kept in step.
    const char *const captions[4] = {"表示しない", "小さめ", "ふつう", "大きめ"};
    // The popup captions are the grid actions' captions without their "(&X)" mnemonics.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(ui.GridPopupItems[level]->text(), QString::fromUtf8(captions[level]));
    // The grid levels start disabled; they are enabled so that triggering through the popup
    // reaches them.
    for (QAction *level : {ui.actGridNone, ui.actGridSmall, ui.actGridNomal, ui.actGridBig})
        level->setEnabled(true);
    // Choosing "ふつう" (index 2) must tick actGridNomal, untick the previous default actGridNone,
    // and move the popup's tick the same way.
    ui.GridPopupItems[2]->trigger();
    EXPECT_TRUE(ui.actGridNomal->isChecked());
    EXPECT_FALSE(ui.actGridNone->isChecked());
    EXPECT_TRUE(ui.GridPopupItems[2]->isChecked());
    EXPECT_FALSE(ui.GridPopupItems[0]->isChecked());
    // Choosing the ticked level again keeps it ticked in both places.
    ui.GridPopupItems[2]->trigger();
    // A second trigger must not toggle the exclusive choice off in either place.
    EXPECT_TRUE(ui.actGridNomal->isChecked());
    EXPECT_TRUE(ui.GridPopupItems[2]->isChecked());
}

// SetActionHint splits a hint at its first '|': the part before it becomes the tool tip and the
// rest the status tip. A hint with no '|' sets both tips to the whole text.
TEST(ActionHints, ShortPartIsTheToolTipLongPartTheStatusTip)
{
    struct Row
    {
        const char *hint;
        const char *toolTip;
        const char *statusTip;
    };
    // Each row is a case. A trailing '|' leaves the status tip empty, and in "a|b|c" only the
    // first '|' splits, so the status tip keeps "b|c".
    const Row rows[] = {
        {"印刷|表示中のレイアウトを印刷します", "印刷", "表示中のレイアウトを印刷します"},
        {"選択した枠をコピーします", "選択した枠をコピーします", "選択した枠をコピーします"},
        {"文章|", "文章", ""},
        {"a|b|c", "a", "b|c"},
    };
    for (const Row &row : rows) {
        // A fresh action for each row, so tips from an earlier row cannot mask a missing
        // assignment.
        QAction action(QStringLiteral("x"));
        SetActionHint(&action, QString::fromUtf8(row.hint));
        EXPECT_EQ(action.toolTip(), QString::fromUtf8(row.toolTip)) << row.hint;
        EXPECT_EQ(action.statusTip(), QString::fromUtf8(row.statusTip)) << row.hint;
    }
}

} // namespace
