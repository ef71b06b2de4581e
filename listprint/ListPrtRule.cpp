// Page 2 of the list-print dialog: the six rules with their line types and the sample, the interval
// of the horizontal inner rules, and the background colours of the header and the records.
#include "listprint/ListPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/PickColor.h"
#include "listprint/RuleColorLists.h"
#include "listprint/model/RuleStyle.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int HeaderColorTag = 0;
constexpr int RuleTop = 0;
constexpr int RuleBottom = 2;

QString NoColorText()
{
    return QStringLiteral("なし");
}

} // namespace

void TListPrint::wireRulePage()
{
    connect(ui.lineButtons, &QButtonGroup::idClicked, this, Guarded(this, &TListPrint::sbtnLineClick));
    ui.pnlLinePreview->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        painter.save();
        painter.translate(rect.topLeft());
        DrawRuleSample(painter, rect.size(), RuleOn, RuleType);
        painter.restore();
    };
    ui.udInterval->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udIntervalChangingEx(); }); };
    connect(ui.bbtnHeaderColor, &QPushButton::clicked, this, Guarded([this] { bbtnSetColorClick(HeaderColorTag); }));
    connect(ui.bbtnDataColor, &QPushButton::clicked, this, Guarded([this] { bbtnSetColorClick(1); }));
    connect(ui.bbtnClearHeaderColor, &QPushButton::clicked, this,
            Guarded([this] { bbtnDeleteColorClick(HeaderColorTag); }));
    connect(ui.bbtnDeleteDataColor, &QPushButton::clicked, this, Guarded([this] { bbtnDeleteColorClick(1); }));
    ui.lbxColor->viewport()->installEventFilter(this);
}

void TListPrint::initRuleControls()
{
    RuleOn = Layout.Line;
    RuleType = Layout.LineType;
    showRuleButtons();
    ui.dgLineType->setCurrentRow(0);
    ui.udInterval->setRange(1, 20);
    ui.udInterval->setValue(std::clamp(Layout.HorzInterval, 1, 20));

    ui.pnlHeaderColor->SetColor(Layout.HeaderColor);
    ui.pnlHeaderColor->SetCaption(QString());
    if (!Layout.HeaderColorExists) {
        ui.pnlHeaderColor->SetColor(palette().color(QPalette::Button));
        ui.pnlHeaderColor->SetCaption(NoColorText());
    }
    ui.lbxColor->clear();
    for (const QColor &color : Layout.Colors)
        addColorRow(ui.lbxColor->count(), color);
    ui.lbxColor->setCurrentRow(0);
}

void TListPrint::showRuleButtons()
{
    for (int rule = 0; rule < RuleCount; ++rule)
        ui.lineButtons->button(rule)->setChecked(RuleOn[rule]);
    ui.pnlLinePreview->update();
}

void TListPrint::sbtnLineClick(int tag)
{
    const RuleSwitches onBefore = RuleOn;
    const RuleTypes typesBefore = RuleType;
    PressRuleButton(RuleOn, RuleType, tag, std::max(ui.dgLineType->currentRow(), 0));
    showRuleButtons();
    const auto changed = [&](int rule) {
        return RuleOn[rule] != onBefore[rule] || RuleType[rule] != typesBefore[rule];
    };
    if (changed(RuleTop) || changed(RuleBottom))
        CalcRecordsPerPage();
    live([this] {
        Layout.Line = RuleOn;
        Layout.LineType = RuleType;
    });
}

void TListPrint::udIntervalChangingEx()
{
    live([this] { Layout.HorzInterval = ui.udInterval->value(); });
}

QList<QColor> TListPrint::recordColors() const
{
    QList<QColor> colors;
    for (int row = 0; row < ui.lbxColor->count(); ++row)
        colors << ui.lbxColor->item(row)->data(RowColorRole).value<QColor>();
    return colors;
}

void TListPrint::addColorRow(int row, const QColor &color)
{
    auto *item = new QListWidgetItem;
    item->setData(RowColorRole, color);
    ui.lbxColor->insertItem(row, item);
}

void TListPrint::bbtnSetColorClick(int tag)
{
    const bool header = tag == HeaderColorTag;
    const int row = ui.lbxColor->currentRow();
    if (!header && ui.lbxColor->count() >= MaxRecordColors)
        return;
    QColor color = header ? ui.pnlHeaderColor->Color()
                          : (row >= 0 ? ui.lbxColor->item(row)->data(RowColorRole).value<QColor>() : QColor(Qt::white));
    if (!PickColor(this, color, CustomColorUse::SharedOnOk, OffsetPlacement(this, QPoint(15, 15))))
        return;
    if (header) {
        ui.pnlHeaderColor->SetColor(color);
        ui.pnlHeaderColor->SetCaption(QString());
        live([this, color] {
            Layout.HeaderColor = color;
            Layout.HeaderColorExists = true;
        });
        return;
    }
    // After the chosen colour; with none chosen at the end.
    const int place = row >= 0 ? row + 1 : ui.lbxColor->count();
    addColorRow(place, color);
    ui.lbxColor->setCurrentRow(place);
    live([this] { Layout.Colors = recordColors(); });
}

void TListPrint::bbtnDeleteColorClick(int tag)
{
    if (tag == HeaderColorTag) {
        if (!ui.pnlHeaderColor->Caption().isEmpty())
            return;
        ui.pnlHeaderColor->SetColor(palette().color(QPalette::Button));
        ui.pnlHeaderColor->SetCaption(NoColorText());
        live([this] {
            Layout.HeaderColor = ui.pnlHeaderColor->Color();
            Layout.HeaderColorExists = false;
        });
        return;
    }
    const int row = ui.lbxColor->currentRow();
    if (row < 0)
        return;
    delete ui.lbxColor->takeItem(row);
    ui.lbxColor->setCurrentRow(std::min(row, ui.lbxColor->count() - 1));
    live([this] { Layout.Colors = recordColors(); });
}

bool TListPrint::colorListEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton)
            colorDragRow = ui.lbxColor->indexAt(press->position().toPoint()).row();
        return false;
    }
    case QEvent::MouseButtonRelease:
        colorDragRow = -1;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    auto *drag = static_cast<QDropEvent *>(event);
    // What a drag from any list box carries.
    if (!drag->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"))) {
        event->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (event->type() != QEvent::Drop)
        return true;
    const int from = colorDragRow;
    colorDragRow = -1;
    const int to = ui.lbxColor->indexAt(drag->position().toPoint()).row();
    // Only a row of this list trades places; another list's item has no colour to give.
    const bool ownRow = drag->source() == nullptr || drag->source() == ui.lbxColor;
    if (!ownRow || from < 0 || to < 0 || from == to || from >= ui.lbxColor->count())
        return true;
    RunGuarded([this, from, to] {
        QListWidgetItem *source = ui.lbxColor->item(from);
        QListWidgetItem *target = ui.lbxColor->item(to);
        const QVariant color = source->data(RowColorRole);
        source->setData(RowColorRole, target->data(RowColorRole));
        target->setData(RowColorRole, color);
        ui.lbxColor->setCurrentRow(to);
        live([this] { Layout.Colors = recordColors(); });
    });
    return true;
}
