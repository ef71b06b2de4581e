/*
 * Test fixture for the list-editor window tests. It builds a data module with no database and
 * fills it with the nine input lists, in the order of HistoryListDefs, each loaded from the test's
 * history folder. Tests write a list's starting contents through the same in-memory object the
 * editor sees, using fillList. fileTexts reads a file back through a fresh THistoryData, so a
 * check sees what is on disk and not the cached list.
 */
#include "EditorsFixture.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"

#include <QTest>

EditorsFixture::EditorsFixture()
{
    // The editors need only the lists, so no database is opened.
    withDatabase = false;
    // These names become tab captions; the tests expect " 好み " and " アレルギー " on tabs 3 and 4, and
    // the same holds for the reservation memos on tabs 6 and 7.
    CsmMemoName[1] = QStringLiteral("好み");
    CsmMemoName[2] = QStringLiteral("アレルギー");
    RsvMemoName[1] = QStringLiteral("席");
    RsvMemoName[2] = QStringLiteral("備考");
    dm = std::make_unique<TDMQVDiner>();
    // The global pointer is set before the lists are created so that any code reaching the lists
    // through DMQVDiner finds this module.
    DMQVDiner = dm.get();
    // The pointers follow HistoryListDefs order, so entry i is created from definition i and
    // loaded from its file.
    std::unique_ptr<THistoryData> *lists[] = {&dm->HisRank,       &dm->HisDptmnt,     &dm->HisPost,
                                              &dm->HisCsmMemo[1], &dm->HisCsmMemo[2], &dm->HisPurpose,
                                              &dm->HisDishMenu,   &dm->HisRsvMemo[1], &dm->HisRsvMemo[2]};
    for (std::size_t i = 0; i < HistoryListDefs.size(); ++i) {
        *lists[i] = CreateHistoryList(HistoryListDefs[i]);
        (*lists[i])->Load();
    }
}

THistoryData &EditorsFixture::list(int def)
{
    // The cases mirror HistoryListDefs order; any index above 7 (or below 0) yields the second
    // reservation memo list, definition 8.
    switch (def) {
    case 0:
        return *dm->HisRank;
    case 1:
        return *dm->HisDptmnt;
    case 2:
        return *dm->HisPost;
    case 3:
        return *dm->HisCsmMemo[1];
    case 4:
        return *dm->HisCsmMemo[2];
    case 5:
        return *dm->HisPurpose;
    case 6:
        return *dm->HisDishMenu;
    case 7:
        return *dm->HisRsvMemo[1];
    default:
        return *dm->HisRsvMemo[2];
    }
}

QString EditorsFixture::listPath(int def) const
{
    return HistoryFolder + QString::fromLatin1(HistoryListDefs[def].fileName);
}

void EditorsFixture::fillList(int def, const QStringList &texts)
{
    THistoryData &target = list(def);
    // Clearing first makes the file hold exactly `texts`; each text is added with a count of 1.
    target.Clear();
    for (const QString &text : texts)
        target.Add(text, 1);
    EXPECT_TRUE(target.Save());
}

QStringList EditorsFixture::fileTexts(int def) const
{
    // A separate reader on the same path and item size, so the result reflects the saved bytes
    // even if the fixture's list has unsaved changes.
    THistoryData read(listPath(def), HistoryListDefs[def].itemSize, true);
    EXPECT_TRUE(read.Load());
    QStringList texts;
    for (int i = 0; i < read.Count(); ++i)
        texts.append(read.GetItem(i));
    return texts;
}

void PressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

void DoubleClick(QWidget *widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // A full click comes first, so the widget sees a press and release before the double click and
    // its closing release.
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
}
