// The controls that the export and import dialogs share: their buttons, check boxes and item grids.
#pragma once

#include "common/ui/ControlMakers.h"

#include <QString>

class QPushButton;
class QTableWidget;
class QWidget;

namespace ExchangeUi {

// A push button of 25 units' height that never becomes the default by focus alone.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w = 80);

// A check box or radio button of one line.
template <class T>
T *Check(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *box = ControlMakers::MakeControl<T>(parent, name, x, y, w, 17);
    box->setText(caption);
    return box;
}

// A read-only grid with single selection, fixed row heights and headers that do not react.
QTableWidget *Grid(QWidget *parent, const char *name, int x, int y, int w, int h);

} // namespace ExchangeUi
