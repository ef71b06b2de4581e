// The wizard's data page: the range buttons, the position range and the records it takes.
#include "designers/dialogs/LytPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/Hourglass.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void TLayoutPrintDialog::selectRadio(QRadioButton *button)
{
    // A button already checked raises no toggle; its handler still runs, as a click would.
    if (button->isChecked())
        rbClick(button);
    else
        button->setChecked(true);
}

// The tag property, 0 to 3 as set in setupUi, becomes DataRange. Only the positions choice enables
// the range edits, and the record list is then rebuilt for the new choice.
void TLayoutPrintDialog::rbClick(QRadioButton *Sender)
{
    DataRange = Sender->property("tag").toInt();
    enableRange(DataRange == drPositions);
    UpdateDataCount();
}

void TLayoutPrintDialog::enableRange(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{ui.edStartRange, ui.udStartRange.box, ui.lblStartRange,
                                                             ui.edEndRange, ui.udEndRange.box, ui.lblEndRange})
        control->setEnabled(enable);
}

// Each range change rebuilds DataList, with the hourglass showing during BuildDataList. The paper
// count follows, because it reads DataList.size().
void TLayoutPrintDialog::UpdateDataCount()
{
    HourglassCursor hourglass;
    DataList = BuildDataList(List, DataRange, StartRange, EndRange);
    ui.lblDataNum->setText(QStringLiteral("%1 件").arg(DataList.size()));
    UpdatePaperCount();
}

void TLayoutPrintDialog::showRange()
{
    ui.edStartRange->setText(QString::number(StartRange));
    ui.edEndRange->setText(QString::number(EndRange));
}

void TLayoutPrintDialog::setRange(TPositionRange range)
{
    StartRange = range.Start;
    EndRange = range.End;
    showRange();
}

void TLayoutPrintDialog::udEndRangeChangingEx(bool start, bool up)
{
    // RangeArrow steps the chosen end, bounded by the record count, and the result is shown and
    // applied.
    setRange(RangeArrow({StartRange, EndRange}, start, up, listCount()));
    UpdateDataCount();
}

// Text that is not a number, or is negative, is dropped and the stored range shown again. Any
// other value is fitted to the record count by TypedRangeStart or TypedRangeEnd.
void TLayoutPrintDialog::edRangeExit(QLineEdit *Sender)
{
    const bool start = Sender == ui.edStartRange;
    bool ok = false;
    const qint64 value = Sender->text().toLongLong(&ok);
    if (!ok || value < 0) {
        showRange();
        return;
    }
    const TPositionRange range{StartRange, EndRange};
    setRange(start ? TypedRangeStart(range, value, listCount()) : TypedRangeEnd(range, value, listCount()));
    UpdateDataCount();
}

void TLayoutPrintDialog::rangeKeyDown(QLineEdit *edit, int delta)
{
    const TPositionRange range{StartRange, EndRange};
    const int count = listCount();
    // The sum is taken in qint64 so that adding delta cannot overflow an int; for example, a start
    // of 5 with a delta of -1 passes 4.
    setRange(edit == ui.edStartRange ? TypedRangeStart(range, qint64(StartRange) + delta, count)
                                     : TypedRangeEnd(range, qint64(EndRange) + delta, count));
    UpdateDataCount();
}

// Widgets other than the two range edits pass straight through.
bool TLayoutPrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit != ui.edStartRange && edit != ui.edEndRange)
        return QDialog::eventFilter(watched, event);
    // Focus-out applies the typed value but is not consumed, so the edit still loses focus
    // normally.
    if (event->type() == QEvent::FocusOut) {
        RunGuarded([this, edit] { edRangeExit(edit); });
    } else if (event->type() == QEvent::KeyPress) {
        const int delta = StepKeyDelta(static_cast<QKeyEvent *>(event)->key());
        // Keys with no step delta reach the edit as usual. Step keys are consumed after moving the
        // range, so the edit never sees them.
        if (delta == 0)
            return QDialog::eventFilter(watched, event);
        RunGuarded([this, edit, delta] { rangeKeyDown(edit, delta); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
