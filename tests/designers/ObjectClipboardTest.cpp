/*
 * Checks how the object clipboard stores free objects as bytes and reads them back. Copy writes
 * one kind byte and then the object's own stream record, for each object that is not a data frame,
 * in the order given, with nothing before the first. Paste reads those pairs back into new objects
 * until the bytes end or one of them fails. ClipRecord gives a record exactly as SaveToStream
 * writes it, so expected bytes can be built, and ClipRawText lets a test place arbitrary bytes
 * after a text's kind byte.
 */
#include "designers/model/ObjectClipboard.h"

#include "DocumentSamples.h"
#include "common/app/Folders.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PosRect.h"
#include "support/ProgramStateGuard.h"

#include <gtest/gtest.h>

namespace {

// Serialises one object as the clipboard does after its kind byte, so clipboard bytes and pasted
// objects can be compared record by record.
QByteArray ClipRecord(const TDrawRect &object)
{
    ObjectWriter writer;
    object.SaveToStream(writer);
    return writer.bytes();
}

// A text whose record is whatever bytes it is given: clipboard contents no real object writes.
class ClipRawText : public TDrawRect
{
public:
    explicit ClipRawText(QByteArray bytes) : Bytes(std::move(bytes)) {}
    // Reporting the word class and kind makes the clipboard write a text's kind byte before these
    // bytes, so everything after that first byte is chosen by the test.
    const TDrawClass &ClassType() const override { return TWordRect::DrawClass; }
    TDrawKind GetKind() const override { return TDrawKind::Word; }
    void Draw(QPainter &, int, int) override {}
    void Print(QPainter &, int, int) override {}
    void SaveToStream(ObjectWriter &Stream) const override { Stream.writeBytes(Bytes); }

private:
    QByteArray Bytes;
};

class ObjectClipboardTest : public ::testing::Test
{
protected:
    TestFolders folders;
    ProgramStateGuard guard{folders};
};

TEST_F(ObjectClipboardTest, CopyWritesKindByteAndRecordPerFreeObjectInOrderWithoutHeader)
{
    auto word = SampleWord(1);
    auto illust = SampleIllust(2);
    auto qrCode = SampleQRCode(3);
    TPosRect frame;
    TObjectClipboard clipboard;
    EXPECT_FALSE(clipboard.exists());
    clipboard.Copy({word.get(), &frame, illust.get(), qrCode.get()});

    EXPECT_TRUE(clipboard.exists());
    // The expected bytes are 11 then the word's record, 10 then the illustration's, and 13 then
    // the QR code's; the position frame adds nothing.
    const QByteArray expected = QByteArray(1, char(11)) + ClipRecord(*word) + QByteArray(1, char(10)) +
                                ClipRecord(*illust) + QByteArray(1, char(13)) + ClipRecord(*qrCode);
    EXPECT_EQ(clipboard.bytes(), expected);
}

TEST_F(ObjectClipboardTest, PasteReadsEveryObjectAndCanBeRepeated)
{
    auto word = SampleWord(4);
    auto figure = SampleFigure(5);
    auto qrCode = SampleQRCode(6);
    TObjectClipboard clipboard;
    clipboard.Copy({figure.get(), word.get(), qrCode.get()});
    // A stale stream version is set before pasting to check that Paste sets it back to the current
    // one.
    StreamVersion = 300;

    // Pasting twice shows that Paste leaves the clipboard bytes in place.
    for (int round = 0; round < 2; ++round) {
        const std::vector<std::unique_ptr<TDrawRect>> pasted = clipboard.Paste();
        EXPECT_EQ(StreamVersion, CurrentStreamVersion);
        ASSERT_EQ(pasted.size(), 3u);
        EXPECT_EQ(ClipRecord(*pasted[0]), ClipRecord(*figure));
        EXPECT_EQ(ClipRecord(*pasted[1]), ClipRecord(*word));
        EXPECT_EQ(ClipRecord(*pasted[2]), ClipRecord(*qrCode));
        // A pasted QR code gets its work folder set to the settings folder.
        EXPECT_EQ(dynamic_cast<TQRCodeRect &>(*pasted[2]).WorkFolder, SettingsFolder);
    }
}

TEST_F(ObjectClipboardTest, OnlyDataFramesLeaveAnExistingEmptyClipboard)
{
    auto word = SampleWord(1);
    TPosRect frame;
    TObjectClipboard clipboard;
    clipboard.Copy({word.get()});
    // Copying only a data frame replaces the earlier text with empty bytes, while the clipboard
    // still counts as existing.
    clipboard.Copy({&frame});
    EXPECT_TRUE(clipboard.exists());
    EXPECT_TRUE(clipboard.bytes().isEmpty());
    EXPECT_TRUE(clipboard.Paste().empty());
}

TEST_F(ObjectClipboardTest, ABrokenStreamPastesWhatWasReadBeforeIt)
{
    auto word = SampleWord(1);
    auto figure = SampleFigure(2);
    const QByteArray wordRecord = ClipRecord(*word);
    const QByteArray figureRecord = ClipRecord(*figure);
    // A whole illustration record whose bitmap claims 7 bits per pixel: the stream reads, the picture
    // does not.
    QByteArray brokenPicture = ClipRecord(*SampleIllust(3));
    const qsizetype bitmap = brokenPicture.indexOf("BM");
    ASSERT_GE(bitmap, 0);
    // Offset 28 from the start of the bitmap file is the bits-per-pixel field of its header.
    brokenPicture[bitmap + 28] = 7;

    struct Case
    {
        const char *name;
        QByteArray afterKindByte; // what follows the first kind byte (a text's)
        size_t pasted;
    } cases[] = {
        {"first record cut short", wordRecord.left(5), 0},
        {"second record cut short", wordRecord + char(12) + figureRecord.chopped(3), 1},
        {"kind byte of a data frame", wordRecord + char(9) + figureRecord, 1},
        {"unknown kind byte", wordRecord + char(14) + wordRecord, 1},
        {"kind byte alone", wordRecord + char(12), 1},
        {"picture that does not read", wordRecord + char(10) + brokenPicture + char(11) + wordRecord, 1},
    };
    // In every case but the first, a complete word record comes first, and the expected count is
    // the number of records read before the fault. A record that follows a failed picture is not
    // pasted either.
    for (const Case &c : cases) {
        ClipRawText raw(c.afterKindByte);
        TObjectClipboard clipboard;
        clipboard.Copy({&raw});
        std::vector<std::unique_ptr<TDrawRect>> pasted;
        // Paste must not throw, whatever broken bytes it is given.
        ASSERT_NO_THROW(pasted = clipboard.Paste()) << c.name;
        ASSERT_EQ(pasted.size(), c.pasted) << c.name;
        if (!pasted.empty()) {
            EXPECT_EQ(ClipRecord(*pasted[0]), wordRecord) << c.name;
        }
    }
}

TEST_F(ObjectClipboardTest, TheProgramHasOneClipboard)
{
    // ProgramClipboard returns the same object on every call.
    EXPECT_EQ(&ProgramClipboard(), &ProgramClipboard());
}

} // namespace
