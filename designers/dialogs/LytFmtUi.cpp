/*
 * Builds the widgets of the address-layout paper dialog without connecting any behaviour. A kind
 * combo at the top selects between the postcard and envelope pages of a stacked widget. Each page
 * has its own category combo, paper list, direction radios, size labels and register and delete
 * buttons. The preview sits to the right, with OK and Cancel below it. TNewLayoutDialog fills and
 * connects the stored pointers, and uses the kind combo's index as the page index.
 */
#include "designers/dialogs/LytFmtUi.h"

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
// The pages start below the kind combo row, which begins at y 12.
constexpr int PageTop = 42;
// Both pages place their register and delete buttons on this row, under the postcard page's last
// info row at y 210.
constexpr int ButtonTop = 232;
constexpr int InfoLeft = 100;

QPushButton *PageButton(QWidget *page, const char *name, const QString &caption, int x)
{
    auto *button = MakeControl<QPushButton>(page, name, x, ButtonTop, 75, 25);
    button->setText(caption);
    // Without this a focused button would become the default and take Enter from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

void TNewLayoutDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("LytFmt"));
    dialog->setWindowTitle(QStringLiteral("新規作成"));

    Label(dialog, "lblPaperKind", QStringLiteral("種類："), 12, 16, 56);
    // The item order matters: index 0 is the postcard and index 1 the envelope, as PageKind reads
    // them.
    cbxPaperKind = ListCombo(dialog, "cbxPaperKind", 72, 12, 120, {QStringLiteral("はがき"), QStringLiteral("封筒")});

    pgcPaper = MakeControl<QStackedWidget>(dialog, "pgcPaper", 12, PageTop, 250, 260);
    tsPostcard = Named(new QWidget, "tsPostcard");
    tsEnvelope = Named(new QWidget, "tsEnvelope");
    // The pages go into the stack in the same order as the kind combo's items, so one index serves
    // both.
    pgcPaper->addWidget(tsPostcard);
    pgcPaper->addWidget(tsEnvelope);
    setupPostcardPage();
    setupEnvelopePage();

    PreviewPanels(dialog, 274, 12, 214, 290, pnlPreview, pnlCard);
    // The notice sits at the bottom of the 290-pixel preview and stays hidden until a paper
    // without barcode room is shown.
    pnlNoBarcode = Label(pnlPreview, "pnlNoBarcode", QStringLiteral("※バーコードは印刷できません"), 4, 272, 206);
    pnlNoBarcode->setAlignment(Qt::AlignCenter);
    pnlNoBarcode->hide();

    // The OK/Cancel block is 158 pixels wide, so it starts at 500 - 12 - 158 = 330 and keeps a
    // 12-pixel right margin.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 314);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(351));

    // The order covers both pages. Qt skips the controls of the hidden page, so Tab only walks the
    // visible one.
    TabOrder({cbxPaperKind, cbxPstCategory, lbPostcard, rbPostCardV, rbPostCardH, bbtnPstAdd, bbtnPstDelete,
              cbxEnvCategory, lbEnvelope, rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH, rbEnvAdrs, rbEnvSender,
              bbtnEnvAdd, bbtnEnvDelete, btnOK, btnCancel});
}

void TNewLayoutDialogUi::setupPostcardPage()
{
    QWidget *p = tsPostcard;
    Label(p, "lblPstCategory", QStringLiteral("分類："), 0, 4, 56);
    cbxPstCategory = MakeControl<QComboBox>(p, "cbxPstCategory", 60, 0, 190, 21);
    Label(p, "lblPostcard", QStringLiteral("用紙："), 0, 32, 56);
    lbPostcard = PaperList(p, "lbPostcard", 60, 28, 190, 104);
    Label(p, "lblPstWord", QStringLiteral("方向："), 0, 142, 56);
    RadioPair(p, "pnlPstWord", 60, 140, rbPostCardV, "rbPostCardV", QStringLiteral("縦書き"), rbPostCardH,
              "rbPostCardH", QStringLiteral("横書き"));
    Label(p, "lblPstSizeCaption", QStringLiteral("一枚のサイズ："), 0, 170, 96);
    // The three value labels start empty and are filled by UpdatePaperInfo with the paper size,
    // the sheet size and the count.
    lblPostCardSize = Label(p, "lblPostCardSize", QString(), InfoLeft, 170, 150);
    Label(p, "lblPstSheetCaption", QStringLiteral("用紙サイズ："), 0, 190, 96);
    lblPostCardSheetSize = Label(p, "lblPostCardSheetSize", QString(), InfoLeft, 190, 150);
    Label(p, "lblPstNumCaption", QStringLiteral("枚数："), 0, 210, 96);
    lblPostCardNum = Label(p, "lblPostCardNum", QString(), InfoLeft, 210, 150);
    bbtnPstAdd = PageButton(p, "bbtnPstAdd", QStringLiteral("登録"), 60);
    bbtnPstDelete = PageButton(p, "bbtnPstDelete", QStringLiteral("削除"), 143);
}

void TNewLayoutDialogUi::setupEnvelopePage()
{
    QWidget *p = tsEnvelope;
    Label(p, "lblEnvCategory", QStringLiteral("分類："), 0, 4, 56);
    cbxEnvCategory = MakeControl<QComboBox>(p, "cbxEnvCategory", 60, 0, 190, 21);
    Label(p, "lblEnvelope", QStringLiteral("用紙："), 0, 32, 56);
    // This list is 18 pixels shorter than the postcard list to make room for the orientation and
    // data-side rows.
    lbEnvelope = PaperList(p, "lbEnvelope", 60, 28, 190, 86);
    Label(p, "lblEnvCard", QStringLiteral("用紙方向："), 0, 124, 60);
    RadioPair(p, "pnlEnvCard", 60, 122, rbEnvCardV, "rbEnvCardV", QStringLiteral("縦"), rbEnvCardH, "rbEnvCardH",
              QStringLiteral("横"));
    Label(p, "lblEnvWord", QStringLiteral("方向："), 0, 146, 56);
    RadioPair(p, "pnlEnvWord", 60, 144, rbEnvWordV, "rbEnvWordV", QStringLiteral("縦書き"), rbEnvWordH, "rbEnvWordH",
              QStringLiteral("横書き"));
    Label(p, "lblEnvShow", QStringLiteral("表示："), 0, 168, 56);
    RadioPair(p, "pnlEnvShow", 60, 166, rbEnvAdrs, "rbEnvAdrs", QStringLiteral("宛先"), rbEnvSender, "rbEnvSender",
              QStringLiteral("差出人"));
    Label(p, "lblEnvSizeCaption", QStringLiteral("用紙サイズ："), 0, 196, 96);
    // Envelopes show only the paper's own size, because UpdatePaperInfo writes no sheet size or
    // count for them.
    lblEnvlopeSize = Label(p, "lblEnvlopeSize", QString(), InfoLeft, 196, 150);
    bbtnEnvAdd = PageButton(p, "bbtnEnvAdd", QStringLiteral("登録"), 60);
    bbtnEnvDelete = PageButton(p, "bbtnEnvDelete", QStringLiteral("削除"), 143);
}
