// A print into a PDF file writes a hidden temporary file beside it. A job killed midway leaves that file
// behind: the next job into the same folder removes it, and nothing that is not plainly the program's own.
#include "listprint/PrinterOutput.h"

#include "platform/PrintSystem.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(PrinterOutput, AKilledJobsTemporaryFileGoesAtTheNextJobIntoItsFolderAndNothingElse)
{
    TestFolders folders;
    const QString out = folders.rootPath() + QStringLiteral("/out/");
    const QString elsewhere = folders.rootPath() + QStringLiteral("/elsewhere/");
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(elsewhere));
    const QString ownFileElsewhere = elsewhere + QStringLiteral(".print-AbCd12.pdf");
    ASSERT_TRUE(WriteFileBytes(ownFileElsewhere, "left by a job into another folder"));
    const bool root = ::geteuid() == 0;

    enum class Kind { File, Folder, Link, OthersFile };
    const struct
    {
        const char *name;
        Kind kind;
        bool removed;
    } cases[] = {
        {".print-AbCd12.pdf", Kind::File, true},        {".print-zzzzzz.pdf", Kind::File, true},
        {".print-AbCd1.pdf", Kind::File, false},        // five letters
        {".print-AbCd123.pdf", Kind::File, false},      // seven
        {".print-AbC-12.pdf", Kind::File, false},       // not a letter
        {".print-AbCd12.PDF", Kind::File, false},       // another extension
        {".print-AbCd12.pdf.1", Kind::File, false},     // more after it
        {".print-AbCd12.pdf\n", Kind::File, false},     // a newline after it
        {"print-AbCd12.pdf", Kind::File, false},        // not hidden
        {".print-Fold12.pdf", Kind::Folder, false},     // not a file
        {".print-Link12.pdf", Kind::Link, false},       // a link to a file of ours elsewhere
        {".print-Else12.pdf", Kind::OthersFile, false}, // another user's
    };
    QStringList kept;
    for (const auto &c : cases) {
        const QString path = out + QString::fromLatin1(c.name);
        switch (c.kind) {
        case Kind::File:
        case Kind::OthersFile:
            if (c.kind == Kind::OthersFile && !root)
                continue; // only root can give a file to another user
            ASSERT_TRUE(WriteFileBytes(path, "pdf bytes"));
            if (c.kind == Kind::OthersFile) {
                ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            }
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Kind::Link:
            ASSERT_TRUE(QFile::link(ownFileElsewhere, path));
            break;
        }
        if (!c.removed)
            kept.append(QString::fromLatin1(c.name));
    }
    kept.sort();

    PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), out + QStringLiteral("list.pdf")}});
    {
        const PrinterOutput output;
        ASSERT_TRUE(output.toFile());
        EXPECT_EQ(Entries(out).size(), kept.size() + 1) << "the new job's own temporary file";
    }
    PrintSystem::UseSystemPrinters();
    EXPECT_EQ(Entries(out), kept);
    EXPECT_EQ(ReadFileBytes(ownFileElsewhere), QByteArray("left by a job into another folder"));
}

} // namespace
