// The example-sentence files: comma text, the index up to its first blank line, example files with
// their counts, damaged counts refused, and random bytes never crashing the readers.
#include "drawing/model/WordExamples.h"

#include "platform/Cp932.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray Sjis(const QString &text)
{
    return Cp932::FromUnicode(text);
}

TEST(WordExamplesTest, CommaTextSplitsAtCommasAndBlanksOutsideQuotes)
{
    struct Case
    {
        QString line;
        QStringList items;
    };
    const Case cases[] = {
        {QStringLiteral("A,Text\\B.txt"), {QStringLiteral("A"), QStringLiteral("Text\\B.txt")}},
        {QStringLiteral("\"季節 の 挨拶\",Text\\Kisetsu.txt"),
         {QStringLiteral("季節 の 挨拶"), QStringLiteral("Text\\Kisetsu.txt")}},
        {QStringLiteral("\"say \"\"hi\"\"\",x"), {QStringLiteral("say \"hi\""), QStringLiteral("x")}},
        {QStringLiteral("  A  B ,C"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {QStringLiteral("A,,C"), {QStringLiteral("A"), QString(), QStringLiteral("C")}},
        {QStringLiteral("A,"), {QStringLiteral("A")}},
        {QStringLiteral("\"open"), {QStringLiteral("open")}},
        {QStringLiteral("お知らせ　全角,x"), {QStringLiteral("お知らせ　全角"), QStringLiteral("x")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommaTextItems(c.line), c.items) << c.line.toStdString();
}

TEST(WordExamplesTest, TheIndexEndsAtTheFirstBlankLine)
{
    const QByteArray bytes =
        Sjis(QStringLiteral("A,Text\\B.txt\r\n\"季節の 挨拶\",Text\\C.txt\n  \r\nD,Text\\D.txt\r\n"));
    const QList<ExampleClass> classes = ParseExampleIndex(bytes);
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(classes[0].name, QStringLiteral("A"));
    EXPECT_EQ(classes[0].fileName, QStringLiteral("Text\\B.txt"));
    EXPECT_EQ(classes[1].name, QStringLiteral("季節の 挨拶"));
    EXPECT_EQ(ExampleFilePath(QStringLiteral("/opt/qvd/Common/"), classes[0].fileName),
              QStringLiteral("/opt/qvd/Common/Text/B.txt"));
    EXPECT_TRUE(ParseExampleIndex(QByteArray()).isEmpty());
}

TEST(WordExamplesTest, ExamplesTakeTheirFirstLineAsTitleAndJoinTheRest)
{
    const auto examples = ParseExamples(QByteArray("2\r\n1\r\nP\r\n2\r\nQ\r\nR\r\n"));
    ASSERT_TRUE(examples.has_value());
    ASSERT_EQ(examples->size(), 2);
    EXPECT_EQ((*examples)[0].title, QStringLiteral("P"));
    EXPECT_EQ((*examples)[0].text, QStringLiteral("P"));
    EXPECT_EQ((*examples)[1].title, QStringLiteral("Q"));
    EXPECT_EQ((*examples)[1].text, QStringLiteral("Q\r\nR"));

    // LF alone, no final line break, and Japanese in code page 932.
    const auto japanese = ParseExamples(Sjis(QStringLiteral("1\n2\n謹賀新年\n本年もよろしく")));
    ASSERT_TRUE(japanese.has_value());
    EXPECT_EQ(japanese->first().text, QStringLiteral("謹賀新年\r\n本年もよろしく"));
    EXPECT_TRUE(ParseExamples(QByteArray("0\r\n"))->isEmpty());
}

TEST(WordExamplesTest, DamagedCountsAreRefused)
{
    const char *damaged[] = {
        "",                            // no count at all
        "x\r\n1\r\nP\r\n",             // a count that is not a number
        "1.5\r\n1\r\nP\r\n",           // not a whole number
        "-1\r\n",                      // negative
        "3\r\n1\r\nP\r\n1\r\nQ\r\n",   // three announced, two present
        "2147483647\r\n1\r\nP\r\n",    // huge
        "1\r\n0\r\n",                  // an example without lines
        "1\r\n5\r\nP\r\nQ\r\n",        // more lines announced than present
        "1\r\n9999999999999\r\nP\r\n", // a line count beyond any file
        "1\r\nzwei\r\nP\r\n",          // a line count that is not a number
    };
    for (const char *bytes : damaged)
        EXPECT_FALSE(ParseExamples(QByteArray(bytes)).has_value()) << bytes;
}

TEST(WordExamplesTest, RandomAndTruncatedBytesNeverCrash)
{
    QRandomGenerator random(69);
    const QByteArray good = Sjis(QStringLiteral("2\r\n1\r\n暑中お見舞い\r\n2\r\n\"Q\",R\r\n本日\r\n"));
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(int(random.bounded(64)), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        if (round % 3 == 0)
            bytes = good.left(int(random.bounded(good.size() + 1)));
        else if (round % 3 == 1 && !bytes.isEmpty()) // a count, then noise
            bytes[0] = char('0' + random.bounded(10));
        const auto examples = ParseExamples(bytes);
        if (examples) {
            for (const WordExample &example : *examples)
                EXPECT_FALSE(example.title.isNull());
        }
        ParseExampleIndex(bytes);
        CommaTextItems(Cp932::ToUnicode(bytes));
    }
}

} // namespace
