// What the device-dialog tests share: the program's folders pointed at a test's own folders, the
// settings the dialogs read put back to their defaults, and the telephony stand-ins.
#pragma once

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "platform/MsgTarget.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"
#include "telephony/QVComm.h"

#include <QObject>

#include <gtest/gtest.h>

// Frees the telephony wrappers a test made.
class TelephonyWrappersFor
{
public:
    TelephonyWrappersFor() = default;
    ~TelephonyWrappersFor()
    {
        CommDLL = nullptr;
        CommDLLs[0].reset();
        CommDLLs[1].reset();
    }
    TelephonyWrappersFor(const TelephonyWrappersFor &) = delete;
    TelephonyWrappersFor &operator=(const TelephonyWrappersFor &) = delete;
};

class DeviceDialogTest : public ::testing::Test
{
protected:
    // Loads library `index` of the stand-ins as the program's wrapper for UseType `useType`.
    void useLibrary(int index, int adapter)
    {
        UseType = index;
        Adapter = adapter;
        CommDLLs[index] = TQVCommDLL::Create(&owner, index);
        ASSERT_TRUE(CommDLLs[index]);
        CommDLLs[index]->SetExtend(AdapterExtend);
        ASSERT_TRUE(CommDLLs[index]->LoadKinds());
        CommDLL = CommDLLs[index].get();
    }

    void configureStandIn(const char *library, const char *key, const QString &value)
    {
        IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini"))
            .WriteString(QString::fromLatin1(library), QString::fromLatin1(key), value);
    }

    QString dialLog() const
    {
        return QString::fromUtf8(ReadFileBytes(folders.settingsFolder() + QStringLiteral("QVCommDial.log")));
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    TelephonyWrappersFor wrappers;
    MessageBoxRecorder boxes;
    QObject owner;
    MsgTarget ownerTarget{&owner};
};
