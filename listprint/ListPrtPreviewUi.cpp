/*
 * Builds the preview window's controls in code. A top panel holds four page buttons, the page
 * labels, the zoom label and combo, and the close button. Below it, a scroll box's content holds
 * the image panel and a spacer, followed by a three-panel status bar, plus a context menu of the
 * combo's zoom choices. Combo entries and menu actions both come from ZoomText in index order, so
 * an index names the same zoom in both. Button tags and action data carry the indices the
 * preview's handlers read. The zoom controls and close button get only their y here, and the
 * preview moves them on each resize of the top panel.
 */
#include "listprint/ListPrtPreviewUi.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

// Makes a flat 25x25 button on the top row. Its tag property is read back by the preview to tell
// the four buttons apart.
QToolButton *PageMoveButton(QWidget *parent, const char *name, const char *glyph, const QString &hint, int x, int tag)
{
    auto *button = MakeControl<QToolButton>(parent, name, x, 8, 25, 25);
    button->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    button->setToolTip(hint);
    button->setProperty("tag", tag);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    return button;
}

QLabel *PageLabel(QWidget *parent, const char *name, const QString &caption, int x, int w, Qt::Alignment alignment)
{
    auto *label = MakeControl<QLabel>(parent, name, x, 12, w, 16);
    label->setText(caption);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QString ZoomText(int choice)
{
    // Choice 0 is the whole page, and the others show their percentage: choice 5 reads 100%.
    return choice == 0 ? QStringLiteral("用紙全体") : QStringLiteral("%1%").arg(ZoomPercents[choice]);
}

} // namespace

void TListPrintPreviewUi::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("ListPrintPreview"));
    form->setWindowTitle(QStringLiteral("印刷プレビュー"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlTop = Named(new QFrame(form), "pnlTop");
    pnlTop->setFixedHeight(ScaleDpi(41));
    // Tags 0 to 3 follow First, Prior, Next, Last, the order sbtnPageMoveClick switches on.
    sbtnFirst = PageMoveButton(pnlTop, "sbtnFirst", "LEFTEND", QStringLiteral("先頭のデータ"), 8, 0);
    sbtnPrior = PageMoveButton(pnlTop, "sbtnPrior", "LEFT", QStringLiteral("１つ前のデータ"), 33, 1);
    lblNowPage = PageLabel(pnlTop, "lblNowPage", QStringLiteral("0"), 62, 40, Qt::AlignRight);
    lblSlash = PageLabel(pnlTop, "lblSlash", QStringLiteral("/"), 104, 10, Qt::AlignHCenter);
    lblTotalPage = PageLabel(pnlTop, "lblTotalPage", QStringLiteral("0"), 116, 40, Qt::AlignLeft);
    sbtnNext = PageMoveButton(pnlTop, "sbtnNext", "RIGHT", QStringLiteral("次のデータ"), 160, 2);
    sbtnLast = PageMoveButton(pnlTop, "sbtnLast", "RIGHTEND", QStringLiteral("最後のデータ"), 185, 3);
    // The zoom and 閉じる keep to the right edge (placed on every resize of the panel).
    lblZoom = MakeControl<QLabel>(pnlTop, "lblZoom", 0, 12, 40, 16);
    lblZoom->setText(QStringLiteral("倍率："));
    lblZoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbxZoom = MakeControl<QComboBox>(pnlTop, "cbxZoom", 0, 9, 96, 22);
    for (int choice = 0; choice < ZoomChoiceCount; ++choice)
        cbxZoom->addItem(ZoomText(choice));
    lblZoom->setBuddy(cbxZoom);
    btnClose = RowButton(pnlTop, "btnClose", QStringLiteral("閉じる"), 75);
    btnClose->move(0, ScaleDpi(8));
    layout->addWidget(pnlTop);

    sbxPreview = Named(new QScrollArea(form), "sbxPreview");
    // The box leaves its content's size alone, so the size the preview sets decides the scroll
    // range.
    sbxPreview->setWidgetResizable(false);
    sbxPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbxPreview->setFocusPolicy(Qt::StrongFocus);
    sbxContent = Named(new QWidget, "sbxContent");
    pnlSpacer = Named(new QWidget(sbxContent), "pnlSpacer");
    pnlImage = Named(new TPaintPanel(sbxContent), "pnlImage");
    pnlImage->SetBevelOuter(bvNone);
    pnlImage->SetColor(Qt::white);
    pnlImage->setFocusPolicy(Qt::NoFocus); // a press gives the focus to the scroll box
    sbxPreview->setWidget(sbxContent);
    layout->addWidget(sbxPreview, 1);

    stbPreview = Named(new QFrame(form), "stbPreview");
    stbPreview->setFixedHeight(ScaleDpi(19));
    // Three panels; the preview lays out all three and writes the zoom into the middle one.
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(stbPreview);
        panel->setObjectName(QStringLiteral("stbPreviewPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(ScaleDpi(2));
        stbPanels[i] = panel;
    }
    layout->addWidget(stbPreview);

    pmZoom = Named(new QMenu(form), "pmZoom");
    pmiZoom = Named(pmZoom->addMenu(QStringLiteral("倍率")), "pmiZoom");
    zoomItems = new QActionGroup(form);
    // Keeps exactly one zoom action ticked; the preview ticks the current one before the menu
    // opens.
    zoomItems->setExclusive(true);
    for (int choice = 0; choice < ZoomChoiceCount; ++choice) {
        QAction *item = pmiZoom->addAction(ZoomText(choice));
        item->setObjectName(QStringLiteral("pmiZoom%1").arg(choice));
        item->setCheckable(true);
        // The index as data is what the preview's triggered handler reads back.
        item->setData(choice);
        zoomItems->addAction(item);
        pmiZoomItems[choice] = item;
    }

    // Tab runs from the box to the combo and the close button; the page buttons take no focus.
    QWidget::setTabOrder(sbxPreview, cbxZoom);
    QWidget::setTabOrder(cbxZoom, btnClose);
}
