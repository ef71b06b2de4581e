/*
 * Checks loading and saving a design document's default text and figure templates through the
 * defaults file. LoadObjectDefaults fills the templates from the file when it can read it and
 * otherwise keeps the constructed values. SaveObjectDefaults writes them only when DefaultsChanged
 * is set. The tests cover a missing file, names that are not regular files, a round trip between
 * two designers, and files with a wrong signature or cut short; the fixture restores the global
 * stream version after each test, since loading changes it.
 */
#include "designers/model/ObjectDefaults.h"

#include "designers/model/DesignDocument.h"
#include "drawing/model/ObjectStream.h"
#include "support/FileBytes.h"
#include "support/ProgramStateGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ObjectDefaultsTest : public ::testing::Test
{
protected:
    void TearDown() override { StreamVersion = CurrentStreamVersion; }
    TestFolders folders;
    ProgramStateGuard guard{folders};
};

TEST_F(ObjectDefaultsTest, WithoutAFileTheTextIsTwelvePointGothicInBlack)
{
    TDesignDocument document(DesignerKind::Address);
    LoadObjectDefaults(document);
    const TFont font = document.DefaultText.font();
    EXPECT_EQ(font.Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(font.Charset, SHIFTJIS_CHARSET);
    EXPECT_EQ(font.Size, 12);
    EXPECT_EQ(font.Style, 0);
    EXPECT_EQ(font.Color, 0);
    // Unchanged templates are not written.
    EXPECT_TRUE(SaveObjectDefaults(document));
    EXPECT_FALSE(QFile::exists(ObjectDefaultsPath()));
}

TEST_F(ObjectDefaultsTest, ADefaultsNameThatIsNoRegularFileReadsAsNoFileWithoutWaiting)
{
    // Each kind of non-regular entry is made at the defaults path in turn. Loading must fall back
    // to the built-in text within two seconds instead of blocking on the entry.
    for (const NotRegularKind kind : NotRegularKinds) {
        ASSERT_TRUE(MakeNotRegular(ObjectDefaultsPath(), kind)) << NotRegularName(kind);
        TDesignDocument document(DesignerKind::Label);
        QElapsedTimer timer;
        timer.start();
        LoadObjectDefaults(document);
        EXPECT_LT(timer.elapsed(), 2000) << NotRegularName(kind);
        EXPECT_EQ(document.DefaultText.font().Size, 12) << NotRegularName(kind);
        EXPECT_EQ(document.DefaultText.font().Name, QStringLiteral("ＭＳ Ｐゴシック")) << NotRegularName(kind);
        // The entry is removed as a file or as a folder before the next kind is made.
        ASSERT_TRUE(QFile::remove(ObjectDefaultsPath()) || QDir(ObjectDefaultsPath()).removeRecursively());
    }
}

TEST_F(ObjectDefaultsTest, ADefaultChangedInOneDesignerIsReadByTheOther)
{
    TDesignDocument address(DesignerKind::Address);
    LoadObjectDefaults(address);
    TFont font = address.DefaultText.font();
    font.Name = QStringLiteral("ＭＳ 明朝");
    font.Size = 18;
    font.Color = 0x0000FF;
    address.DefaultText.SetFont(font);
    address.DefaultText.SetWordWrap(true);
    address.DefaultFigure.SetKind(fkEllipse);
    address.DefaultFigure.SetLineWidth(9);
    // Without this flag the save would write nothing.
    address.DefaultsChanged = true;
    ASSERT_TRUE(SaveObjectDefaults(address));

    const QByteArray bytes = ReadFileBytes(folders.dataFolder() + QStringLiteral("DrRect.def"));
    const QByteArray signature("QVDiner DefaultSetting");
    ASSERT_EQ(signature.size(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(quint8(bytes[i]), quint8(~signature[i])) << i;
    EXPECT_EQ(bytes.mid(22, 4), QByteArray::fromHex("f5010000"));

    TDesignDocument label(DesignerKind::Label);
    // Setting zero before loading shows that Load sets the stream version to the current one.
    StreamVersion = 0;
    LoadObjectDefaults(label);
    EXPECT_EQ(StreamVersion, CurrentStreamVersion);
    EXPECT_EQ(label.DefaultText.font().Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(label.DefaultText.font().Size, 18);
    EXPECT_EQ(label.DefaultText.font().Color, 0); // always black
    EXPECT_TRUE(label.DefaultText.wordWrap());
    EXPECT_EQ(label.DefaultFigure.kind(), fkEllipse);
    EXPECT_EQ(label.DefaultFigure.lineWidth(), 9);
}

TEST_F(ObjectDefaultsTest, AForeignOrBrokenFileLeavesTheTemplatesAsFarAsRead)
{
    TDesignDocument written(DesignerKind::Address);
    TFont font;
    font.Name = QStringLiteral("ＭＳ ゴシック");
    font.Size = 16;
    written.DefaultText.SetFont(font);
    written.DefaultFigure.SetLineWidth(9);
    written.DefaultsChanged = true;
    ASSERT_TRUE(SaveObjectDefaults(written));
    const QString path = ObjectDefaultsPath();
    const QByteArray valid = ReadFileBytes(path);

    QByteArray foreign = valid;
    // Changing one signature byte makes the file foreign, so nothing is read from it.
    foreign[3] = 'x';
    ASSERT_TRUE(WriteFileBytes(path, foreign));
    TDesignDocument untouched(DesignerKind::Label);
    LoadObjectDefaults(untouched);
    EXPECT_EQ(untouched.DefaultText.font(), TWordRect().font()); // as constructed, not the gothic
    EXPECT_EQ(untouched.DefaultFigure.lineWidth(), TFigureRect().lineWidth());

    // Cut inside the figure's record: the text was read, the figure only partly.
    ASSERT_TRUE(WriteFileBytes(path, valid.left(valid.size() - 6)));
    TDesignDocument partly(DesignerKind::Label);
    LoadObjectDefaults(partly);
    EXPECT_EQ(partly.DefaultText.font().Name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(partly.DefaultText.font().Size, 16);
}

} // namespace
