/*
 * Builds the print wizard's controls at fixed coordinates. A stacked widget holds the data page
 * and the print page, and each page is filled by its own setup method using small local makers for
 * buttons, captions, sunken panels, groups, range edits, arrow pairs, offset bars and count
 * controls. setupUi also fixes the dialog size through ScaleDpi and sets the tab order that the
 * dialog's Enter handling follows. The range buttons carry integer tags that the dialog reads as
 * its range choice.
 */
#include "designers/dialogs/LytPrtUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace ControlMakers;
using ObjectDialogParts::CheckBox;
using ObjectDialogParts::Label;
using ObjectDialogParts::RadioButton;

namespace {

// These are unscaled units; setupUi passes the width and height through ScaleDpi to fix the dialog
// size.
constexpr int DialogWidth = 440;
constexpr int DialogHeight = 441;
// Every bottom button shares this top and a height of 25, so the row ends at 429, inside the 441
// height.
constexpr int ButtonTop = 404;

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int w)
{
    auto *button = MakeControl<QPushButton>(parent, name, x, ButtonTop, w, 25);
    button->setText(caption);
    // With autoDefault off, no button becomes the default just by taking focus.
    button->setAutoDefault(false);
    return button;
}

QLabel *Caption(QWidget *parent, const QString &caption, int x, int y, int w)
{
    auto *label = new QLabel(caption, parent);
    Place(label, x, y, w, 16);
    return label;
}

// A lowered panel that shows a text.
QLabel *Panel(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *panel = MakeControl<QLabel>(parent, name, x, y, w, 22);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(ScaleDpi(4));
    return panel;
}

// Each group starts at x 12 and spans DialogWidth minus 24, which is 416, leaving a 12-unit margin
// on each side.
QGroupBox *Group(QWidget *parent, const char *name, const QString &caption, int y, int h)
{
    auto *group = MakeControl<QGroupBox>(parent, name, 12, y, DialogWidth - 24, h);
    group->setTitle(caption);
    return group;
}

QLineEdit *RangeEdit(QWidget *parent, const char *name, int x, int y)
{
    // Six characters, right-aligned, for record positions.
    auto *edit = MakeControl<QLineEdit>(parent, name, x, y, 56, 21);
    edit->setMaxLength(6);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetDirectInput(edit);
    return edit;
}

TRangeArrows Arrows(QWidget *parent, const char *name, int x, int y)
{
    TRangeArrows arrows;
    arrows.box = MakeControl<QWidget>(parent, name, x, y, 16, 21);
    arrows.up = Named(new QToolButton(arrows.box), "up");
    arrows.down = Named(new QToolButton(arrows.box), "down");
    arrows.up->setArrowType(Qt::UpArrow);
    arrows.down->setArrowType(Qt::DownArrow);
    auto *layout = new QVBoxLayout(arrows.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The arrows take no focus, so Tab skips them and typing stays in the edit. Auto-repeat sends
    // clicked again and again while held, and each click steps the range once. The Ignored size
    // policy lets the 21-high box split between the two buttons.
    for (QToolButton *button : {arrows.up, arrows.down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    return arrows;
}

QScrollBar *OffsetBar(QWidget *parent, const char *name, int y)
{
    auto *bar = MakeControl<QScrollBar>(parent, name, 40, y, 220, 17);
    bar->setOrientation(Qt::Horizontal);
    // The bars run from 0 to 1000, with each page step moving 10.
    bar->setRange(0, 1000);
    bar->setPageStep(10);
    // A QScrollBar takes no focus by default, and StrongFocus lets the tab order and the Enter
    // route reach it.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

TUpDownEdit *Count(QWidget *parent, const char *name, const char *editName, int x, int w, int digits)
{
    // Every count control sits at y 19 inside its group and shares the step and typed-value
    // settings.
    TUpDownEdit *control = UpDownControl(parent, name, editName, x, 19, w, digits);
    control->setStepMode(TUpDownEdit::StepMode::Clamp);
    control->setTypedClamp(true);
    return control;
}

} // namespace

void TLayoutPrintDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("LytPrt"));
    dialog->setWindowTitle(QStringLiteral("宛名印刷"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The fixed-size hint and the title and close flags alone give the window no resize handle or
    // minimize and maximize buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);

    pgcWizard = MakeControl<QStackedWidget>(dialog, "pgcWizard", 0, 0, DialogWidth, DialogHeight);
    tsData = Named(new QWidget(pgcWizard), "tsData");
    tsPrint = Named(new QWidget(pgcWizard), "tsPrint");
    // The pages are added in the order that DataPage 0 and PrintPage 1 in the dialog assume.
    pgcWizard->addWidget(tsData);
    pgcWizard->addWidget(tsPrint);
    setupDataPage(dialog);
    setupPrintPage(dialog);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(DialogHeight));

    // The tab order runs across both pages. moveOn sends Tab through it and then redirects focus
    // away from the preview and printer-setup buttons it reaches.
    ObjectDialogParts::TabOrder({rbViewData,  rbSelect,   rbRange,      edStartRange, edEndRange,   rbAll,
                                 btnPreview1, btnNext,    btnCancel1,   scbVert,      scbHorz,      edCopy,
                                 edFlap,      ckbReverse, edLabelStart, edLabelCount, bbtnPrinters, ckbLimitedPrinter,
                                 btnPreview2, btnBack,    btnPrint,     btnCancel2});
}

void TLayoutPrintDialogUi::setupDataPage(QDialog *dialog)
{
    QWidget *p = tsData;
    lblRange = Label(p, "lblRange", QStringLiteral("印刷範囲："), 16, 16, 120);
    rbViewData = RadioButton(p, "rbViewData", QStringLiteral("表示しているデータ"), 32, 40, 360);
    rbSelect = RadioButton(p, "rbSelect", QStringLiteral("一覧で選択したデータ"), 32, 66, 360);
    rbRange = RadioButton(p, "rbRange", QStringLiteral("数値で範囲を指定"), 32, 92, 360);
    edStartRange = RangeEdit(p, "edStartRange", 56, 118);
    udStartRange = Arrows(p, "udStartRange", 112, 118);
    lblStartRange = Label(p, "lblStartRange", QStringLiteral("件目 ～"), 132, 121, 50);
    edEndRange = RangeEdit(p, "edEndRange", 184, 118);
    udEndRange = Arrows(p, "udEndRange", 240, 118);
    lblEndRange = Label(p, "lblEndRange", QStringLiteral("件目"), 260, 121, 40);
    rbAll = RadioButton(p, "rbAll", QStringLiteral("一覧に表示されているすべてのデータ"), 32, 148, 360);
    // rbClick reads these tags as DataRange, and LoadRangeOptions lists the buttons in this same
    // order.
    rbViewData->setProperty("tag", 0);
    rbSelect->setProperty("tag", 1);
    rbRange->setProperty("tag", 2);
    rbAll->setProperty("tag", 3);
    lblDataNumCaption = Label(p, "lblDataNumCaption", QStringLiteral("印刷データ件数："), 16, 188, 100);
    lblDataNum = Label(p, "lblDataNum", QString(), 118, 188, 120);

    btnPreview1 = Button(p, "btnPreview1", QStringLiteral("プレビュー(&V)"), 12, 100);
    btnNext = Button(p, "btnNext", QStringLiteral("次へ(&N)"), 258, 80);
    btnCancel1 = Button(p, "btnCancel1", QStringLiteral("キャンセル"), 346, 82);
    // Cancel rejects directly, while Next and Preview are connected by the dialog itself.
    QObject::connect(btnCancel1, &QPushButton::clicked, dialog, &QDialog::reject);
}

void TLayoutPrintDialogUi::setupPrintPage(QDialog *dialog)
{
    QWidget *p = tsPrint;
    gbxPosition = Group(p, "gbxPosition", QStringLiteral("印刷位置の微調整"), 8, 74);
    Caption(gbxPosition, QStringLiteral("縦："), 16, 22, 24);
    scbVert = OffsetBar(gbxPosition, "scbVert", 20);
    lblVert = Label(gbxPosition, "lblVert", QString(), 272, 22, 120);
    Caption(gbxPosition, QStringLiteral("横："), 16, 48, 24);
    scbHorz = OffsetBar(gbxPosition, "scbHorz", 46);
    lblHorz = Label(gbxPosition, "lblHorz", QString(), 272, 48, 120);

    gbxCopy = Group(p, "gbxCopy", QStringLiteral("部数"), 88, 50);
    Caption(gbxCopy, QStringLiteral("印刷部数："), 16, 22, 64);
    udCopy = Count(gbxCopy, "udCopy", "edCopy", 82, 60, 4);
    // The copy count runs from 1 to 1000; edCopy is its inner edit, which the tab order and Enter
    // route use.
    udCopy->setRange(1, 1000);
    udCopy->setValue(1);
    edCopy = udCopy->edit();
    Caption(gbxCopy, QStringLiteral("部"), 146, 22, 20);
    Caption(gbxCopy, QStringLiteral("用紙枚数："), 200, 22, 64);
    lblCopy = Label(gbxCopy, "lblCopy", QString(), 266, 22, 120);

    gbxEnvelope = Group(p, "gbxEnvelope", QStringLiteral("封筒"), 144, 72);
    Caption(gbxEnvelope, QStringLiteral("封筒のフラップ長："), 16, 22, 110);
    Caption(gbxEnvelope, QStringLiteral("上に"), 128, 22, 26);
    udFlap = Count(gbxEnvelope, "udFlap", "edFlap", 156, 60, 4);
    // The flap counts in tenths, and GetFlap returns 0.1 mm, so 500 is 50.0 mm.
    udFlap->setTenths(true);
    udFlap->setRange(0, 500);
    edFlap = udFlap->edit();
    Caption(gbxEnvelope, QStringLiteral("mm"), 220, 22, 24);
    ckbReverse = CheckBox(gbxEnvelope, "ckbReverse", QStringLiteral("上下逆方向から印刷する(&R)"), 16, 46, 300);

    gbxLabel = Group(p, "gbxLabel", QStringLiteral("ラベル用紙"), 222, 50);
    Caption(gbxLabel, QStringLiteral("印刷開始位置："), 16, 22, 86);
    // The start's range is set later by the dialog's constructor and by SetLabelCells.
    udLabelStart = Count(gbxLabel, "udLabelStart", "edLabelStart", 104, 60, 4);
    edLabelStart = udLabelStart->edit();
    Caption(gbxLabel, QStringLiteral("1件の印刷回数："), 200, 22, 96);
    udLabelCount = Count(gbxLabel, "udLabelCount", "edLabelCount", 298, 70, 6);
    edLabelCount = udLabelCount->edit();

    lblRangeInfo = MakeControl<QLabel>(p, "lblRangeInfo", 12, 278, DialogWidth - 24, 16);
    lblRangeInfo->setText(QStringLiteral("※※ 印刷内容が、印刷可能領域に入りきらない可能性があります ※※"));
    lblRangeInfo->setAlignment(Qt::AlignCenter);
    lblRangeInfo->setStyleSheet(QStringLiteral("color: red;"));
    // The warning stays hidden until CheckPrintableArea finds that the design may not fit.
    lblRangeInfo->hide();

    Caption(p, QStringLiteral("プリンター："), 12, 302, 72);
    pnlPrinter = Panel(p, "pnlPrinter", 86, 299, 260);
    // Pressing this runs the dialog's printer setup. autoDefault is turned off here as it is for
    // the other buttons.
    bbtnPrinters = MakeControl<QPushButton>(p, "bbtnPrinters", 352, 298, 76, 25);
    bbtnPrinters->setText(QStringLiteral("設定"));
    bbtnPrinters->setAutoDefault(false);
    Caption(p, QStringLiteral("用紙サイズ："), 12, 328, 72);
    pnlPaperSize = Panel(p, "pnlPaperSize", 86, 325, 160);
    Caption(p, QStringLiteral("印刷方向："), 256, 328, 60);
    pnlOrientation = Panel(p, "pnlOrientation", 318, 325, 40);

    // The dialog only reads this box back through GetLimitedPrinter after the wizard closes.
    ckbLimitedPrinter =
        CheckBox(p, "ckbLimitedPrinter", QStringLiteral("イラストの型抜き・透明化が正しく印刷できないプリンターを使う"),
                 12, 356, DialogWidth - 24);
    lblLimitedNote = RedNote(QStringLiteral("※この設定を有効にすると、印刷に時間がかかる場合があります"), p);
    lblLimitedNote->setObjectName(QStringLiteral("lblLimitedNote"));
    Place(lblLimitedNote, 30, 378, DialogWidth - 42, 16);

    btnPreview2 = Button(p, "btnPreview2", QStringLiteral("プレビュー(&V)"), 12, 100);
    btnBack = Button(p, "btnBack", QStringLiteral("戻る(&B)"), 170, 80);
    btnPrint = Button(p, "btnPrint", QStringLiteral("印刷(&P)"), 258, 80);
    btnCancel2 = Button(p, "btnCancel2", QStringLiteral("キャンセル"), 346, 82);
    QObject::connect(btnCancel2, &QPushButton::clicked, dialog, &QDialog::reject);
}
