/*
 * Tests the import line grammar and the line reader. SplitImportLine cuts one line at commas
 * outside double quotes, either dropping or keeping each field's enclosing quotes, and
 * CountImportFields must give the same field count without building the fields. TImportLineReader
 * pulls lines from a QIODevice, ends them at CRLF or a lone LF, and once a line passes
 * MaxImportLineBytes it stops with failed() set and that line's number kept. A fuzz test checks
 * that both steps only cut their input and never lose bytes.
 */
#include "exchange/model/ImportLine.h"

#include "support/FileBytes.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// One row of the parameterised table; name becomes the test's suffix through the lambda that
// closes INSTANTIATE_TEST_SUITE_P.
struct SplitCase
{
    const char *name;
    QByteArray line;
    QList<QByteArray> fields;      // enclosing quotes removed
    QList<QByteArray> shownFields; // enclosing quotes kept
};

class SplitImportLineCases : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitImportLineCases, SplitsOutsideQuotes)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(SplitImportLine(c.line), c.fields);
    EXPECT_EQ(SplitImportLine(c.line, true), c.shownFields);
    // The count is compared with the unquoted split, so CountImportFields must follow exactly the
    // same quote and lead-byte rules as SplitImportLine.
    EXPECT_EQ(CountImportFields(c.line), c.fields.size());
}

// The field count is one more than the commas that split: an empty line gives one empty field and
// ",," gives three. A quote that never closes runs to the end of the line and swallows later
// commas.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SplitImportLineCases,
    ::testing::Values(SplitCase{"QuotedComma", "\"a,b\",c", {"a,b", "c"}, {"\"a,b\"", "c"}},
                      SplitCase{"DoubledQuotesStay", "\"a\"\"b\",c", {"a\"\"b", "c"}, {"\"a\"\"b\"", "c"}},
                      SplitCase{"LoneQuoteTakesTheRest", "a,b\"c,d,e", {"a", "b\"c,d,e"}, {"a", "b\"c,d,e"}},
                      SplitCase{"EmptyLine", "", {""}, {""}}, SplitCase{"OnlyCommas", ",,", {"", "", ""}, {"", "", ""}},
                      SplitCase{"OneQuoteIsKept", "\"", {"\""}, {"\""}},
                      SplitCase{"TwoQuotesAreEmpty", "\"\",x", {"", "x"}, {"\"\"", "x"}},
                      SplitCase{"NotTrimmed", " a , b ", {" a ", " b "}, {" a ", " b "}},
                      // A lead byte takes the next byte, even a comma, as its second byte.
                      SplitCase{"LeadByteTakesComma", "\x81,x,y", {"\x81,x", "y"}, {"\x81,x", "y"}},
                      SplitCase{"LeadByteAtTheEnd", "a,\x81", {"a", "\x81"}, {"a", "\x81"}},
                      SplitCase{"DoubleByteText",
                                "\x8E\x81\x96\xBC,\x83\x5C",
                                {"\x8E\x81\x96\xBC", "\x83\x5C"},
                                {"\x8E\x81\x96\xBC", "\x83\x5C"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Drains a reader over an in-memory buffer. failed, when given, is read only after next() has
// returned false, which is when the reader's state is final.
QList<QByteArray> ReadAll(const QByteArray &bytes, bool *failed = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TImportLineReader reader(buffer);
    QList<QByteArray> lines;
    QByteArray line;
    while (reader.next(line))
        lines.append(line);
    if (failed)
        *failed = reader.failed();
    return lines;
}

TEST(ImportLineReader, LinesEndAtCrLfOrLoneLf)
{
    // A lone CR stays inside its line, and only a CR directly before LF is dropped. A last line
    // without a line end is still returned, while a final line end adds no empty line: "\r\n\r\n"
    // gives two lines, not three.
    const struct
    {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\r\n", {"a\rb"}},
        {"x,y\n\nz\r\n", {"x,y", "", "z"}},
    };
    for (const auto &c : cases) {
        // Starts true so that the check below proves ReadAll really wrote false.
        bool failed = true;
        EXPECT_EQ(ReadAll(c.bytes, &failed), c.lines) << c.bytes.toStdString();
        EXPECT_FALSE(failed);
    }
}

TEST(ImportLineReader, ALongLineWithoutLineEndIsOneLine)
{
    // Exactly the limit with no line end must still come back whole as one line.
    const QByteArray line(MaxImportLineBytes, 'x');
    const QList<QByteArray> lines = ReadAll(line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), line.size());
}

// The longest line passes with any line end; one byte more stops the reading at that line, whose
// number is kept, and nothing after it is read.
TEST(ImportLineReader, ALineLongerThanTheLimitStopsTheReadingWithItsNumber)
{
    const QByteArray longest(MaxImportLineBytes, 'x');
    const QByteArray tooLong(MaxImportLineBytes + 1, 'y');
    const struct
    {
        QByteArray bytes;
        int lines;   // read before the reading stops
        int tooLong; // number of the line too long, 0 none
    } cases[] = {
        {longest + "\r\n" + longest + "\n" + longest, 3, 0},
        {"a\r\n" + tooLong, 1, 2},
        {"a\r\n" + tooLong + "\r\nb\r\n", 1, 2},
        {"a\nb\n" + tooLong + "\n" + "c\n", 2, 3},
        {longest + "\r" + "\r\n", 0, 1}, // a lone CR is part of the line
        {tooLong + tooLong + "\r\n", 0, 1},
    };
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        TImportLineReader reader(buffer);
        QByteArray line;
        int lines = 0;
        while (reader.next(line)) {
            // No line handed out may pass the limit, including any line read before the one that
            // stops the reading.
            EXPECT_LE(line.size(), MaxImportLineBytes);
            ++lines;
        }
        EXPECT_EQ(lines, c.lines) << c.bytes.size();
        EXPECT_EQ(reader.lineTooLong(), c.tooLong) << c.bytes.size();
        EXPECT_EQ(reader.failed(), c.tooLong > 0);
        // After the stop, next keeps answering false and clears line, so a caller cannot pick up
        // stale bytes.
        EXPECT_FALSE(reader.next(line));
        EXPECT_TRUE(line.isEmpty());
    }
    // The refusal text takes the line number it is given, here 2, which matches the numbering used
    // in the table above.
    EXPECT_EQ(ImportLineTooLongText(2), QStringLiteral("2行目が長すぎます（１行は65536バイトまでです）  "));
}

// The buffer is never opened, so next must answer false without reading.
TEST(ImportLineReader, AClosedDeviceReadsNothing)
{
    QBuffer buffer;
    TImportLineReader reader(buffer);
    QByteArray line;
    EXPECT_FALSE(reader.next(line));
}

// Random and damaged lines: the fields with their quotes kept always join back to the line, and the
// reader's lines join back to the bytes.
TEST(ImportLineFuzz, FieldsAndLinesJoinBackToTheirInput)
{
    // A fixed seed makes every run damage the input in the same way across all 2000 rounds.
    QRandomGenerator random(54);
    // The seed input mixes quoted commas, doubled quotes, both line ends and a trailing lead byte.
    // FuzzedBytes then damages it.
    const QByteArray valid = "\"\x8E\x81\x96\xBC\",\"a\"\"b\",c,\x83\x5C,\r\n1,\"2,3\",\x81\n";
    for (int round = 0; round < 2000; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        QList<QByteArray> lines = ReadAll(bytes);
        for (const QByteArray &line : lines) {
            const QList<QByteArray> shown = SplitImportLine(line, true);
            // Joining the kept-quote fields with commas must give back the line byte for byte, so
            // splitting only cuts at commas and drops nothing.
            ASSERT_EQ(shown.join(','), line);
            ASSERT_EQ(SplitImportLine(line).size(), shown.size());
            ASSERT_EQ(CountImportFields(line), shown.size());
        }
        // The reader strips both CRLF and LF, so the input is normalised to LF. join puts LF only
        // between lines, so one is added back when the input ended with a line end. For example,
        // "a\r\nb\n" gives {"a","b"}, which joins to "a\nb" plus "\n" and equals the normalised
        // "a\nb\n".
        QByteArray normalised = bytes;
        normalised.replace("\r\n", "\n");
        QByteArray joined = lines.join('\n');
        if (normalised.endsWith('\n') && !lines.isEmpty())
            joined.append('\n');
        ASSERT_EQ(joined, normalised);
    }
}

} // namespace
