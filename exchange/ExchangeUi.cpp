/*
 * Helpers that place the export and import dialogs' buttons and grids through MakeControl, giving
 * each dialog the same button height, focus behaviour and grid settings.
 */
#include "exchange/ExchangeUi.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace ControlMakers;

namespace ExchangeUi {

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *button = MakeControl<QPushButton>(parent, name, x, y, w, 25);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

QTableWidget *Grid(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *grid = MakeControl<QTableWidget>(parent, name, x, y, w, h);
    // The grid only displays: no in-place editing, one cell selected at a time, and long names
    // neither wrapped nor elided. Its headers neither highlight nor respond to clicks, and its
    // rows keep one fixed height.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->verticalHeader()->setSectionsClickable(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return grid;
}

} // namespace ExchangeUi
