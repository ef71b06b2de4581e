// The window-test base with a data module that holds only the nine input lists, on files in the
// test's data folder, and no database: what the two list editors need.
#pragma once

#include "common/database/DBInfo.h"
#include "common/records/HisInfo.h"
#include "support/WindowTest.h"

#include <QStringList>

class EditorsFixture : public WindowTest
{
protected:
    EditorsFixture();

    // Replaces list `def` (an index into HistoryListDefs) in memory and on file.
    void fillList(int def, const QStringList &texts);
    // Texts of the list's file as read back now.
    QStringList fileTexts(int def) const;
    THistoryData &list(int def);
    QString listPath(int def) const;
};

// HistoryListDefs indexes.
enum : int { RankList = 0, DptmntList, PostList, CsmMemo1List, CsmMemo2List, PurposeList, DishList, RsvMemo1List };

// Sends Enter to the widget, as a key press.
void PressEnter(QWidget *widget);
// A double click with the left button as the window system delivers it: press, release, double click.
void DoubleClick(QWidget *widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
