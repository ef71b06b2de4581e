// What the device-dialog tests share: the program's folders pointed at a test's own folders, the
// settings the dialogs read put back to their defaults, and the telephony stand-ins.
#pragma once

#include "DatabaseFixture.h" // also readable failure output for texts
#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "platform/MsgTarget.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestFolders.h"
#include "telephony/QVComm.h"

#include <QObject>

#include <gtest/gtest.h>

// Sets the folders and the telephony settings for one test and puts them back afterwards.
class DeviceSettingsFor
{
public:
    DeviceSettingsFor(const QString &programFolder, const TestFolders &folders)
    {
        ProgramFolder = WithTrailingSeparator(programFolder);
        SettingsFolder = folders.settingsFolder();
        reset();
    }
    ~DeviceSettingsFor()
    {
        CommDLL = nullptr;
        CommDLLs[0].reset();
        CommDLLs[1].reset();
        reset();
        ProgramFolder.clear();
        SettingsFolder.clear();
    }

private:
    static void reset()
    {
        UseType = 0;
        Adapter = 0;
        AdapterExtend = false;
        UseBelleBox = false;
        UseOGW = false;
    }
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
    DeviceSettingsFor settings{TestProgramFolder(), folders};
    MessageBoxRecorder boxes;
    QObject owner;
    MsgTarget ownerTarget{&owner};
};
