/*
 * Ties ChosenColumns and a SortChoice to a section of the settings file for a record list. Derived
 * windows call setColumnParts once the list view exists, then loadColumnSettings, which needs the
 * attached view for default widths and the sort choice for its combo. saveColumnSettings writes
 * the same section back. The chooser's result reaches the list through TakeHeaderItems.
 */
#include "common/ui/ColumnListWindow.h"

#include "common/app/HandlerGuard.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/records/ColumnListSettings.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ListWindowParts.h"
#include "common/ui/SortChoice.h"
#include "common/ui/WindowSettings.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QPushButton>

ColumnListWindow::ColumnListWindow(RecordListKind kind, ColumnTable table)
    : RecordListWindow(kind), columns(table.defs, table.caption, table.typical), table(std::move(table))
{}

ColumnListWindow::~ColumnListWindow()
{
    // Clears the view's callbacks, which capture columns.
    columns.detach();
}

void ColumnListWindow::setColumnParts(ColumnListUi &ui)
{
    // rowsView must already exist, which is why this runs after setListParts.
    columns.attach(rowsView);
    sort = new SortChoice(ui.cbxSort, ui.bbtnSortDir, rowsView);
    sort->OnChanged = [this] { sortChanged(); };
    ui.bbtnViewColumn->setIcon(ButtonGlyph(u"LIST"));
    connect(ui.bbtnViewColumn, &QPushButton::clicked, this, Guarded(this, &ColumnListWindow::bbtnViewColumnClick));
    connect(ui.pmiViewColumn, &QAction::triggered, this, Guarded(this, &ColumnListWindow::bbtnViewColumnClick));
    connect(ui.pmiInitColumn, &QAction::triggered, this, Guarded([this] { columns.resetWidths(); }));
}

void ColumnListWindow::loadColumnSettings(const QString &section, QSize defaultSize, const QStringList &sortCaptions)
{
    const IniFile ini(SettingsFileName());
    LoadWindowBounds(this, ini, section, defaultSize);
    // Stored widths are in 96-dpi units and ScaleDpi turns them into screen pixels; missing widths
    // come from columns.defaultWidth, which needs the view attached above.
    const ColumnListSettings settings = ReadColumnListSettings(
        ini, section, table.defs, table.sortTypeCount, [](int width) { return ScaleDpi(width); },
        [this](const ColumnDef &def) { return columns.defaultWidth(def); });
    columns.items = settings.items;
    // sort must exist already, so setColumnParts has to run first.
    sort->fill(sortCaptions, settings.sortType, settings.sortDir);
}

void ColumnListWindow::saveColumnSettings(const QString &section)
{
    // Writes are deferred until UpdateFile. Widths are scaled back to 96-dpi units, so a column of
    // 150 pixels at 144 dpi is stored as 100.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveWindowBounds(this, ini, section, true);
    WriteColumnListSettings(ini, section, {columns.items, sort->type(), sort->ascending()},
                            [](int width) { return ScaleDpi(width, false); });
    ini.UpdateFile();
}

void ColumnListWindow::postFirstFill()
{
    // Queued so the first fill runs after the window's setup has returned and the event loop has
    // turned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            RunGuarded([this] {
                RefreshList(true, true, false, false);
                SelectItem(0, true, false, false);
            });
        },
        Qt::QueuedConnection);
}

int ColumnListWindow::SortType() const
{
    return sort->type();
}

bool ColumnListWindow::SortDir() const
{
    return sort->ascending();
}

void ColumnListWindow::BuildColumns()
{
    columns.build();
}

void ColumnListWindow::TakeHeaderItems(const QList<THeaderItem> &items)
{
    columns.items = items;
    RefreshList(true, false, true, true);
    rowsView->setFocus();
}

void ColumnListWindow::bbtnViewColumnClick()
{
    // choose has already written the new items into columns.items; passing them on takes the same
    // rebuild path as outside callers.
    if (columns.choose(this, table.rsvHisMode))
        TakeHeaderItems(columns.items);
    // The list gets the focus even when the chooser was cancelled.
    rowsView->setFocus();
}
