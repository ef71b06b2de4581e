/*
 * Builds the column chooser's controls on a fixed-size dialog: the list fills the left side, the
 * buttons stand in one column at x 232, and Tab runs from the list through the moves and resets to
 * OK and Cancel.
 */
#include "common/ui/HeaderSelectUi.h"

#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace ControlMakers;

namespace {

QPushButton *SideButton(QWidget *parent, const char *name, const QString &caption, const char *glyph, int y)
{
    // RowButton gives name, caption and the scaled fixed size; Place then sets the position at x
    // 232 and the given y.
    QPushButton *button = RowButton(parent, name, caption, 104);
    Place(button, 232, y, 104, 25);
    // OK and Cancel pass no glyph and stay text only.
    if (glyph)
        button->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    return button;
}

} // namespace

void THeaderSelectUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("HeaderSelect"));
    dialog->setWindowTitle(QStringLiteral("表示項目の設定"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // 344 by 372 units, scaled to the screen like every place below.
    dialog->setFixedSize(ScaleDpi(344), ScaleDpi(372));

    lblHeader = new QLabel(QStringLiteral("表示する項目を設定してください："), dialog);
    Placed(lblHeader, "lblHeader", 8, 8, 216, 16);
    lvHeader = MakeControl<QListWidget>(dialog, "lvHeader", 8, 28, 216, 336);
    lvHeader->setSelectionMode(QAbstractItemView::SingleSelection);
    lvHeader->setUniformItemSizes(true);

    btnTop = SideButton(dialog, "btnTop", QStringLiteral("最上段"), "TOP", 28);
    btnUp = SideButton(dialog, "btnUp", QStringLiteral("上"), "UP", 58);
    btnDown = SideButton(dialog, "btnDown", QStringLiteral("下"), "DOWN", 88);
    btnBottom = SideButton(dialog, "btnBottom", QStringLiteral("最下段"), "BOTTOM", 118);
    // At 164 rather than 148, so a wider gap parts the four move buttons from the visibility and
    // order buttons.
    btnAllView = SideButton(dialog, "btnAllView", QStringLiteral("すべて表示"), "ALLVIEW", 164);
    btnReView = SideButton(dialog, "btnReView", QStringLiteral("表示を戻す"), "REVIEW", 194);
    btnReSort = SideButton(dialog, "btnReSort", QStringLiteral("並びを戻す"), "RESORT", 224);
    btnOK = SideButton(dialog, "btnOK", QStringLiteral("OK"), nullptr, 308);
    btnCancel = SideButton(dialog, "btnCancel", QStringLiteral("キャンセル"), nullptr, 338);

    const QList<QWidget *> order{lvHeader,   btnTop,    btnUp,     btnDown, btnBottom,
                                 btnAllView, btnReView, btnReSort, btnOK,   btnCancel};
    // Each pair links a widget to the next: Tab from the list reaches btnTop, from OK reaches
    // Cancel.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
