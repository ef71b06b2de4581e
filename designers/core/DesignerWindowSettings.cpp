/*
 * Carries the designer's view state to and from its own section of the settings file, chosen by
 * the kind, so the address and label designers keep separate values. LoadSettings places the
 * window and ticks the controls from the stored values. SaveSettings reads the same controls back,
 * so a control added on one side must be added on the other. The printer choice is made and saved
 * only while the print system lists a printer.
 */
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/ui/ActionHints.h"
#include "common/ui/AppSub.h"
#include "common/ui/PrtInfo.h"
#include "common/ui/WindowSettings.h"
#include "designers/model/DesignerSettings.h"
#include "platform/IniFile.h"
#include "platform/PrintSystem.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QScreen>

#include <algorithm>

namespace {

// True when the print system lists at least one printer; both LoadSettings and SaveSettings skip
// the printer choice otherwise.
bool PrinterInstalled()
{
    return !PrintSystem::Printers().isEmpty();
}

} // namespace

void TDesignerWindow::LoadSettings()
{
    const IniFile ini(SettingsFileName());
    const QString section = QString::fromLatin1(KindInfo().IniSection);
    const TDesignerSettings settings = ReadDesignerSettings(ini, section);

    // The frame's height beyond the client area, handed to DesignerPlacement together with the
    // screen's work area and the kind's minimum width.
    const QRect workArea = screen()->availableGeometry();
    const int captionHeight = frameGeometry().height() - geometry().height();
    const TWindowPlacement placement =
        DesignerPlacement(settings.Bounds, KindInfo().MinimumWidth, workArea, captionHeight, &ScaleDpi);
    move(placement.Position);
    resize(placement.ClientSize);
    if (settings.Max)
        setWindowState(windowState() | Qt::WindowMaximized);

    RecentFiles.Load(ini, section, KindInfo().Folder());
    ui.cbxRatio->setCurrentIndex(settings.Ratio);
    // The stored ratio indexes the zoom items directly, so it must lie from 0 to DesignerZoomCount
    // - 1; the combo box row and the ticked menu item get the same index.
    ui.mmiRatioItems[static_cast<size_t>(settings.Ratio)]->setChecked(true);
    ui.mmiShowMenu->setChecked(settings.Menu);
    ui.actPrintRange->setChecked(settings.PrintRange);
    GridLevel = static_cast<quint8>(settings.Grid);
    // Indexed by the grid level, 0 to 3, the same order as the grid actions' tags; actGrid is
    // ticked for any level above 0.
    const std::array<QAction *, 4> grid{ui.actGridNone, ui.actGridSmall, ui.actGridNomal, ui.actGridBig};
    grid[GridLevel]->setChecked(true);
    ui.actGrid->setChecked(GridLevel != 0);
    ui.actAdjustGrid->setChecked(settings.AdjustGrid);
    ui.mmiToolBar->setChecked(settings.ToolBar);
    ui.pnlToolBar->setVisible(settings.ToolBar);

    // Without any printer, PrinterChoice is not created here.
    if (PrinterInstalled())
        PrinterChoice = std::make_unique<TPrinterInfo>(SettingsFolder + QString::fromLatin1(KindInfo().PrinterFile));
}

void TDesignerWindow::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    const QString section = QString::fromLatin1(KindInfo().IniSection);
    TDesignerSettings settings;
    const QRect normal = NormalWindowBounds(this);
    // The normal, not the maximized, bounds: the position is stored as it is, and only the width
    // and height go through ScaleDpi.
    settings.Bounds =
        QRect(normal.left(), normal.top(), ScaleDpi(normal.width(), false), ScaleDpi(normal.height(), false));
    settings.Max = isMaximized();
    // The placement is written before the view values below are filled in, so
    // WritePlacementSettings sees only Bounds and Max set.
    WritePlacementSettings(ini, section, settings);
    RecentFiles.Save(ini, section);

    // The zoom is read from the ticked menu item, not the combo box. With none ticked, 0 (the
    // whole paper) is stored; with the 100% item ticked, 5 is stored.
    const auto ratio = std::find_if(ui.mmiRatioItems.begin(), ui.mmiRatioItems.end(),
                                    [](const QAction *item) { return item->isChecked(); });
    settings.Ratio = ratio == ui.mmiRatioItems.end() ? 0 : int(ratio - ui.mmiRatioItems.begin());
    settings.Menu = ui.mmiShowMenu->isChecked();
    settings.PrintRange = ui.actPrintRange->isChecked();
    settings.Grid = GridLevel;
    settings.AdjustGrid = ui.actAdjustGrid->isChecked();
    settings.ToolBar = ui.mmiToolBar->isChecked();
    WriteViewSettings(ini, section, settings);
    // The deferred writes reach the file only here.
    ini.UpdateFile();

    // The result of saving the printer choice is discarded.
    if (PrinterInstalled() && PrinterChoice)
        (void)PrinterChoice->Save();
}

void TDesignerWindow::mmiRatioClick(QAction *item)
{
    // The item's tag is its zoom index, the same as the combo box row. For example, the 75% item
    // has tag 6 and selects row 6.
    const int tag = ActionTag(item);
    ui.cbxRatio->setCurrentIndex(tag);
    // The zoom choice runs as when the item is chosen in the combo box.
    emit ui.cbxRatio->activated(tag);
}

void TDesignerWindow::mmiToolBarClick()
{
    ui.pnlToolBar->setVisible(ui.mmiToolBar->isChecked());
}
