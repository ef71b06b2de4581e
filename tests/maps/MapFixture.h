// What the map window and launcher tests share: the program's folders and registry of their own,
// the message boxes recorded, short waits, and registry keys written as the map programs' installers
// would write them.
#pragma once

#include "common/app/Waits.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

// Pixels between a panel control and the caption standing just left of it; -1 without a caption.
// A caption whose text does not fit gives -1 too.
inline int CaptionGap(const QWidget *control)
{
    const QLabel *caption = nullptr;
    for (const QLabel *label : control->parentWidget()->findChildren<QLabel *>())
        if (label->geometry().right() < control->x() &&
            (!caption || label->geometry().right() > caption->geometry().right()))
            caption = label;
    if (!caption || caption->fontMetrics().horizontalAdvance(caption->text()) > caption->width())
        return -1;
    return control->x() - caption->geometry().right() - 1;
}

class MapFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WaitTimes().mapPollMs = 5;
        WaitTimes().mapWindowLimitMs = 200;
    }
    void TearDown() override { WaitTimes() = ProgramWaitTimes(); }

    static void registry(RegistryRoot root, const QString &key, const QString &name, const QString &value)
    {
        IniFile(RegistryStoreFile(root)).WriteString(key, name, value);
    }
    // A folder below the test's root, created.
    QString folder(const QString &relativePath) const
    {
        const QString path = folders.file(relativePath);
        QDir().mkpath(path);
        return path;
    }
    // An empty file below the test's root.
    QString file(const QString &relativePath) const
    {
        const QString path = folders.file(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
    QWidget card;
};
