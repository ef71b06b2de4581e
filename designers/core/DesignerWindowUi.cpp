/*
 * Builds every control of a designer window for either kind and gives each an object name, so the
 * window's handlers reach them through the ui members. Actions are made first. They then go into
 * the main menu, the three tool bars stacked in pnlToolBar, the context menu and the grid
 * drop-down. Tool buttons carry the actions themselves, while MirrorAction makes separate actions
 * for the context menu, the grid drop-down and two tool buttons. Tags on grouped actions tell one
 * handler which item ran, and the kind decides texts and which of the barcode, sender and
 * additional-information items show.
 */
#include "designers/core/DesignerWindowUi.h"

#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/ActionHints.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

// Heights and widths here are unscaled pixels; each passes through ScaleDpi where it is used.
constexpr int ToolBarHeight = 30;
constexpr int CommandBarHeight = 26;
constexpr int RatioComboWidth = 90;
constexpr int ScrollStep = 20;
// The grey of the area around the paper, set on the scroll box's Dark role below.
const QColor AppWorkspace(171, 171, 171);

// Index is the zoom tag throughout. The combo boxes' rows, the mmiRatio items and their object
// names all follow this order, with 0 the whole paper, so the eight texts must stay in step with
// DesignerZoomCount.
const char *const ZoomTexts[DesignerZoomCount] = {"用紙全体", "200%", "175%", "150%", "125%", "100%", "75%", "50%"};

// Actions start disabled: the code that handles one enables it.
QAction *Act(QDialog *form, const char *name, const QString &caption, const QString &hint = {},
             const QKeySequence &shortcut = {}, int tag = -1)
{
    // NamedAction sets the object name, caption, hint, shortcut and tag; the default tag of -1
    // stays on actions that are not one of a group.
    QAction *action = NamedAction(form, name, caption, hint, shortcut, tag);
    action->setEnabled(false);
    form->addAction(action); // shortcuts work also while the main menu is removed
    return action;
}

QAction *Checkable(QAction *action, bool checked = false)
{
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QMenu *MakeMenu(QWidget *parent, const char *name, const QString &caption)
{
    // Lets the menu show its actions' tool tips.
    auto *menu = Named(new QMenu(caption, parent), name);
    menu->setToolTipsVisible(true);
    return menu;
}

// A submenu whose own item is the action `name` (a submenu parent does nothing itself).
QMenu *SubmenuAction(QDialog *form, QAction *&action, const char *menuName, const char *name, const QString &caption,
                     const QString &hint = {})
{
    QMenu *menu = MakeMenu(form, menuName, caption);
    // The menu's own action stands for the submenu. Adding that action to another menu inserts the
    // submenu, and disabling it disables the whole entry, so it starts disabled like the actions
    // made with Act.
    action = menu->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    SetActionHint(action, hint);
    action->setEnabled(false);
    return menu;
}

QFrame *Bar(QWidget *parent, const char *name, int height)
{
    auto *bar = Named(new QFrame(parent), name);
    bar->setFixedHeight(ScaleDpi(height));
    // Each bar gets a horizontal layout with 2-pixel side margins before scaling and no spacing;
    // callers add their buttons to this layout.
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ScaleDpi(2), 0, ScaleDpi(2), 0);
    row->setSpacing(0);
    return bar;
}

QFrame *Separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setFixedWidth(ScaleDpi(8));
    return line;
}

// A tool button carrying action under a caption of its own (or its glyph alone).
QToolButton *ToolButton(QWidget *bar, const char *name, QAction *action, const QString &caption,
                        const char *glyph = nullptr)
{
    auto *button = Named(new QToolButton(bar), name);
    // The caption is stored as the action's icon text, which a text-only tool button shows; any
    // other button carrying the same action shows the same caption.
    action->setIconText(caption);
    if (glyph)
        action->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    button->setDefaultAction(action);
    // A glyph gives an icon-only button; without one, the caption alone shows.
    button->setToolButtonStyle(glyph ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // tool buttons never take the focus from the surface
    bar->layout()->addWidget(button);
    return button;
}

QComboBox *RatioCombo(QWidget *parent, const char *name)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->setFixedWidth(ScaleDpi(RatioComboWidth));
    // Rows are added in ZoomTexts order, so the combo box's index equals the zoom tag.
    for (const char *text : ZoomTexts)
        combo->addItem(QString::fromUtf8(text));
    // Neither zoom combo box takes the focus, which keeps the keys going to the design surface.
    combo->setFocusPolicy(Qt::NoFocus);
    return combo;
}

QToolButton *PreviewButton(QWidget *bar, const char *name, const QString &caption)
{
    // Unlike ToolButton, these carry no action: the caption is set on the button itself.
    auto *button = Named(new QToolButton(bar), name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    bar->layout()->addWidget(button);
    return button;
}

} // namespace

void TDesignerWindowUi::setKindTexts(DesignerKind kind)
{
    const TDesignerKindInfo &info = DesignerKindInfo(kind);
    const QString word = QString::fromUtf8(info.Word);
    // The kind's word is put in through %1. The part before "|" is the short hint and the part
    // after it the long one shown in the status bar; hints without "|" are passed as they are.
    SetActionHint(actNew, QStringLiteral("新規作成|新しく%1のレイアウトを作成します").arg(word));
    SetActionHint(actOpen, QStringLiteral("開く|保存された%1レイアウトを開きます").arg(word));
    SetActionHint(actClose, QStringLiteral("現在開いている%1レイアウトを閉じます").arg(word));
    SetActionHint(actSave, QStringLiteral("上書き保存|編集中の%1レイアウトを保存します").arg(word));
    SetActionHint(actSaveAs, QStringLiteral("編集中の%1レイアウトに名前を付けて保存します").arg(word));
    SetActionHint(actPrint,
                  QStringLiteral("印刷|表示中の%1レイアウトでお客様名簿データや差出人情報を印刷します").arg(word));
    // The exit hint names the designer's title rather than its word.
    SetActionHint(actExit, QStringLiteral("印刷の終了|%1を終了します").arg(QString::fromUtf8(info.Title)));
    const bool address = kind == DesignerKind::Address;
    SetActionHint(actPaste, address ? QStringLiteral("コピーした枠を宛名レイアウトに貼り付けます")
                                    : QStringLiteral("コピーした枠をレイアウトに貼り付けます"));
    // actDataForm is created with no text, so this is where it gets its caption; setupUi calls
    // this only after every action it touches exists.
    actDataForm->setText(address ? QStringLiteral("表示情報の書式の設定(&F)...")
                                 : QStringLiteral("表示情報の書式設定(&F)..."));
}

void TDesignerWindowUi::setupUi(QDialog *form, DesignerKind kind)
{
    const bool address = kind == DesignerKind::Address;
    // The kind's title stands until SetCaption sets one from the kind and the document.
    form->setWindowTitle(QString::fromUtf8(DesignerKindInfo(kind).Title));
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    // File
    actNew = Act(form, "actNew", QStringLiteral("新規作成(&N)"), {}, QKeySequence(Qt::CTRL | Qt::Key_N));
    actOpen = Act(form, "actOpen", QStringLiteral("開く(&O)..."), {}, QKeySequence(Qt::CTRL | Qt::Key_O));
    mmiRecent = SubmenuAction(form, actRecent, "mmiRecent", "actRecent", QStringLiteral("最近開いたファイル(&R)"));
    actClose = Act(form, "actClose", QStringLiteral("閉じる(&C)"), {}, QKeySequence(Qt::CTRL | Qt::Key_F4));
    actSave = Act(form, "actSave", QStringLiteral("上書き保存(&S)"), {}, QKeySequence(Qt::CTRL | Qt::Key_S));
    actSaveAs = Act(form, "actSaveAs", QStringLiteral("名前を付けて保存(&A)..."), {},
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actPrintSet = Act(form, "actPrintSet", QStringLiteral("印刷設定(&U)..."));
    actPrint = Act(form, "actPrint", QStringLiteral("印刷(&P)..."));
    actExit = Act(form, "actExit", QStringLiteral("印刷の終了(&E)"));
    // Only these three start enabled. Every other action made with Act stays disabled until
    // ConnectAction connects a handler and the idle-time enabling turns it on.
    for (QAction *action : {actNew, actOpen, actExit})
        action->setEnabled(true);

    // Editing
    actUndo = Act(form, "actUndo", QStringLiteral("元に戻す(&U)"), QStringLiteral("元に戻す|直前の操作を取り消します"),
                  QKeySequence(Qt::CTRL | Qt::Key_Z), 0);
    actRedo =
        Act(form, "actRedo", QStringLiteral("やり直し(&R)"), QStringLiteral("やり直し|取り消した操作をやり直します"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 1);
    actCopy = Act(form, "actCopy", QStringLiteral("枠のコピー(&C)"), QStringLiteral("選択した枠をコピーします"),
                  QKeySequence(Qt::CTRL | Qt::Key_C));
    actPaste = Act(form, "actPaste", QStringLiteral("枠の貼り付け(&P)"), {}, QKeySequence(Qt::CTRL | Qt::Key_V));
    actDelete =
        Act(form, "actDelete", QStringLiteral("枠の削除(&D)"), QStringLiteral("枠の削除|選択している枠を削除します"));

    QMenu *rectPosMenu = SubmenuAction(form, actRectPos, "mmiRectPos", "actRectPos", QStringLiteral("枠の移動(&M)"));
    // The centring items carry tags 0 to 2 in menu order and the spacing items 0 to 3, so one
    // handler per group can tell the items apart.
    actPaperCenterV = Act(form, "actPaperCenterV", QStringLiteral("用紙の上下中央に移動(&V)"),
                          QStringLiteral("選択した枠を用紙の縦方向の中央に移動します"), {}, 0);
    actPaperCenterH = Act(form, "actPaperCenterH", QStringLiteral("用紙の左右中央に移動(&H)"),
                          QStringLiteral("選択した枠を用紙の横方向の中央に移動します"), {}, 1);
    actPaperCenter = Act(form, "actPaperCenter", QStringLiteral("用紙の中央に移動(&C)"),
                         QStringLiteral("選択した枠を用紙の中央に移動します"), {}, 2);
    actEqualPaperH = Act(form, "actEqualPaperH", QStringLiteral("用紙に合わせて横に等間隔に並べる(&E)"),
                         QStringLiteral("選択した複数の枠を用紙内で横に等間隔に並べます"), {}, 0);
    actEqualPaperV = Act(form, "actEqualPaperV", QStringLiteral("用紙に合わせて縦に等間隔に並べる(&Q)"),
                         QStringLiteral("選択した複数の枠を用紙内で縦に等間隔に並べます"), {}, 1);
    actEqualEndsH = Act(form, "actEqualEndsH", QStringLiteral("両端の枠に合わせて横に等間隔に並べる(&N)"),
                        QStringLiteral("選択した複数の枠を両端の枠内で横に等間隔に並べます"), {}, 2);
    actEqualEndsV = Act(form, "actEqualEndsV", QStringLiteral("両端の枠に合わせて縦に等間隔に並べる(&D)"),
                        QStringLiteral("選択した複数の枠を両端の枠内で縦に等間隔に並べます"), {}, 3);
    // The separator splits centring on the paper from even spacing.
    rectPosMenu->addActions({actPaperCenterV, actPaperCenterH, actPaperCenter});
    rectPosMenu->addSeparator();
    rectPosMenu->addActions({actEqualPaperH, actEqualPaperV, actEqualEndsH, actEqualEndsV});

    QMenu *rectUniteMenu =
        SubmenuAction(form, actRectUnite, "mmiRectUnite", "actRectUnite", QStringLiteral("枠の位置あわせ(&O)"));
    // Alignment tags run 0 to 9 in menu order: four edges, three centres, then three sizes, as the
    // separators below group them.
    actRectTop = Act(form, "actRectTop", QStringLiteral("上に揃える(&T)"),
                     QStringLiteral("選択した複数の枠の位置を上辺で揃えます"), {}, 0);
    actRectBottom = Act(form, "actRectBottom", QStringLiteral("下に揃える(&B)"),
                        QStringLiteral("選択した複数の枠の位置を下辺で揃えます"), {}, 1);
    actRectRight = Act(form, "actRectRight", QStringLiteral("右に揃える(&R)"),
                       QStringLiteral("選択した複数の枠の位置を右辺で揃えます"), {}, 2);
    actRectLeft = Act(form, "actRectLeft", QStringLiteral("左に揃える(&L)"),
                      QStringLiteral("選択した複数の枠の位置を左辺で揃えます"), {}, 3);
    actRectCenterV = Act(form, "actRectCenterV", QStringLiteral("上下中央に揃える(&F)"),
                         QStringLiteral("選択した複数の枠の縦方向の中心位置を揃えます"), {}, 4);
    actRectCenterH = Act(form, "actRectCenterH", QStringLiteral("左右中央に揃える(&D)"),
                         QStringLiteral("選択した複数の枠の横方向の中心位置を揃えます"), {}, 5);
    actRectCenter = Act(form, "actRectCenter", QStringLiteral("中心に揃える(&O)"),
                        QStringLiteral("選択した複数の枠の中心位置を揃えます"), {}, 6);
    actRectWidth = Act(form, "actRectWidth", QStringLiteral("幅を揃える(&W)"),
                       QStringLiteral("選択した複数の枠の幅を揃えます"), {}, 7);
    actRectHeight = Act(form, "actRectHeight", QStringLiteral("高さを揃える(&E)"),
                        QStringLiteral("選択した複数の枠の高さを揃えます"), {}, 8);
    actRectSize = Act(form, "actRectSize", QStringLiteral("幅・高さを揃える(&A)"),
                      QStringLiteral("選択した複数の枠の幅と高さを揃えます"), {}, 9);
    rectUniteMenu->addActions({actRectTop, actRectBottom, actRectRight, actRectLeft});
    rectUniteMenu->addSeparator();
    rectUniteMenu->addActions({actRectCenterV, actRectCenterH, actRectCenter});
    rectUniteMenu->addSeparator();
    rectUniteMenu->addActions({actRectWidth, actRectHeight, actRectSize});

    QMenu *zOrderMenu = SubmenuAction(form, actZOrder, "mmiZOrder", "actZOrder", QStringLiteral("枠の上下(&Z)"));
    // Stacking tags run 0 to 3, from topmost to bottommost.
    actTop =
        Act(form, "actTop", QStringLiteral("最も上へ(&T)"), QStringLiteral("選択した枠を最も上に移動します"), {}, 0);
    actUp =
        Act(form, "actUp", QStringLiteral("ひとつ上へ(&U)"), QStringLiteral("選択した枠をひとつ上に移動します"), {}, 1);
    actDown = Act(form, "actDown", QStringLiteral("ひとつ下へ(&D)"), QStringLiteral("選択した枠をひとつ下に移動します"),
                  {}, 2);
    actBottom =
        Act(form, "actBottom", QStringLiteral("最も下へ(&B)"), QStringLiteral("選択した枠を最も下に移動します"), {}, 3);
    zOrderMenu->addActions({actTop, actUp, actDown, actBottom});
    actDefaultLayout = Act(form, "actDefaultLayout", QStringLiteral("標準の配置に戻す(&L)"),
                           QStringLiteral("選択した枠もしくは全ての枠を標準の配置に戻します"));

    // Objects
    actIllust = Act(form, "actIllust", QStringLiteral("イラストの選択(&I)..."),
                    QStringLiteral("イラストの選択|画像参照ツールを開いてイラストを選択します"));
    actIllustSet = Act(form, "actIllustSet", QStringLiteral("表示の設定(&V)..."),
                       QStringLiteral("イラストの表示設定|選択したイラストの向きや型抜きなどの設定をします"));
    // Each add and edit pair shares tags 0 and 1: 0 adds and 1 edits or changes, as
    // actWordExecute, actFigureExecute and actQRCodeExecute take them.
    actWord = Act(form, "actWord", QStringLiteral("文章の追加(&W)..."),
                  QStringLiteral("文章の追加|新しい文章を編集して追加します"), {}, 0);
    actWordEdit = Act(form, "actWordEdit", QStringLiteral("文章の編集(&W)..."),
                      QStringLiteral("文章の編集|選択した文章を再編集します"), {}, 1);
    actWordSet = Act(form, "actWordSet", QStringLiteral("表示の設定(&V)..."),
                     QStringLiteral("文章の表示設定|選択した文章のフォントや配置などの設定をします"));
    actFigure = Act(form, "actFigure", QStringLiteral("図形の追加(&F)..."),
                    QStringLiteral("図形の追加|新しい図形を設定して追加します"), {}, 0);
    actFigureSet = Act(form, "actFigureSet", QStringLiteral("図形の設定(&V)..."),
                       QStringLiteral("図形の設定|選択した図形の種類や色などの設定をします"), {}, 1);
    actQRCode = Act(form, "actQRCode", QStringLiteral("QRコードの追加(&Q)..."),
                    QStringLiteral("QRコードの追加|新しいQRコードを設定して追加します"), {}, 0);
    actQRCodeSet = Act(form, "actQRCodeSet", QStringLiteral("QRコードの設定(&V)..."),
                       QStringLiteral("QRコードの設定|選択したQRコードの内容や大きさなどの設定をします"), {}, 1);
    actBarcodeSet = Act(form, "actBarcodeSet", QStringLiteral("バーコードの設定(&B)..."),
                        QStringLiteral("バーコードの設定|レイアウトに表示するバーコードを設定します"));
    actAdditionSet = Act(form, "actAdditionSet", QStringLiteral("追加情報の設定(&A)..."),
                         QStringLiteral("追加情報の設定|レイアウトに表示する追加情報を設定します"));
    actFont = Act(form, "actFont", QStringLiteral("フォントの設定(&T)..."),
                  QStringLiteral("フォントの設定|選択した枠のフォントを設定します"));
    // With no primary object the settings of the free objects are hidden.
    for (QAction *action : {actIllustSet, actWordEdit, actWordSet, actFigureSet, actQRCodeSet})
        action->setVisible(false);

    // Layout-wide settings, sender
    actFormat = Act(form, "actFormat", QStringLiteral("用紙の設定(&P)..."),
                    QStringLiteral("用紙の設定|印刷する用紙を設定・変更します"));
    actDetail = Act(form, "actDetail", QStringLiteral("フォント・配置の詳細設定(&Y)..."),
                    QStringLiteral("フォント・配置の詳細設定|フォントや文字の配置などのレイアウトの詳細を設定します"));
    // The text is left empty here; setKindTexts supplies it by kind.
    actDataForm = Act(form, "actDataForm", QString(),
                      QStringLiteral("書式の設定|住所や郵便番号の書式・連名の配置などを設定します"));
    // A checkable toggle: its tick is whether the sender is shown.
    actSender = Checkable(Act(form, "actSender", QStringLiteral("差出人の表示(&S)"),
                              QStringLiteral("差出人の表示|差出人の表示・非表示を切り替えます")));
    actSenderEdit = Act(form, "actSenderEdit", QStringLiteral("差出人の編集(&N)..."),
                        QStringLiteral("差出人の編集|差出人の編集画面を開きます"));
    // The address designer shows the barcode and the sender toggle, and the label designer shows
    // the additional information instead; the tool buttons and context-menu items below follow the
    // same split.
    actBarcodeSet->setVisible(address);
    actSender->setVisible(address);
    actAdditionSet->setVisible(!address);

    // Customer data
    mmiMove = MakeMenu(form, "mmiMove", QStringLiteral("データの移動(&M)"));
    // Tags 0 to 3 in the order first, prior, next, last, the argument actMoveExecute's step comes
    // from.
    actFirst = Act(form, "actFirst", QStringLiteral("最初のデータ(&F)"),
                   QStringLiteral("最初のデータを表示|登録名簿一覧の最初のデータを表示します"), {}, 0);
    actPrior = Act(form, "actPrior", QStringLiteral("前のデータ(&P)"),
                   QStringLiteral("前のデータを表示|表示中のデータのひとつ前のデータを表示します"), {}, 1);
    actNext = Act(form, "actNext", QStringLiteral("次のデータ(&N)"),
                  QStringLiteral("次のデータを表示|表示中のデータの次のデータを表示します"), {}, 2);
    actLast = Act(form, "actLast", QStringLiteral("最後のデータ(&L)"),
                  QStringLiteral("最後のデータを表示|登録名簿一覧の最後のデータを表示します"), {}, 3);
    mmiMove->addActions({actFirst, actPrior, actNext, actLast});
    actViewMeiboList = Act(form, "actViewMeiboList", QStringLiteral("お客様名簿一覧の表示(&M)"),
                           QStringLiteral("お客様名簿一覧の表示|お客様名簿一覧画面を表示します"));
    actEditData = Act(form, "actEditData", QStringLiteral("登録名簿データの編集(&E)..."),
                      QStringLiteral("登録名簿データの編集|表示中のデータの詳細画面を開きます"));
    // Hidden in both kinds, as is its context-menu copy pmiEditData.
    actEditData->setVisible(false);

    // View
    mmiRatio = MakeMenu(form, "mmiRatio", QStringLiteral("表示倍率(&R)"));
    mmiRatioGroup = new QActionGroup(form);
    // Each item's tag is its index. Names drop the final percent sign, so tag 5, "100%", is named
    // mmiRatio100. Tag 0 is named mmiPaperSize and gets a longer text than its combo-box row.
    for (int tag = 0; tag < DesignerZoomCount; ++tag) {
        const QString text = tag == 0 ? QStringLiteral("用紙全体を表示") : QString::fromUtf8(ZoomTexts[tag]);
        const QByteArray name =
            tag == 0 ? QByteArray("mmiPaperSize") : "mmiRatio" + QByteArray(ZoomTexts[tag]).chopped(1);
        // Made with NamedAction rather than Act, so this code neither disables these items nor
        // adds them to the form.
        QAction *item = Checkable(NamedAction(form, name.constData(), text, {}, {}, tag));
        // The group keeps the ticks exclusive. mmiRatioItems is the array LoadSettings and
        // SaveSettings index by the stored ratio.
        mmiRatioGroup->addAction(item);
        mmiRatio->addAction(item);
        mmiRatioItems[tag] = item;
    }
    mmiPaperSize = mmiRatioItems[0];
    // Starts ticked, matching the combo boxes' first row, until LoadSettings applies the stored
    // ratio.
    mmiPaperSize->setChecked(true);

    QMenu *gridMenu = SubmenuAction(form, actGrid, "mmiGrid", "actGrid", QStringLiteral("グリッドの表示(&G)"),
                                    QStringLiteral("グリッドの表示|用紙イメージ上にグリッドを表示します"));
    // The grid submenu's own action is made checkable so it can show whether any grid is on;
    // LoadSettings ticks it for any level above 0.
    actGrid->setCheckable(true);
    gridGroup = new QActionGroup(form);
    // The level tags 0 to 3 are the values GridLevel holds; the exclusive group starts at no grid.
    actGridNone = Checkable(Act(form, "actGridNone", QStringLiteral("表示しない(&N)"), {}, {}, 0), true);
    actGridSmall = Checkable(Act(form, "actGridSmall", QStringLiteral("小さめ(&S)"), {}, {}, 1));
    actGridNomal = Checkable(Act(form, "actGridNomal", QStringLiteral("ふつう(&O)"), {}, {}, 2));
    actGridBig = Checkable(Act(form, "actGridBig", QStringLiteral("大きめ(&B)"), {}, {}, 3));
    for (QAction *action : {actGridNone, actGridSmall, actGridNomal, actGridBig}) {
        gridGroup->addAction(action);
        gridMenu->addAction(action);
    }
    actAdjustGrid = Checkable(Act(form, "actAdjustGrid", QStringLiteral("グリッドに合わせる(&L)"),
                                  QStringLiteral("グリッドに合わせる|枠の移動・サイズ変更をグリッドにあわせます")));
    // The printable area starts shown, until the stored setting replaces this tick.
    actPrintRange = Checkable(Act(form, "actPrintRange", QStringLiteral("印刷領域の表示(&P)"),
                                  QStringLiteral("印刷領域の表示|現在のプリンタの印刷可能領域を表示します")),
                              true);
    // Added to the form so Ctrl+T works while the main menu is removed; mmiShowMenu below has no
    // shortcut and is not added.
    mmiToolBar = Checkable(
        NamedAction(form, "mmiToolBar", QStringLiteral("ツールバー表示(&T)"), {}, QKeySequence(Qt::CTRL | Qt::Key_T)),
        true);
    form->addAction(mmiToolBar);
    mmiShowMenu = Checkable(NamedAction(form, "mmiShowMenu", QStringLiteral("メニュー表示(&M)")), true);

    // Runs after every action it touches has been created.
    setKindTexts(kind);

    // Main menu
    MainMenu = Named(new QMenuBar(form), "MainMenu");
    mmiFile = MakeMenu(MainMenu, "mmiFile", QStringLiteral("ファイル(&F)"));
    // actRecent is the recent-file submenu's own action, so the submenu is inserted here.
    mmiFile->addActions({actNew, actOpen, actRecent, actClose});
    mmiFile->addSeparator();
    mmiFile->addActions({actSave, actSaveAs});
    mmiFile->addSeparator();
    mmiFile->addActions({actPrintSet, actPrint});
    mmiFile->addSeparator();
    mmiFile->addAction(actExit);
    mmiEdit = MakeMenu(MainMenu, "mmiEdit", QStringLiteral("編集(&E)"));
    mmiEdit->addActions({actUndo, actRedo});
    mmiEdit->addSeparator();
    mmiEdit->addActions({actCopy, actPaste, actDelete});
    mmiEdit->addSeparator();
    // These are the submenus' own actions, so the three submenus themselves are inserted; the
    // context menu adds the same three near its end.
    mmiEdit->addActions({actRectPos, actRectUnite, actZOrder});
    mmiEdit->addSeparator();
    mmiEdit->addAction(actDefaultLayout);
    mmiInsert = MakeMenu(MainMenu, "mmiInsert", QStringLiteral("挿入(&I)"));
    mmiInsert->addActions({actIllust, actWord, actFigure, actQRCode});
    mmiLayout = MakeMenu(MainMenu, "mmiLayout", QStringLiteral("設定(&S)"));
    mmiLayout->addActions({actIllustSet, actWordEdit, actWordSet, actFigureSet, actQRCodeSet, actFont});
    mmiLayout->addSeparator();
    mmiLayout->addActions({actBarcodeSet, actAdditionSet, actFormat, actDetail, actDataForm});
    mmiLayout->addSeparator();
    mmiLayout->addActions({actSender, actSenderEdit});
    mmiData = MakeMenu(MainMenu, "mmiData", QStringLiteral("データ(&D)"));
    // mmiMove and mmiRatio go in as submenus of their own.
    mmiData->addMenu(mmiMove);
    mmiData->addActions({actViewMeiboList, actEditData});
    mmiView = MakeMenu(MainMenu, "mmiView", QStringLiteral("表示(&V)"));
    mmiView->addMenu(mmiRatio);
    mmiView->addActions({actGrid, actAdjustGrid, actPrintRange});
    mmiView->addSeparator();
    mmiView->addActions({mmiToolBar, mmiShowMenu});
    for (QMenu *menu : {mmiFile, mmiEdit, mmiInsert, mmiLayout, mmiData, mmiView})
        MainMenu->addMenu(menu);

    // Tool bars
    pnlToolBar = Named(new QWidget(form), "pnlToolBar");
    auto *bars = new QVBoxLayout(pnlToolBar);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);

    // Main tool bar: documents, printing, undo; the view tool bar keeps to the right end of the
    // spacer, which claims no width of its own; tbtnExit at the right end.
    MainToolBar = Bar(pnlToolBar, "MainToolBar", ToolBarHeight);
    auto *mainRow = static_cast<QHBoxLayout *>(MainToolBar->layout());
    tbtnNew = ToolButton(MainToolBar, "tbtnNew", actNew, QStringLiteral("新規"));
    tbtnOpen = ToolButton(MainToolBar, "tbtnOpen", actOpen, QStringLiteral("開く"));
    tbtnSave = ToolButton(MainToolBar, "tbtnSave", actSave, QStringLiteral("保存"));
    mainRow->addWidget(Separator(MainToolBar));
    tbtnPrint = ToolButton(MainToolBar, "tbtnPrint", actPrint, QStringLiteral("印刷"));
    mainRow->addWidget(Separator(MainToolBar));
    tbtnUndo = ToolButton(MainToolBar, "tbtnUndo", actUndo, QStringLiteral("元に戻す"));
    tbtnRedo = ToolButton(MainToolBar, "tbtnRedo", actRedo, QStringLiteral("やり直し"));
    // Inside the spacer a stretch pushes ViewToolBar to its right edge. The spacer's stretch
    // factor of 1 gives it all the width left between tbtnRedo and tbtnExit.
    pnlSpacer = Named(new QWidget(MainToolBar), "pnlSpacer");
    pnlSpacer->setMinimumWidth(0);
    pnlSpacer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *spacerRow = new QHBoxLayout(pnlSpacer);
    spacerRow->setContentsMargins(0, 0, 0, 0);
    spacerRow->addStretch();
    ViewToolBar = Bar(pnlSpacer, "ViewToolBar", ToolBarHeight);
    cbxRatio = RatioCombo(ViewToolBar, "cbxRatio");
    ViewToolBar->layout()->addWidget(cbxRatio);
    tbtnPrintRange = ToolButton(ViewToolBar, "tbtnPrintRange", actPrintRange, QStringLiteral("印刷領域"));
    tbtnGrid = ToolButton(ViewToolBar, "tbtnGrid", actGrid, QStringLiteral("グリッド"));
    tbtnAdjustGrid = ToolButton(ViewToolBar, "tbtnAdjustGrid", actAdjustGrid, QStringLiteral("合わせる"));
    spacerRow->addWidget(ViewToolBar);
    mainRow->addWidget(pnlSpacer, 1);
    // Added after the spacer, so it sits at the right end of the main bar.
    tbtnExit = ToolButton(MainToolBar, "tbtnExit", actExit, QStringLiteral("終了"));
    bars->addWidget(MainToolBar);

    // Command tool bar: the objects and the layout-wide settings.
    CommandToolBar = Bar(pnlToolBar, "CommandToolBar", CommandBarHeight);
    auto *commandRow = static_cast<QHBoxLayout *>(CommandToolBar->layout());
    tbtnIllust = ToolButton(CommandToolBar, "tbtnIllust", actIllust, QStringLiteral("イラスト"));
    tbtnWord = ToolButton(CommandToolBar, "tbtnWord", actWord, QStringLiteral("文章"));
    tbtnFigure = ToolButton(CommandToolBar, "tbtnFigure", actFigure, QStringLiteral("図形"));
    tbtnQRCode = ToolButton(CommandToolBar, "tbtnQRCode", actQRCode, QStringLiteral("QRコード"));
    tbtnBarcode = ToolButton(CommandToolBar, "tbtnBarcode", actBarcodeSet, QStringLiteral("バーコード"));
    tbtnAddition = ToolButton(CommandToolBar, "tbtnAddition", actAdditionSet, QStringLiteral("追加情報"));
    tbtnBarcode->setVisible(address);
    tbtnAddition->setVisible(!address);
    commandRow->addWidget(Separator(CommandToolBar));
    tbtnFormat = ToolButton(CommandToolBar, "tbtnFormat", actFormat, QStringLiteral("用紙"));
    // Separate actions for these two buttons, so the address designer's buttons get their own
    // hints and icon texts without changing those of actDetail and actDataForm in the menu.
    QAction *customLayout = MirrorAction(form, "tbtnCustomLayoutAction", actDetail);
    QAction *dataForm = MirrorAction(form, "tbtnDataFormAction", actDataForm);
    if (address) {
        SetActionHint(
            customLayout,
            QStringLiteral("フォント・配置の詳細設定|フォントの基準サイズや枠内での情報の配置などを設定します"));
        SetActionHint(dataForm, QStringLiteral("書式の設定|表示情報の書式を設定します"));
    }
    tbtnCustomLayout = ToolButton(CommandToolBar, "tbtnCustomLayout", customLayout, QStringLiteral("詳細"));
    tbtnDataForm = ToolButton(CommandToolBar, "tbtnDataForm", dataForm, QStringLiteral("書式"));
    tbtnSenderEdit = ToolButton(CommandToolBar, "tbtnSenderEdit", actSenderEdit, QStringLiteral("差出人"));
    // The stretch keeps the command buttons at the left.
    commandRow->addStretch();
    bars->addWidget(CommandToolBar);

    // Data tool bar: stepping through the customer list, the list, the frame choice.
    DataToolBar = Bar(pnlToolBar, "DataToolBar", CommandBarHeight);
    auto *dataRow = static_cast<QHBoxLayout *>(DataToolBar->layout());
    // The four stepping buttons show glyphs alone, with empty captions.
    tbtnFirst = ToolButton(DataToolBar, "tbtnFirst", actFirst, QString(), "LEFTEND");
    tbtnPrior = ToolButton(DataToolBar, "tbtnPrior", actPrior, QString(), "LEFT");
    tbtnNext = ToolButton(DataToolBar, "tbtnNext", actNext, QString(), "RIGHT");
    tbtnLast = ToolButton(DataToolBar, "tbtnLast", actLast, QString(), "RIGHTEND");
    tbtnViewMeiboList = ToolButton(DataToolBar, "tbtnViewMeiboList", actViewMeiboList, QStringLiteral("名簿一覧"));
    dataRow->addWidget(Separator(DataToolBar));
    // Groups the label and cbxViewRect; UpdateFrameList fills the combo box's entries.
    pnlViewRect = Named(new QWidget(DataToolBar), "pnlViewRect");
    auto *viewRectRow = new QHBoxLayout(pnlViewRect);
    viewRectRow->setContentsMargins(0, 0, 0, 0);
    lblViewRect = Named(new QLabel(QStringLiteral("枠の選択："), pnlViewRect), "lblViewRect");
    cbxViewRect = Named(new QComboBox(pnlViewRect), "cbxViewRect");
    cbxViewRect->setFixedWidth(ScaleDpi(150));
    cbxViewRect->setFocusPolicy(Qt::NoFocus);
    lblViewRect->setBuddy(cbxViewRect);
    viewRectRow->addWidget(lblViewRect, 0, Qt::AlignVCenter);
    viewRectRow->addWidget(cbxViewRect, 0, Qt::AlignVCenter);
    dataRow->addWidget(pnlViewRect);
    dataRow->addStretch();
    bars->addWidget(DataToolBar);

    // Print preview tool bar
    PreviewToolBar = Bar(form, "PreviewToolBar", ToolBarHeight);
    tbtnPriorPreview = PreviewButton(PreviewToolBar, "tbtnPriorPreview", QStringLiteral("前ページ"));
    tbtnNextPreview = PreviewButton(PreviewToolBar, "tbtnNextPreview", QStringLiteral("次ページ"));
    pnlSpacer2 = Named(new QWidget(PreviewToolBar), "pnlSpacer2");
    pnlSpacer2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *spacer2Row = new QHBoxLayout(pnlSpacer2);
    spacer2Row->setContentsMargins(0, 0, 0, 0);
    spacer2Row->addStretch();
    ViewToolBar2 = Bar(pnlSpacer2, "ViewToolBar2", ToolBarHeight);
    // A second zoom combo box with the same rows, so the zoom can change during the preview;
    // cbxRatioClick serves both boxes.
    cbxRatio2 = RatioCombo(ViewToolBar2, "cbxRatio2");
    ViewToolBar2->layout()->addWidget(cbxRatio2);
    spacer2Row->addWidget(ViewToolBar2);
    PreviewToolBar->layout()->addWidget(pnlSpacer2);
    // The spacer takes the width left, keeping the page buttons at the left and tbtnPreviewClose
    // at the right end.
    static_cast<QHBoxLayout *>(PreviewToolBar->layout())->setStretchFactor(pnlSpacer2, 1);
    tbtnPreviewClose = PreviewButton(PreviewToolBar, "tbtnPreviewClose", QStringLiteral(" 閉じる "));
    PreviewToolBar->hide();

    // Design surface
    sbxPreview = Named(new TLimitedScrollBox(form), "sbxPreview");
    // The content keeps the size it is given instead of the viewport's, so the paper at a large
    // zoom scrolls.
    sbxPreview->setWidgetResizable(false);
    sbxPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The Dark role is painted as the background and recoloured to AppWorkspace's grey.
    sbxPreview->setBackgroundRole(QPalette::Dark);
    QPalette workspace = sbxPreview->palette();
    workspace.setColor(QPalette::Dark, AppWorkspace);
    sbxPreview->setPalette(workspace);
    sbxPreview->horizontalScrollBar()->setSingleStep(ScrollStep);
    sbxPreview->verticalScrollBar()->setSingleStep(ScrollStep);
    // sbxContent, bvSpacer and pnlCard all start at 0 by 0; sbxPreviewResize sets their sizes for
    // the zoom and shows the panel.
    sbxContent = Named(new QWidget, "sbxContent");
    sbxContent->resize(0, 0);
    bvSpacer = Named(new QWidget(sbxContent), "bvSpacer");
    bvSpacer->resize(0, 0);
    pnlCard = Named(new TPaintPanel(sbxContent), "pnlCard");
    pnlCard->SetBevelOuter(bvNone);
    pnlCard->SetColor(Qt::white);
    // The paper panel takes focus by click or Tab, while the tool buttons and combo boxes here
    // refuse it, so the surface's keys reach pnlCardKeyDown.
    pnlCard->setFocusPolicy(Qt::StrongFocus);
    pnlCard->resize(0, 0);
    sbxPreview->setWidget(sbxContent);

    // Status bar
    StatusBar = Named(new QFrame(form), "StatusBar");
    StatusBar->setFixedHeight(ScaleDpi(19));
    auto *panelRow = new QHBoxLayout(StatusBar);
    panelRow->setContentsMargins(0, ScaleDpi(2), 0, 0);
    panelRow->setSpacing(ScaleDpi(2));
    // Three panels of 400, 80 and 50 pixels before scaling, named StatusBarPanel0 to 2. The first
    // takes the long hints, and only the middle one is sunken.
    const int panelWidths[3] = {400, 80, 50};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        panel->setFixedWidth(ScaleDpi(panelWidths[i]));
        panel->setIndent(ScaleDpi(2));
        if (i == 1)
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panelRow->addWidget(panel);
        StatusBarPanels[i] = panel;
    }
    panelRow->addStretch();
    StatusBarPanels[1]->setText(QStringLiteral("  表示： 100%"));

    // From top to bottom: the menu bar, the tool bars, the preview tool bar, the scroll box, whose
    // stretch of 1 takes all spare height, and the status bar.
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(pnlToolBar);
    layout->addWidget(PreviewToolBar);
    layout->addWidget(sbxPreview, 1);
    layout->addWidget(StatusBar);

    // The surface's popup menu
    PopupMenu = MakeMenu(form, "PopupMenu", QString());
    // An action of its own rather than a mirror of one settings action; viewSetAction holds the
    // settings action it runs.
    pmiViewSet = NamedAction(form, "pmiViewSet", QStringLiteral("表示の設定"));
    pmiWordEdit = MirrorAction(form, "pmiWordEdit", actWordEdit);
    pmiIllust = MirrorAction(form, "pmiIllust", actIllust);
    pmiIllustDef = NamedAction(form, "pmiIllustDef", QStringLiteral("もとのサイズに戻す(&A)"),
                               QStringLiteral("選択したイラストを元のサイズに戻します"));
    pmiFont = MirrorAction(form, "pmiFont", actFont);
    pmiDetail = MirrorAction(form, "pmiDetail", actDetail);
    pmiDataForm = MirrorAction(form, "pmiDataForm", actDataForm);
    pmiEditData = MirrorAction(form, "pmiEditData", actEditData);
    pmiSenderEdit = MirrorAction(form, "pmiSenderEdit", actSenderEdit);
    pmiSender = MirrorAction(form, "pmiSender", actSender);
    pmiBarcode = MirrorAction(form, "pmiBarcode", actBarcodeSet);
    pmiAddition = MirrorAction(form, "pmiAddition", actAdditionSet);
    pmiCopy = MirrorAction(form, "pmiCopy", actCopy);
    pmiPaste = MirrorAction(form, "pmiPaste", actPaste);
    pmiDelete = MirrorAction(form, "pmiDelete", actDelete);
    // The same split by kind as the main actions; pmiEditData stays hidden like actEditData.
    pmiEditData->setVisible(false);
    pmiSender->setVisible(address);
    pmiBarcode->setVisible(address);
    pmiAddition->setVisible(!address);
    PopupMenu->addActions({pmiViewSet, pmiWordEdit, pmiIllust, pmiIllustDef, pmiFont, pmiDetail, pmiDataForm});
    pmiBorder1 = PopupMenu->addSeparator();
    pmiBorder1->setObjectName(QStringLiteral("pmiBorder1"));
    PopupMenu->addActions({pmiEditData, pmiSenderEdit, pmiSender, pmiBarcode, pmiAddition});
    pmiBorder2 = PopupMenu->addSeparator();
    pmiBorder2->setObjectName(QStringLiteral("pmiBorder2"));
    PopupMenu->addActions({pmiCopy, pmiPaste, pmiDelete});
    PopupMenu->addSeparator();
    // The three submenus are shared with the main edit menu rather than copied.
    PopupMenu->addActions({actRectPos, actRectUnite, actZOrder});
    PopupMenu->addSeparator();
    PopupMenu->addAction(actDefaultLayout);

    // The grid tool button's drop-down
    GridPopupMenu = MakeMenu(form, "GridPopupMenu", QString());
    // The drop-down mirrors the four grid-level actions and gives them captions without the
    // mnemonics the menu items carry.
    const char *const gridNames[4] = {"pmiGridNone", "pmiGridSmall", "pmiGridNomal", "pmiGridBig"};
    const char *const gridCaptions[4] = {"表示しない", "小さめ", "ふつう", "大きめ"};
    QAction *const gridLevels[4] = {actGridNone, actGridSmall, actGridNomal, actGridBig};
    for (int level = 0; level < 4; ++level) {
        QAction *item = MirrorAction(form, gridNames[level], gridLevels[level]);
        item->setText(QString::fromUtf8(gridCaptions[level]));
        GridPopupMenu->addAction(item);
        GridPopupItems[level] = item;
    }
    tbtnGrid->setMenu(GridPopupMenu);
    tbtnGrid->setPopupMode(QToolButton::InstantPopup); // the button itself never changes actGrid's tick
}
