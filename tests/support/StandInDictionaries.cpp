#include "support/StandInDictionaries.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

QList<PostalSourceEntry> PostalFixtureEntries()
{
    QList<PostalSourceEntry> entries;
    QString error;
    EXPECT_TRUE(ReadPostalSource(QStringLiteral(POSTAL_FIXTURE), entries, error)) << error.toStdString();
    return entries;
}

void WriteStandInDictionaries(const QString &dicFolder)
{
    WriteFile(dicFolder + QStringLiteral("Zip.dic"), BuildPostalDic(PostalFixtureEntries()));
    WriteFile(dicFolder + QStringLiteral("Dltel.txt"),
              QStringLiteral("# fixture\n03\t東京都千代田区\t東京都中央区\n042\t東京都府中市\n0847\t広島県府中市\n"
                             "099\t北海道どこにも無い市\n")
                  .toUtf8());
    WriteFile(dicFolder + QStringLiteral("TelData/TelBook.txt"),
              QStringLiteral("0312345678\t0\t03-1234-5678\t1000005\t丸の内食堂\tﾏﾙﾉｳﾁｼﾖｸﾄﾞｳ\t東京都千代田区\t丸の内\t"
                             "１－１\t13001000006\t01\t0\t0\n"
                             "0335670000\t0\t03-3567-0000\t1030001\t日本橋　花子\tﾆﾎﾝﾊﾞｼ ﾊﾅｺ\t東京都中央区\t"
                             "日本橋小伝馬町\t４－１\t13002000001\t\t0\t0\n"
                             "0312340002\t2\t03-1234-0002\n0312340003\t3\n0312340006\t6\n")
                  .toUtf8());
}

QString MakeStandInProgramFolder(const QString &folder)
{
    const QString program = QDir(folder).absolutePath() + u'/';
    QDir().mkpath(program);
    for (const char *library : {"Dlhyp", "Dlt06", "Dlmtad", "Dltel", "Dlzplst", "Dlzs", "DLZsCnv", "DlName99a"}) {
        const QString name = QString::fromLatin1(library) + QStringLiteral(".so");
        EXPECT_TRUE(QFile::link(TestProgramFolder() + u'/' + name, program + name)) << library;
    }
    WriteStandInDictionaries(program + QStringLiteral("Dic/"));
    return program;
}
