// Base of the tests that drive a window through its controls. Each test gets:
//   folders, state  temporary settings and data folders; the program-wide state guarded
//   boxes           every message box recorded and answered (support/MessageBoxRecorder.h)
//   files           every file dialog recorded and answered (support/FileDialogRecorder.h)
//   dm              the data module open on a fresh database, also DMQVDiner (set withDatabase
//                   to false in the derived fixture's constructor when the window needs none)
// and finds controls by their object names, clicks them and waits for what follows:
//
//   class MeiboViewTest : public WindowTest {};
//   TEST_F(MeiboViewTest, SavesTheName) {
//       TMeiboView view;
//       view.show();
//       find<QLineEdit>(QStringLiteral("edtName"))->setText(QStringLiteral("山田"));
//       click(QStringLiteral("btnSave"));
//       TRY_EXPECT_EQ(boxes.count(), 1);
//   }
//
// TearDown closes the top-level windows a test left open and runs their pending deletions, so the
// next test starts without windows; the fixture's own members go after that.
#pragma once

#include "support/DatabaseFixture.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The object of type T called name: below root, or below every top-level window when root is
    // null. Fails the test and returns nullptr when there is none or more than one.
    template <class T = QWidget>
    T *find(const QString &name, const QObject *root = nullptr)
    {
        QList<T *> found;
        for (const QObject *r : searchRoots(root)) {
            if (auto *self = qobject_cast<T *>(const_cast<QObject *>(r)); self && r->objectName() == name)
                found.append(self);
            found.append(r->findChildren<T *>(name));
        }
        if (found.size() != 1) {
            ADD_FAILURE() << (found.isEmpty() ? "no object named " : "more than one object named ")
                          << name.toStdString();
            return nullptr;
        }
        return found.constFirst();
    }

    // Clicks the button (a left mouse click at its centre) or triggers the action called name, as
    // the user would. Fails the test when it is missing, hidden or disabled.
    void click(const QString &name, const QObject *root = nullptr);

    bool withDatabase = true;

    TestFolders folders;
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
    FileDialogRecorder files;
    std::unique_ptr<TDMQVDiner> dm;

private:
    static QList<const QObject *> searchRoots(const QObject *root);

    QList<QPointer<QWidget>> windowsBefore;
};
