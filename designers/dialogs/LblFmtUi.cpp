/*
 * Builds the widgets of the label and card new-paper dialog without connecting any behaviour. A
 * stacked widget holds a label page and a card page, and each page has a category combo, a paper
 * list, radio pairs and register and delete buttons. Below the pages are the size and count rows,
 * and to the right is the preview. The fixed size and tab order are set last, after every control
 * they name exists. Only the widget pointers stored in TNewLabelDialogUi are wired up elsewhere.
 */
#include "designers/dialogs/LblFmtUi.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/ControlMakers.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;
using namespace PaperDialogParts;

namespace {

constexpr int DialogWidth = 500;
// The three info rows start here, 20 pixels apart, just below the 198-pixel-high page area that
// starts at y 12.
constexpr int InfoTop = 214;
// Value labels start where the 84-pixel-wide captions at x 12 end: 12 + 84 = 96.
constexpr int InfoLeft = 96;

// Both pages put their register and delete buttons on the same row, y 170, so the two pages line
// up when the stack switches.
QPushButton *PageButton(QWidget *page, const char *name, const QString &caption, int x)
{
    auto *button = MakeControl<QPushButton>(page, name, x, 170, 75, 25);
    button->setText(caption);
    // Without this a focused button would become the default and take Enter from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TNewLabelDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("LblFmt"));
    dialog->setWindowTitle(QStringLiteral("新規作成"));

    // Page index 0 is the label page and 1 is the card page, in the order the two widgets are
    // added below.
    pgcPaper = MakeControl<QStackedWidget>(dialog, "pgcPaper", 12, 12, 250, 198);
    tsLabel = Named(new QWidget, "tsLabel");
    tsCard = Named(new QWidget, "tsCard");
    pgcPaper->addWidget(tsLabel);
    pgcPaper->addWidget(tsCard);
    // The pages must already be in the stack, because the page builders parent their controls to
    // tsLabel and tsCard.
    setupLabelPage();
    setupCardPage();

    Label(dialog, "lblSheetSizeCaption", QStringLiteral("用紙サイズ："), 12, InfoTop, 84);
    lblSheetSize = Label(dialog, "lblSheetSize", QString(), InfoLeft, InfoTop, 166);
    Label(dialog, "lblLabelSizeCaption", QStringLiteral("一枚のサイズ："), 12, InfoTop + 20, 84);
    lblLabelSize = Label(dialog, "lblLabelSize", QString(), InfoLeft, InfoTop + 20, 166);
    // This is the only caption kept in a field, so its text can be changed after setup.
    lblNumCaption = Label(dialog, "lblNumCaption", QStringLiteral("ラベル数："), 12, InfoTop + 40, 84);
    lblNum = Label(dialog, "lblNum", QString(), InfoLeft, InfoTop + 40, 166);

    PreviewPanels(dialog, 274, 12, 214, 270, pnlImage, pnlCard);
    pnlImage->setObjectName(QStringLiteral("pnlImage"));
    // The notice sits in the bottom strip of the 270-pixel preview: y 252 plus about 18 pixels of
    // text. It stays hidden until a paper without barcode room is shown.
    pnlNoBarcode = Label(pnlImage, "pnlNoBarcode", QStringLiteral("※バーコードは印刷できません"), 4, 252, 206);
    pnlNoBarcode->setAlignment(Qt::AlignCenter);
    pnlNoBarcode->hide();

    // The OK/Cancel block is 158 pixels wide, so it starts at 500 - 12 - 158 = 330 and keeps a
    // 12-pixel right margin.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 294);
    // The size is set in unscaled units and scaled here, like the controls made by the helpers.
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(331));

    // The order covers both pages. Qt skips the controls of the hidden page, so Tab only walks the
    // visible one.
    TabOrder({cbxLblCategory, lbLabel,        rbLblV,     rbLblH,        rbLblAdrs, rbLblSender, bbtnLblAdd,
              bbtnLblDelete,  cbxCrdCategory, lbCard,     rbCrdV,        rbCrdH,    rbCrdWordV,  rbCrdWordH,
              rbCrdAdrs,      rbCrdSender,    bbtnCrdAdd, bbtnCrdDelete, btnOK,     btnCancel});
}

void TNewLabelDialogUi::setupLabelPage()
{
    QWidget *p = tsLabel;
    Label(p, "lblLblCategory", QStringLiteral("種類："), 0, 4, 60);
    cbxLblCategory = MakeControl<QComboBox>(p, "cbxLblCategory", 60, 0, 190, 21);
    Label(p, "lblLabel", QStringLiteral("用紙："), 0, 32, 60);
    lbLabel = PaperList(p, "lbLabel", 60, 28, 190, 86);
    Label(p, "lblLblDirection", QStringLiteral("用紙方向："), 0, 124, 60);
    RadioPair(p, "pnlLblDirection", 60, 122, rbLblV, "rbLblV", QStringLiteral("縦"), rbLblH, "rbLblH",
              QStringLiteral("横"));
    Label(p, "lblLblShow", QStringLiteral("表示："), 0, 146, 60);
    RadioPair(p, "pnlLblShow", 60, 144, rbLblAdrs, "rbLblAdrs", QStringLiteral("宛先"), rbLblSender, "rbLblSender",
              QStringLiteral("差出人"));
    bbtnLblAdd = PageButton(p, "bbtnLblAdd", QStringLiteral("登録"), 60);
    bbtnLblDelete = PageButton(p, "bbtnLblDelete", QStringLiteral("削除"), 143);
}

void TNewLabelDialogUi::setupCardPage()
{
    QWidget *p = tsCard;
    Label(p, "lblCrdCategory", QStringLiteral("種類："), 0, 4, 60);
    cbxCrdCategory = MakeControl<QComboBox>(p, "cbxCrdCategory", 60, 0, 190, 21);
    Label(p, "lblCard", QStringLiteral("用紙："), 0, 32, 60);
    // This list is 22 pixels shorter than the label page's list to leave room for the extra
    // writing-direction row at y 122.
    lbCard = PaperList(p, "lbCard", 60, 28, 190, 64);
    Label(p, "lblCrdDirection", QStringLiteral("用紙方向："), 0, 102, 60);
    RadioPair(p, "pnlCrdDirection", 60, 100, rbCrdV, "rbCrdV", QStringLiteral("縦"), rbCrdH, "rbCrdH",
              QStringLiteral("横"));
    Label(p, "lblCrdWord", QStringLiteral("方向："), 0, 124, 60);
    RadioPair(p, "pnlCrdWord", 60, 122, rbCrdWordV, "rbCrdWordV", QStringLiteral("縦書き"), rbCrdWordH, "rbCrdWordH",
              QStringLiteral("横書き"));
    Label(p, "lblCrdShow", QStringLiteral("表示："), 0, 146, 60);
    RadioPair(p, "pnlCrdShow", 60, 144, rbCrdAdrs, "rbCrdAdrs", QStringLiteral("宛先"), rbCrdSender, "rbCrdSender",
              QStringLiteral("差出人"));
    bbtnCrdAdd = PageButton(p, "bbtnCrdAdd", QStringLiteral("登録"), 60);
    bbtnCrdDelete = PageButton(p, "bbtnCrdDelete", QStringLiteral("削除"), 143);
}
