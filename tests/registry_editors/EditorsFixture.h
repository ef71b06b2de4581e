// A data module with the nine input lists on files in a temporary data folder, no database, and a
// recorder answering the message boxes: what the two list editors need.
#pragma once

#include "common/database/DBInfo.h"
#include "common/records/HisInfo.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestFolders.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class EditorsFixture : public ::testing::Test
{
protected:
    EditorsFixture();
    ~EditorsFixture() override;

    // Replaces list `def` (an index into HistoryListDefs) in memory and on file.
    void fillList(int def, const QStringList &texts);
    // Texts of the list's file as read back now.
    QStringList fileTexts(int def) const;
    THistoryData &list(int def);
    QString listPath(int def) const;

    TestFolders folders;
    std::unique_ptr<TDMQVDiner> module;
    MessageBoxRecorder boxes;
};

// HistoryListDefs indexes.
enum : int { RankList = 0, DptmntList, PostList, CsmMemo1List, CsmMemo2List, PurposeList, DishList, RsvMemo1List };

// Sends Enter to the widget, as a key press.
void PressEnter(QWidget *widget);
// A double click with the left button as the window system delivers it: press, release, double click.
void DoubleClick(QWidget *widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
