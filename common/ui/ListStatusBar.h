// The status bar of the record lists: a spacer, the filter indicator, the shown count, the
// selected count and a spacer, the three middle panels at the right end.
#pragma once

class QFrame;
class QLabel;
class QWidget;

struct ListStatusBar
{
    QFrame *bar = nullptr;
    QLabel *panels[5] = {};

    // Makes the bar (object name stbarInfo) and its panels in form.
    void setupUi(QWidget *form);
    // Panels 1 to 3 get 87, 144 and 144 (scaled), panel 0 the rest less 16 (scaled); call on resize.
    void layoutPanels();
    // "絞り込み中" on light green while a filter is set, else an empty panel.
    void showFilter(bool active);
    void showCounts(int shown, int selected);
};
