#include "common/controls/LimitedScrollBox.h"

TLimitedScrollBox::TLimitedScrollBox(QWidget *parent) : QScrollArea(parent) {}

// The focus moves as in any widget; QScrollArea would then scroll the new focus into view.
bool TLimitedScrollBox::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
