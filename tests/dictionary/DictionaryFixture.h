// What the dictionary tests share: the fake libraries' control block, the program folder pointed
// at the fake libraries, a message-box recorder, and field setters.
#pragma once

#include "FakeDicLib.h"
#include "common/app/Folders.h"
#include "platform/Cp932.h"
#include "support/MessageBoxRecorder.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

inline QString FakeDicFolder()
{
    return QStringLiteral(FAKE_DIC_ROOT "/fakedic/");
}

// The folder of the variant lacking `entry`.
inline QString FakeDicFolderWithout(const char *entry)
{
    return QStringLiteral(FAKE_DIC_ROOT "/fakedic-no-") + QString::fromLatin1(entry) + u'/';
}

// A field set from text in code page 932, the rest of it zero.
template <std::size_t N>
void Put(char (&field)[N], const QString &text)
{
    std::memset(field, 0, N);
    const QByteArray bytes = Cp932::FromUnicode(text);
    std::memcpy(field, bytes.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size())));
}

template <std::size_t N>
QString Text(const char (&field)[N])
{
    return Cp932::ToUnicode(field, static_cast<qsizetype>(strnlen(field, N)));
}

class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handle = dlopen(FAKE_DIC_ROOT "/fakedic/FakeDic.so", RTLD_NOW);
        ASSERT_NE(handle, nullptr) << dlerror();
        fake = reinterpret_cast<FakeDicControl *(*)()>(dlsym(handle, "FakeDic"))();
        *fake = FakeDicControl{};
        ProgramFolder = FakeDicFolder();
    }
    void TearDown() override
    {
        ProgramFolder.clear();
        if (handle)
            dlclose(handle);
    }

    void *handle = nullptr;
    FakeDicControl *fake = nullptr;
    MessageBoxRecorder boxes;
};
