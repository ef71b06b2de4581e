/*
 * Lays out the list windows' status bar as five sunken label panels in a frame: a first panel that
 * stretches, a filter panel, the shown and selected counts, and a last panel that takes what is
 * left.
 */
#include "common/ui/ListStatusBar.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

void ListStatusBar::setupUi(QWidget *form)
{
    bar = new QFrame(form);
    bar->setObjectName(QStringLiteral("stbarInfo"));
    bar->setFixedHeight(ScaleDpi(19));
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("stbarInfoPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(ScaleDpi(2));
        panels[i] = panel;
    }
    panels[1]->setAlignment(Qt::AlignCenter);
    // Filling the background lets the colour showFilter puts in the palette show.
    panels[1]->setAutoFillBackground(true);
}

void ListStatusBar::layoutPanels()
{
    // widths[0] is never used; the first panel's width is worked out below.
    const int widths[4] = {0, ScaleDpi(87), ScaleDpi(144), ScaleDpi(144)};
    const int barWidth = bar->width();
    // With a 600-unit bar at 96 dpi: 600 − 87 − 144 − 144 − 16 = 209 for the first panel; a bar
    // too narrow gives 0, never a negative width.
    const int first = std::max(0, barWidth - widths[1] - widths[2] - widths[3] - ScaleDpi(16));
    int x = 0;
    const int height = bar->height();
    for (int i = 0; i < 5; ++i) {
        // The fifth panel takes the rest: in the 600 example, 600 − 584 = 16.
        const int width = i == 0 ? first : i < 4 ? widths[i] : std::max(0, barWidth - x);
        panels[i]->setGeometry(x, 0, width, height);
        x += width;
    }
}

void ListStatusBar::showFilter(bool active)
{
    QLabel *panel = panels[1];
    QPalette palette = panel->palette();
    // The filter panel turns light green while a filter is on, and takes back the bar's own
    // background when it is off.
    palette.setColor(QPalette::Window, active ? QColor(175, 255, 175) : bar->palette().color(QPalette::Window));
    panel->setPalette(palette);
    panel->setText(active ? QStringLiteral("絞り込み中") : QString());
}

void ListStatusBar::showCounts(int shown, int selected)
{
    panels[2]->setText(ShownCountText(shown));
    panels[3]->setText(SelectedCountText(selected));
}
