// The open and save dialogs' model: which files are listed and how, the title rules, the preview box.
#include "designers/model/DocumentList.h"

#include "common/app/Folders.h"
#include "support/FileBytes.h"
#include "support/ProgramStateGuard.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Inverts every byte of the signature and appends 40 zero bytes, giving contents the listing is
// expected to accept; other signatures or a three-byte cut show what it rejects.
QByteArray Signed(const char *signature)
{
    QByteArray bytes(signature);
    for (char &b : bytes)
        b = static_cast<char>(~b);
    return bytes + QByteArray(40, '\0');
}

TEST(DocumentList, ListsSignedFilesOfTheKindSortedWithoutCase)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    ASSERT_TRUE(QDir().mkpath(LayoutFolder));
    ASSERT_TRUE(QDir().mkpath(CardFolder));
    const QByteArray layout = Signed("QVDiner Layout File");
    // Of these five names only the three ending in lower-case .gpl are expected back; x.gpl.bak
    // and y.GPL are left out.
    for (const char *name : {"b.gpl", "A.gpl", "c.gpl", "x.gpl.bak", "y.GPL"})
        ASSERT_TRUE(WriteFileBytes(LayoutFolder + QString::fromLatin1(name), layout));
    // foreign.gpl carries another kind's signature and short.gpl only three bytes, so neither may
    // be listed.
    ASSERT_TRUE(WriteFileBytes(LayoutFolder + QStringLiteral("foreign.gpl"), Signed("QVDiner Label File")));
    ASSERT_TRUE(WriteFileBytes(LayoutFolder + QStringLiteral("short.gpl"), layout.left(3)));
    // The card folder holds one card and one file with the label signature; the card kind must
    // list only the card.
    ASSERT_TRUE(WriteFileBytes(CardFolder + QStringLiteral("card.gpc"), Signed("QVDiner Card File")));
    ASSERT_TRUE(WriteFileBytes(CardFolder + QStringLiteral("label.gpa"), Signed("QVDiner Label File")));
    // A fixed modification time on A.gpl lets the test check the entry's Date text, which is
    // expected as zero-padded year/month/day.
    QFile dated(LayoutFolder + QStringLiteral("A.gpl"));
    ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
    ASSERT_TRUE(dated.setFileTime(QDateTime(QDate(2026, 3, 9), QTime(23, 30)), QFileDevice::FileModificationTime));
    dated.close();

    const QVector<TDocumentEntry> layouts = ListDocuments(DesignerKind::Address);
    QStringList titles;
    for (const TDocumentEntry &e : layouts)
        titles << e.Title;
    EXPECT_EQ(titles, (QStringList{"A", "b", "c"}));
    EXPECT_EQ(layouts[0].Date, QStringLiteral("2026/03/09"));
    const QVector<TDocumentEntry> cards = ListDocuments(DesignerKind::Card);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].Title, QStringLiteral("card"));
    EXPECT_TRUE(ListDocuments(DesignerKind::Label).isEmpty()); // its folder does not exist
}

TEST(DocumentList, NamesThatAreNoRegularFileAreLeftOutWithoutWaiting)
{
    TestFolders folders;
    ProgramStateGuard guard(folders);
    ASSERT_TRUE(QDir().mkpath(LayoutFolder));
    ASSERT_TRUE(WriteFileBytes(LayoutFolder + QStringLiteral("案内.gpl"), Signed("QVDiner Layout File")));
    // A FIFO and a folder carry the .gpl name too; opening a FIFO for reading can block until a
    // writer appears, so the two-second limit below fails a listing that tries to read one.
    ASSERT_TRUE(MakeNotRegular(LayoutFolder + QStringLiteral("年賀状.gpl"), NotRegularKind::Fifo));
    ASSERT_TRUE(MakeNotRegular(LayoutFolder + QStringLiteral("暑中.gpl"), NotRegularKind::Folder));
    QElapsedTimer timer;
    timer.start();
    const QVector<TDocumentEntry> layouts = ListDocuments(DesignerKind::Address);
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_EQ(layouts[0].Title, QStringLiteral("案内"));
}

TEST(DocumentList, TitleRules)
{
    EXPECT_EQ(ForbiddenCharacterMessage(),
              QStringLiteral("ファイル名には次の文字は使えません\r\n   \\ / : ; * ? \" < > | "));
    // Each of the ten characters the message names is rejected on its own, placed between two
    // letters.
    for (const char *title : {"a:b", "a/b", "a\\b", "a|b", "a\"b", "a<b", "a>b", "a*b", "a?b", "a;b"})
        EXPECT_TRUE(HasForbiddenCharacter(QString::fromLatin1(title))) << title;
    // A full-width space and digits are allowed.
    EXPECT_FALSE(HasForbiddenCharacter(QStringLiteral("年賀状　2027")));
    // 70 × "ぁ" is 140 bytes: cut to 50 characters, never half of one.
    const QString cut = CutTitle(QString(70, QChar(0x3041)));
    EXPECT_EQ(cut.size(), 50);
    // One single-byte "a" plus 49 two-byte characters make 99 bytes, and a 50th would pass 100, so
    // the cut again leaves 50 characters and no half character.
    EXPECT_EQ(CutTitle(QStringLiteral("a") + QString(60, QChar(0x3042))).size(), 50);
    EXPECT_TRUE(SameTitle(QStringLiteral("Nenga"), QStringLiteral("nENGA")));
    // An emoji gets a message, while 髙橋① gets none.
    EXPECT_FALSE(UnstorableTitleMessage(QStringLiteral("😀")).isEmpty());
    EXPECT_TRUE(UnstorableTitleMessage(QStringLiteral("髙橋①")).isEmpty());
}

TEST(DocumentList, PreviewBoxFillsNinetyPercentCentred)
{
    struct Case
    {
        QSize image;
        QRect box;
    } cases[] = {
        {{135, 200}, QRect(38, 9, 118, 175)}, // the height decides: 0.9 × 194 = 174.6
        {{40, 60}, QRect(39, 9, 116, 175)},   // enlarged the same way
        {{200, 100}, QRect(9, 53, 175, 87)},  // the width decides
        {{0, 0}, QRect()},
    };
    // Worked for the first case: the scale is 174.6 / 200, so the width is 135 × 0.873 ≈ 117.9 →
    // 118. The box is then centred in 194 × 194 at left (194 − 118) / 2 = 38 and top (194 − 175) /
    // 2 = 9. A 0 × 0 image gives an empty rectangle.
    for (const Case &c : cases)
        EXPECT_EQ(PreviewBox(c.image, QSize(194, 194)), c.box) << c.image.width();
}

} // namespace
