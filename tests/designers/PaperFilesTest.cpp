/*
 * Checks reading and writing of the shipped and custom paper files against byte images laid out by
 * hand. The helpers build records, sheet tables and headers from little-endian int32 fields, and
 * each test parses them, compares fields and writes them back byte for byte. File tests run inside
 * TestFolders with a ProgramStateGuard, so CustomPaperPath and the program folder point into a
 * scratch tree. Later tests cover the ids Append hands out and how Save treats files that are
 * missing, damaged, unreadable or changed since Load. The rest cover lookups by designer kind,
 * fuzzed input and which folder backgrounds may come from.
 */
#include "designers/model/PaperFiles.h"

#include "common/app/Folders.h"
#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/ProgramStateGuard.h"
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Complements every byte, so each file built here starts with its signature stored bit-inverted.
QByteArray InvertedText(const char *text)
{
    QByteArray bytes(text);
    for (char &c : bytes)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return bytes;
}

// Writes value little-endian at offset with no bounds check, so the caller keeps offset + 4 within
// bytes.
void Poke32(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Lays out a length-prefixed CP932 string: one length byte, then the text bytes. Nothing past the
// text is cleared, so bytes already standing behind it remain and must survive a round trip.
void PokeString(QByteArray &bytes, int offset, const QString &text)
{
    const QByteArray cp = Cp932::FromUnicode(text);
    bytes[offset] = static_cast<char>(cp.size());
    bytes.replace(offset + 1, cp.size(), cp);
}

// Four little-endian bytes; every header field and every sheet value is made of these.
QByteArray Le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    Poke32(bytes, 0, value);
    return bytes;
}

// A hand-laid paper record: an envelope of the second sheet with two normal and one split frame,
// junk behind the name and in the padding.
QByteArray PaperRecordBytes(const QString &name, int32_t sheet)
{
    // The offsets that StandardFileReadFieldByField reads back are: 0 kind, 1 category, 22 name
    // (30 bytes after its length byte, 53 is padding), 56 direction, 60 width, 64 height, 68
    // background name, 84 normal-frame count, 88 frames of four int32 each, 296 split-frame count,
    // 300 first split frame and 652 sheet index.
    QByteArray bytes(656, '\0');
    // Kind 1 reads back as PaperEnvelope.
    bytes[0] = 1;
    PokeString(bytes, 1, QStringLiteral("長形封筒"));
    PokeString(bytes, 22, name);
    // The byte right after the name's last byte; Name ignores it, but ToBytes must still reproduce
    // it.
    bytes[22 + 1 + Cp932::ByteLength(name)] = '\x7f'; // behind the text
    bytes[53] = '\x11';                               // padding
    Poke32(bytes, 56, 2);
    Poke32(bytes, 60, 1200);
    Poke32(bytes, 64, 2350);
    PokeString(bytes, 68, QStringLiteral("Env.bmp"));
    Poke32(bytes, 84, 2);
    Poke32(bytes, 88, 10);
    Poke32(bytes, 92, 20);
    Poke32(bytes, 96, 110);
    Poke32(bytes, 100, 120);
    // 104 + 8 is the Right of the second normal frame, which checks the 16-byte frame stride.
    Poke32(bytes, 104 + 8, 999);
    Poke32(bytes, 296, 1);
    Poke32(bytes, 300, -5);
    // Sheet indices count from 1 into the sheet table, so 0 names no sheet.
    Poke32(bytes, 652, sheet);
    return bytes;
}

// One sheet-table entry: eight int32 values, 32 bytes, the per-sheet size
// RandomAndTruncatedFilesNeverCrash counts.
QByteArray SheetBytes(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values)
        bytes += Le32(v);
    return bytes;
}

// The signature inverted, the header's int32 fields, then the records and the sheets.
QByteArray SignedFile(const char *signature, std::initializer_list<qint32> header, const QList<QByteArray> &records,
                      const QList<QByteArray> &sheets)
{
    // Both signatures used here are 25 bytes long, so the first header field sits at offset 25.
    QByteArray bytes = InvertedText(signature);
    for (qint32 field : header)
        bytes += Le32(field);
    for (const QByteArray &r : records)
        bytes += r;
    for (const QByteArray &s : sheets)
        bytes += s;
    return bytes;
}

QByteArray StandardFile(const QList<QByteArray> &records, const QList<QByteArray> &sheets)
{
    const auto n = static_cast<qint32>(records.size());
    // The header holds the record count, the end of the records (a 37-byte header plus 656 per
    // record, so 693 for one record) and the sheet count, at offsets 25, 29 and 33.
    return SignedFile("QVDiner Layout FormatFile", {n, 37 + 656 * n, static_cast<qint32>(sheets.size())}, records,
                      sheets);
}

QByteArray CustomRecordBytes(qint32 id, qint32 base, uint8_t kind, const QString &name)
{
    // The embedded paper has sheet index 0; tests that need a sheet poke offset 8 + 652.
    QByteArray paper = PaperRecordBytes(name, 0);
    paper[0] = static_cast<char>(kind);
    PokeString(paper, 1, QStringLiteral("カスタム"));
    // A 668-byte custom record: id, base index, the 656-byte paper, then a trailing int32 that
    // reads back as WritingFlag.
    return Le32(id) + Le32(base) + paper + Le32(0x01020304);
}

QByteArray CustomFile(qint32 counter, const QList<QByteArray> &records, const QList<QByteArray> &sheets)
{
    const auto n = static_cast<qint32>(records.size());
    // The header holds the id counter, the record count, the end of the records (41 + 668 per
    // record) and the sheet count, at offsets 25, 29, 33 and 37.
    return SignedFile("QVDiner Custom FormatFile", {counter, n, 41 + 668 * n, static_cast<qint32>(sheets.size())},
                      records, sheets);
}

// A sheet whose Rows field is 6, the value the lookup tests check.
const QByteArray SheetTwo = SheetBytes({2100, 2970, 2, 6, 186, 216, 3, 4});

TEST(PaperFiles, StandardFileReadFieldByField)
{
    TStandardPapers papers;
    const QByteArray file = StandardFile({PaperRecordBytes(QStringLiteral("長形３号"), 2)},
                                         {SheetBytes({1, 2, 3, 4, 5, 6, 7, 8}), SheetTwo});
    ASSERT_TRUE(ParseStandardPapers(file, papers));
    ASSERT_EQ(papers.Papers.size(), 1);
    ASSERT_EQ(papers.Sheets.size(), 2);
    const TPaperFormat &p = papers.Papers[0];
    EXPECT_EQ(p.Kind(), PaperEnvelope);
    EXPECT_EQ(p.Category(), QStringLiteral("長形封筒"));
    EXPECT_EQ(p.Name(), QStringLiteral("長形３号"));
    EXPECT_EQ(p.Direction(), 2);
    EXPECT_EQ(p.Width(), TenthMm(1200));
    EXPECT_EQ(p.Height(), TenthMm(2350));
    EXPECT_EQ(p.BackgroundName(), QStringLiteral("Env.bmp"));
    EXPECT_EQ(p.NormalFrameCount(), 2);
    EXPECT_EQ(p.NormalFrame(0), (DesignRectangle{10, 20, 110, 120}));
    EXPECT_EQ(p.NormalFrame(1).Right, 999);
    EXPECT_EQ(p.SplitFrameCount(), 1);
    EXPECT_EQ(p.SplitFrame(0).Left, -5);
    EXPECT_EQ(p.SheetIndex(), 2);
    // There are two sheets, so index 2 resolves to the second one, while 0 and 3 fall outside the
    // 1-based table and give nullptr.
    const TSheetLayout *sheet = papers.Sheet(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(*sheet,
              (TSheetLayout{TenthMm(2100), TenthMm(2970), 2, 6, TenthMm(186), TenthMm(216), TenthMm(3), TenthMm(4)}));
    EXPECT_EQ(papers.Sheet(0), nullptr);
    EXPECT_EQ(papers.Sheet(3), nullptr);
    // Every byte, the junk included, goes back out.
    EXPECT_EQ(papers.ToBytes(), file);
}

TEST(PaperFiles, StringLengthAboveCapacityReadsAsCapacityAndKeepsTheBytes)
{
    QByteArray record = PaperRecordBytes(QStringLiteral("A"), 0);
    // A length of 200 exceeds the 30-byte name field, so the read stops at 30 characters.
    record[22] = static_cast<char>(200);
    record.replace(23, 30, QByteArray(30, 'N'));
    // A length of 16 claims one byte past the 15-byte background field (bytes 69 to 83), so only
    // 15 characters are read.
    record[68] = static_cast<char>(16);
    TPaperFormat paper;
    ASSERT_TRUE(paper.FromBytes(record));
    EXPECT_EQ(paper.Name(), QString(30, u'N'));
    EXPECT_EQ(paper.BackgroundName().size(), 15);
    // The over-long length bytes are written back as they were, not clamped.
    EXPECT_EQ(paper.ToBytes(), record);
}

TEST(PaperFiles, ReadStandardPaperResults)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString path = folders.file(QStringLiteral("Lyt.fmt"));
    const QByteArray single = PaperRecordBytes(QStringLiteral("単"), 0);
    ASSERT_TRUE(WriteFileBytes(path, StandardFile({single, PaperRecordBytes(QStringLiteral("面"), 2),
                                                   PaperRecordBytes(QStringLiteral("外"), 3)},
                                                  {SheetBytes({1, 2, 3, 4, 5, 6, 7, 8}), SheetTwo})));
    struct Case
    {
        int32_t index;
        TPaperRead result;
        const char *name;
    } cases[] = {
        {0, TPaperRead::Read, "単"},
        {1, TPaperRead::Read, "面"},
        {2, TPaperRead::PaperMissing, "前"}, // sheet 3 of 2
        {3, TPaperRead::PaperMissing, "前"},
        {-1, TPaperRead::PaperMissing, "前"},
        {INT32_MAX, TPaperRead::PaperMissing, "前"},
    };
    // Each read starts from a paper named 前 and a sheet width of 9, so an unchanged name shows
    // that a failed read left the paper alone.
    for (const Case &c : cases) {
        TPaperFormat paper;
        paper.SetName(QStringLiteral("前"));
        TSheetLayout sheet;
        sheet.SheetWidth = TenthMm(9);
        EXPECT_EQ(ReadStandardPaper(c.index, paper, sheet, path), c.result) << c.index;
        EXPECT_EQ(paper.Name(), QString::fromUtf8(c.name)) << c.index;
        // Record 0 has sheet index 0, so the sheet comes back as a default TSheetLayout and the
        // width of 9 is gone.
        if (c.index == 0) {
            EXPECT_EQ(sheet, TSheetLayout());
        }
        // Record 1 uses sheet 2, SheetTwo, whose Rows is 6.
        if (c.index == 1) {
            EXPECT_EQ(sheet.Rows, 6);
        }
    }
    TPaperFormat paper;
    TSheetLayout sheet;
    EXPECT_EQ(ReadStandardPaper(0, paper, sheet, folders.file(QStringLiteral("none.fmt"))), TPaperRead::FileMissing);
    QByteArray foreign = StandardFile({single}, {});
    // Altering one signature byte makes the file foreign, and LoadStandardPapers then yields no
    // papers.
    foreign[3] = 'x';
    ASSERT_TRUE(WriteFileBytes(path, foreign));
    EXPECT_EQ(ReadStandardPaper(0, paper, sheet, path), TPaperRead::ForeignFile);
    EXPECT_TRUE(LoadStandardPapers(path).Papers.isEmpty());
}

TEST(PaperFiles, CustomFileRewrittenByteIdentical)
{
    const QByteArray file = CustomFile(7,
                                       {CustomRecordBytes(3, 4, PaperEnvelope, QStringLiteral("封")),
                                        CustomRecordBytes(7, 0, PaperPostcard, QStringLiteral("葉"))},
                                       {SheetTwo});
    TCustomPapers customs;
    ASSERT_TRUE(customs.Parse(file));
    EXPECT_EQ(customs.IdCounter, 7);
    ASSERT_EQ(customs.Papers.size(), 2);
    EXPECT_EQ(customs.Papers[0].Id(), 3);
    EXPECT_EQ(customs.Papers[0].BaseIndex(), 4);
    // 0x01020304 is the trailer that CustomRecordBytes appends.
    EXPECT_EQ(customs.Papers[0].WritingFlag(), 0x01020304);
    EXPECT_EQ(customs.Papers[1].Paper().Name(), QStringLiteral("葉"));
    EXPECT_EQ(customs.Papers[1].Paper().Category(), QStringLiteral("カスタム"));
    EXPECT_EQ(customs.Sheets.size(), 1);
    EXPECT_TRUE(customs.HasKind(PaperPostcard));
    EXPECT_FALSE(customs.HasKind(PaperLabelSheet));
    EXPECT_EQ(customs.IndexOfId(7), 1);
    // With a kind given, IndexOfId matches only a record of that kind, and id 7 is a postcard.
    EXPECT_EQ(customs.IndexOfId(7, PaperEnvelope), -1);
    EXPECT_EQ(customs.ToBytes(), file);
}

TEST(PaperFiles, NewIdsAndHeaders)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString path = CustomPaperPath();
    EXPECT_EQ(path, folders.dataFolder() + QStringLiteral("CstmL.fmt"));
    ASSERT_TRUE(WriteFileBytes(path, CustomFile(7,
                                                {CustomRecordBytes(3, 0, PaperPostcard, QStringLiteral("三")),
                                                 CustomRecordBytes(7, 0, PaperPostcard, QStringLiteral("七"))},
                                                {})));
    TCustomPapers customs;
    ASSERT_EQ(customs.Load(), TCustomPapers::LoadState::Loaded);
    // The counter is 7 and the largest id is 7, so the next id is 8.
    EXPECT_EQ(customs.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("八"))), 8);
    ASSERT_TRUE(customs.Save());
    const QByteArray written = ReadFileBytes(path);
    // A 41-byte header plus three 668-byte records and no sheets: 41 + 2004 = 2045.
    ASSERT_EQ(written.size(), 2045);
    // Offsets 25, 29 and 33 hold counter 8, count 3 and end 2045; the new id opens the third
    // record at 41 + 668 × 2.
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 25), 8);
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 29), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 33), 2045);
    EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + 41 + 668 * 2), 8);

    // The last paper gone: the file goes, and numbering starts again at 1.
    customs.Papers.clear();
    // Saving an empty list deletes the file instead of writing a header with no records.
    ASSERT_TRUE(customs.Save());
    EXPECT_FALSE(QFile::exists(path));
    TCustomPapers fresh;
    EXPECT_EQ(fresh.Load(), TCustomPapers::LoadState::NoFile);
    EXPECT_EQ(fresh.Append(TCustomPaper()), 1);

    // A counter a damaged file left negative or at the top never hands out an id below 1.
    for (qint32 counter : {-3, INT32_MAX}) {
        TCustomPapers odd;
        odd.IdCounter = counter;
        // A counter of -3 or INT32_MAX still yields id 1.
        EXPECT_EQ(odd.Append(TCustomPaper()), 1) << counter;
    }
}

TEST(PaperFiles, AFifoOrAFolderInPlaceOfAPaperFileIsRefusedAtOnce)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString standard = folders.file(QStringLiteral("Lyt.fmt"));
    // Each non-regular kind is placed at the standard path, and the custom path gets the same
    // kind.
    ForEachNotRegularFile(standard, [&](NotRegularKind kind) {
        const NotRegularFile customFile(CustomPaperPath(), kind);
        ASSERT_TRUE(customFile.made());
        TPaperFormat paper;
        TSheetLayout sheet;
        TPaperRead read = TPaperRead::Read;
        TCustomPapers customs;
        TCustomPapers::LoadState state = TCustomPapers::LoadState::Loaded;
        // Opening a FIFO can block, so ReturnsAtOnce requires both reads to give up without
        // waiting.
        EXPECT_TRUE(ReturnsAtOnce([&] {
            read = ReadStandardPaper(0, paper, sheet, standard);
            state = customs.Load();
        }));
        // A non-regular standard file reads as missing, but the custom one reports Unreadable.
        EXPECT_EQ(read, TPaperRead::FileMissing);
        EXPECT_EQ(state, TCustomPapers::LoadState::Unreadable);
    });
}

// A custom-paper file that is there but cannot be read may hold the user's papers: no save replaces
// or deletes it, and only papers added since make the save fail.
TEST(PaperFiles, ACustomFileThatCannotBeReadIsNeverReplacedNorDeleted)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString path = CustomPaperPath();
    const QByteArray papers = CustomFile(2, {CustomRecordBytes(2, 0, PaperPostcard, QStringLiteral("二"))}, {});
    for (const UnreadableKind kind : UnreadableKinds) {
        for (const bool addPaper : {false, true}) {
            // The file is made anew for every kind and choice, so no pass leaves state for the
            // next.
            const UnreadableFile file(path, kind, papers);
            ASSERT_TRUE(file.made()) << UnreadableName(kind);
            const QByteArray before = WhatStandsAt(path);
            TCustomPapers customs;
            {
                // ReadsAsOwner is scoped to Load alone; Save runs without it.
                ReadsAsOwner owner;
                EXPECT_EQ(customs.Load(), TCustomPapers::LoadState::Unreadable) << UnreadableName(kind);
            }
            EXPECT_TRUE(customs.Papers.isEmpty());
            EXPECT_FALSE(customs.UnreadableReason().isEmpty()) << UnreadableName(kind);
            if (addPaper)
                customs.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("新")));
            QString error;
            // When nothing was added, Save succeeds by writing nothing; with a new paper it fails
            // and reports the open error built from UnreadableReason.
            EXPECT_EQ(customs.Save(path, &error), !addPaper) << UnreadableName(kind);
            EXPECT_EQ(error, addPaper ? CannotOpenFileText(path, customs.UnreadableReason()) : QString());
            EXPECT_EQ(WhatStandsAt(path), before) << UnreadableName(kind) << " " << addPaper;
            // No backup copy appears either.
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bak"))) << UnreadableName(kind);
        }
    }
}

TEST(PaperFiles, UnreadableCustomFileIsKeptAside)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString path = CustomPaperPath();
    // A wrong signature, or the right one with a count the file cannot hold: kept aside before a new paper
    // replaces it, and left as it is while there is none.
    QByteArray damaged = CustomFile(2, {CustomRecordBytes(2, 0, PaperPostcard, QStringLiteral("二"))}, {});
    // A record count of 5000000 cannot fit the file, so Load reports Damaged.
    Poke32(damaged, 29, 5000000);
    const struct
    {
        QByteArray bytes;
        TCustomPapers::LoadState state;
    } cases[] = {
        {"not a paper file at all, just some text", TCustomPapers::LoadState::ForeignFile},
        {damaged, TCustomPapers::LoadState::Damaged},
    };
    for (const auto &c : cases) {
        for (bool addPaper : {true, false}) {
            // An earlier pass may have left a .bak, so it is removed first.
            QFile::remove(path + QStringLiteral(".bak"));
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
            TCustomPapers read;
            EXPECT_EQ(read.Load(), c.state);
            EXPECT_TRUE(read.Papers.isEmpty());
            if (addPaper)
                read.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("新")));
            // Save succeeds in both branches; only what ends up on disk differs.
            ASSERT_TRUE(read.Save());
            if (!addPaper) {
                EXPECT_EQ(ReadFileBytes(path), c.bytes) << int(c.state);
                EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak"))) << int(c.state);
                continue;
            }
            // With a paper added, the old bytes move to .bak and the written file parses.
            EXPECT_EQ(ReadFileBytes(path + QStringLiteral(".bak")), c.bytes) << int(c.state);
            EXPECT_TRUE(read.Parse(ReadFileBytes(path)));
            // Written once, the file is ours: the next save of a new paper replaces it and leaves the copy alone.
            read.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("次")));
            ASSERT_TRUE(read.Save());
            // The second save replaces only the main file; the .bak still holds the original
            // foreign or damaged bytes.
            EXPECT_EQ(ReadFileBytes(path + QStringLiteral(".bak")), c.bytes);
            EXPECT_EQ(ReadFileBytes(path), read.ToBytes());
        }
    }
}

// Takes the inode via lstat, so a symlink is not followed. It returns 0 when nothing stands at the
// path, so a missing file before and after compares equal.
qulonglong Inode(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A save writes nothing when no paper was added or deleted since the read, and never deletes nor replaces
// a file that changed since then (another session saved meanwhile): that file stays and the save says so.
TEST(PaperFiles, ASaveLeavesAFileThatChangedSinceTheReadAsItIs)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    const QString path = CustomPaperPath();
    const QByteArray one = CustomFile(1, {CustomRecordBytes(1, 0, PaperPostcard, QStringLiteral("一"))}, {});
    const QByteArray two = CustomFile(2,
                                      {CustomRecordBytes(1, 0, PaperPostcard, QStringLiteral("一")),
                                       CustomRecordBytes(2, 0, PaperEnvelope, QStringLiteral("二"))},
                                      {});
    // None saves nothing, Add appends one paper, and DeleteAll empties the list, which Save would
    // otherwise turn into deleting the file.
    enum class Edit { None, Add, DeleteAll };
    const struct
    {
        const char *what;
        QByteArray atLoad;    // empty: no file
        QByteArray meanwhile; // empty: no file
        Edit edit;
        bool saved;
    } cases[] = {
        {"none read, one saved meanwhile, nothing changed", {}, two, Edit::None, true},
        {"none read, one saved meanwhile, a paper added", {}, two, Edit::Add, false},
        {"one read, rewritten meanwhile, nothing changed", one, two, Edit::None, true},
        {"one read, rewritten meanwhile, every paper deleted", one, two, Edit::DeleteAll, false},
        {"one read, rewritten meanwhile, a paper added", one, two, Edit::Add, false},
        {"one read, deleted meanwhile, a paper added", one, {}, Edit::Add, false},
        {"one read and left alone, nothing changed", one, one, Edit::None, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(c.atLoad.isEmpty() || WriteFileBytes(path, c.atLoad));
        TCustomPapers customs;
        customs.Load();
        // The file is removed and rewritten after Load, so even the last case sees a new file with
        // identical bytes.
        QFile::remove(path);
        ASSERT_TRUE(c.meanwhile.isEmpty() || WriteFileBytes(path, c.meanwhile));
        const QByteArray before = WhatStandsAt(path);
        const qulonglong inode = Inode(path);
        if (c.edit == Edit::Add)
            customs.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("新")));
        if (c.edit == Edit::DeleteAll)
            customs.Papers.clear();
        QString error;
        // Only the cases with no edits succeed. Any add or delete is refused once the file
        // changed, appeared or vanished after Load.
        EXPECT_EQ(customs.Save(path, &error), c.saved);
        EXPECT_EQ(error, c.saved ? QString()
                                 : QStringLiteral("ファイル %1 はこの画面を開いた後にほかで書き換えられました  \r\n"
                                                  "そのファイルはそのまま残し、この画面で行った用紙の登録や削除は保存"
                                                  "しません")
                                       .arg(path));
        EXPECT_EQ(WhatStandsAt(path), before);
        // Checking the inode proves Save did not swap in a new file with equal bytes.
        EXPECT_EQ(Inode(path), inode); // the same file, not merely the same bytes
    }

    // Left alone since the read, the file takes what changed.
    ASSERT_TRUE(WriteFileBytes(path, one));
    TCustomPapers customs;
    customs.Load();
    customs.Append(NewCustomPaper(TPaperFormat(), 0, QStringLiteral("新")));
    // This time the file was not touched after Load, so the added paper is written.
    ASSERT_TRUE(customs.Save(path));
    EXPECT_EQ(ReadFileBytes(path), customs.ToBytes());
    customs.Papers.clear();
    // Deleting every paper now removes the file.
    ASSERT_TRUE(customs.Save(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PaperFiles, DamagedHeadersCountAsNoPapers)
{
    const QByteArray good = CustomFile(1, {CustomRecordBytes(1, 0, PaperPostcard, QStringLiteral("一"))}, {SheetTwo});
    struct Case
    {
        int offset;
        qint32 value;
    } cases[] = {
        {29, -1}, {29, 2}, {29, INT32_MAX}, {33, 40}, {33, 41 + 668 + 1}, {37, 2}, {37, -1}, {37, INT32_MAX},
    };
    // The custom header is probed at 29 (count), 33 (end of records) and 37 (sheet count). The bad
    // values are a count that is negative or too large, an end below the 41-byte header or one
    // byte off, and a sheet count the trailing 32 bytes cannot hold.
    for (const Case &c : cases) {
        QByteArray bytes = good;
        Poke32(bytes, c.offset, c.value);
        TCustomPapers customs;
        EXPECT_FALSE(customs.Parse(bytes)) << c.offset << " " << c.value;
        // A failed Parse leaves no papers behind.
        EXPECT_TRUE(customs.Papers.isEmpty());
    }
    const QByteArray standard = StandardFile({PaperRecordBytes(QStringLiteral("一"), 0)}, {SheetTwo});
    // The same probes apply to the standard header at 25, 29 and 33, where 36 is one byte below
    // its 37-byte header.
    const Case standardCases[] = {{25, 2}, {25, -1}, {25, INT32_MAX}, {29, 36}, {29, INT32_MAX}, {33, 2}, {33, -2}};
    for (const Case &c : standardCases) {
        QByteArray bytes = standard;
        Poke32(bytes, c.offset, c.value);
        TStandardPapers papers;
        EXPECT_FALSE(ParseStandardPapers(bytes, papers)) << c.offset << " " << c.value;
    }
}

TEST(PaperFiles, RandomAndTruncatedFilesNeverCrash)
{
    // A fixed seed makes every run see the same 400 inputs.
    QRandomGenerator random(20261215);
    const QByteArray standard = StandardFile(
        {PaperRecordBytes(QStringLiteral("一"), 1), PaperRecordBytes(QStringLiteral("二"), 0)}, {SheetTwo});
    const QByteArray custom = CustomFile(3,
                                         {CustomRecordBytes(1, 0, PaperPostcard, QStringLiteral("一")),
                                          CustomRecordBytes(3, 1, PaperLabelSheet, QStringLiteral("三"))},
                                         {SheetTwo});
    for (int round = 0; round < 400; ++round) {
        TStandardPapers papers;
        // Only files that parse are probed: names, sheets looked up by indices that may be stray,
        // and every normal frame must be reachable without a crash.
        if (ParseStandardPapers(FuzzedBytes(random, standard), papers))
            for (const TPaperFormat &p : papers.Papers) {
                (void)p.Name();
                (void)papers.Sheet(p.SheetIndex());
                for (int i = 0; i < p.NormalFrameCount(); ++i)
                    (void)p.NormalFrame(i);
            }
        TCustomPapers customs;
        if (customs.Parse(FuzzedBytes(random, custom))) {
            // Whatever Parse accepts must write back to exactly 41 bytes, plus 668 per record and
            // 32 per sheet.
            EXPECT_EQ(customs.ToBytes().size(), 41 + 668 * customs.Papers.size() + 32 * customs.Sheets.size());
        }
    }
}

TEST(PaperFiles, CustomPaperLookupByDesignerKinds)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    QByteArray label = CustomRecordBytes(5, 0, PaperLabelSheet, QStringLiteral("ラ"));
    // Skipping the 8 bytes of id and base reaches the paper's sheet index; sheet 1 is the only
    // sheet in the table.
    Poke32(label, 8 + 652, 1);
    QByteArray strayLabel = CustomRecordBytes(6, 0, PaperLabelSheet, QStringLiteral("迷"));
    // Sheet 4 lies outside the one-sheet table.
    Poke32(strayLabel, 8 + 652, 4);
    // Id 5 is used twice, by a card sheet and a label sheet, so the designer kind decides which
    // one is found.
    ASSERT_TRUE(WriteFileBytes(CustomPaperPath(),
                               CustomFile(6,
                                          {CustomRecordBytes(5, 0, PaperCardSheet, QStringLiteral("名")), label,
                                           CustomRecordBytes(2, 0, PaperEnvelope, QStringLiteral("封")), strayLabel},
                                          {SheetTwo})));
    struct Case
    {
        int32_t id;
        DesignerKind designer;
        const char *name; // nullptr: missing
    } cases[] = {
        {5, DesignerKind::Card, "名"},     {5, DesignerKind::Label, "ラ"},    {5, DesignerKind::Address, nullptr},
        {2, DesignerKind::Address, "封"},  {2, DesignerKind::Label, nullptr}, {9, DesignerKind::Address, nullptr},
        {6, DesignerKind::Label, nullptr}, // its sheet is not in the table
    };
    for (const Case &c : cases) {
        TCustomPaper paper;
        TSheetLayout sheet;
        const bool found = ReadCustomPaper(c.id, c.designer, paper, sheet);
        EXPECT_EQ(found, c.name != nullptr) << c.id;
        if (found) {
            EXPECT_EQ(paper.Paper().Name(), QString::fromUtf8(c.name)) << c.id;
        }
        // Label lookups also fill the sheet, here SheetTwo with Rows 6.
        if (found && c.designer == DesignerKind::Label) {
            EXPECT_EQ(sheet.Rows, 6);
        }
    }
    // CustomPaperId undoes CustomPaperIndex. INT32_MIN maps to id 0, and -1 counts as a custom
    // index while 0 does not.
    EXPECT_EQ(CustomPaperId(CustomPaperIndex(7)), 7);
    EXPECT_EQ(CustomPaperId(INT32_MIN), 0);
    EXPECT_TRUE(IsCustomPaperIndex(-1));
    EXPECT_FALSE(IsCustomPaperIndex(0));
}

TEST(PaperFiles, BackgroundOnlyFromTheFormatFolder)
{
    TestFolders folders;
    ProgramStateGuard guard(folders, folders.rootPath() + QStringLiteral("/program/"));
    const QString format = ProgramFolder + QStringLiteral("Common/Format/");
    ASSERT_TRUE(QDir().mkpath(format));
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(format + QStringLiteral("Red.bmp"), "BMP"));
    // A valid image one level up, so that names reaching it through .. with either separator must
    // still fail.
    ASSERT_TRUE(image.save(ProgramFolder + QStringLiteral("Common/Up.bmp"), "BMP"));
    struct Case
    {
        const char *name;
        bool loads;
    } cases[] = {{"Red.bmp", true},     {"", false},         {"../Up.bmp", false},
                 {"..\\Up.bmp", false}, {"None.bmp", false}, {"..", false}};
    for (const Case &c : cases) {
        TPaperFormat paper;
        paper.SetBackgroundName(QString::fromUtf8(c.name));
        const QImage loaded = LoadPaperBackground(paper);
        // Only a plain name found inside Common/Format loads; an empty name, a missing file and
        // any name climbing out give a null image.
        EXPECT_EQ(!loaded.isNull(), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(loaded.format(), QImage::Format_RGB888);
            EXPECT_EQ(loaded.size(), QSize(4, 3));
        }
    }
}

} // namespace
