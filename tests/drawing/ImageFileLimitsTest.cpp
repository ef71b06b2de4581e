// Picture files are read only when they are regular files no larger than any usable picture can be,
// and a JPEG file's kept bytes end with its image, whatever stands behind it.
#include "ImageFileBytes.h"

#include "common/app/AppError.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/JpegImageEnd.h"
#include "platform/FileErrorText.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The image allocation limit in MiB for the scope of a test.
class AllocationLimit
{
public:
    // saved was read in its initialiser before this body runs, so the destructor restores the
    // earlier limit.
    explicit AllocationLimit(int megabytes) { QImageReader::setAllocationLimit(megabytes); }
    ~AllocationLimit() { QImageReader::setAllocationLimit(saved); }

private:
    int saved = QImageReader::allocationLimit();
};

QByteArray Segment(uchar code, const QByteArray &payload)
{
    // The length counts its own two bytes, e.g. a 6-byte payload gives 00 08.
    const int length = int(payload.size()) + 2;
    return QByteArray("\xff", 1) + char(code) + char(length >> 8) + char(length & 0xff) + payload;
}

// The JPEG with an Exif-like segment after its start that holds a whole JPEG thumbnail, whose own
// end-of-image marker stands long before the picture's.
QByteArray WithEmbeddedThumbnail(const QByteArray &jpeg)
{
    // The thumbnail is a full JPEG with its own start and end markers, so a scan that stops at the
    // first end marker ends inside this segment.
    return jpeg.left(2) + Segment(0xe1, QByteArray("Exif\0\0", 6) + JpegBytes(4, 4)) + jpeg.mid(2);
}

// The JPEG with bytes that are no segment between its first segment and the next.
QByteArray WithStrayBytes(const QByteArray &jpeg, const QByteArray &stray)
{
    // The first segment starts at 2 with its marker and its length at 4, so the next segment
    // starts at 4 plus that length.
    const qsizetype next = 4 + ((qsizetype(uchar(jpeg[4])) << 8) | uchar(jpeg[5]));
    return jpeg.left(next) + stray + jpeg.mid(next);
}

QByteArray NoiseJpeg(int width, int height, bool progressive)
{
    QImage image(width, height, QImage::Format_RGB888);
    // A fixed seed gives the same noise each run; the cases below rely on this data for stuffed
    // bytes.
    QRandomGenerator random(105);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            image.scanLine(y)[x] = uchar(random.bounded(256));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

QString WriteSized(const TestFolders &folders, const QString &name, const QByteArray &bytes, qint64 size)
{
    const QString path = folders.file(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    // The rest is a hole: the file takes no more room on the disk than its bytes.
    if (size > bytes.size()) {
        EXPECT_TRUE(QFile::resize(path, size));
    }
    return path;
}

TEST(JpegImageEnd, TheEndIsFoundThroughSegmentsAndScansNotAtTheFirstMarker)
{
    const QByteArray jpeg = JpegBytes(16, 16);
    // A start marker and a scan header with six payload bytes; the bytes appended in its case are
    // scan data with a stuffed zero, a restart marker and a fill byte, so the end falls after
    // their own FF D9, ten bytes on, not at the second one.
    const QByteArray scan = QByteArray("\xff\xd8", 2) + Segment(0xda, QByteArray(6, '\x01'));
    // Each case pairs input bytes with the offset JpegImageEnd must return.
    const struct
    {
        const char *label;
        QByteArray bytes;
        // For a whole image this is just past its end marker; e.g. the comment case adds FF FE 00
        // 04 FF D9, six bytes, ahead of the picture. Malformed input that gives no end (a bad
        // length, no marker, no JPEG at all) yields the full byte count, and an empty input yields
        // 0.
        qsizetype end;
    } cases[] = {
        {"a whole file", jpeg, jpeg.size()},
        {"zeros behind it", jpeg + QByteArray(1000, '\0'), jpeg.size()},
        {"a second picture behind it", jpeg + JpegBytes(4, 4), jpeg.size()},
        {"an embedded thumbnail", WithEmbeddedThumbnail(jpeg) + "tail", WithEmbeddedThumbnail(jpeg).size()},
        {"an end marker inside a comment", jpeg.left(2) + Segment(0xfe, "\xff\xd9") + jpeg.mid(2) + "x",
         jpeg.size() + 6},
        {"stuffed bytes, restarts and fill bytes in the scan",
         scan + QByteArray("\x12\xff\x00\x34\xff\xd3\x56\xff\xff\xd9", 10) + "\xff\xd9", scan.size() + 10},
        {"cut before its end", jpeg.left(jpeg.size() - 2), jpeg.size() - 2},
        {"a segment length beyond the bytes", QByteArray("\xff\xd8\xff\xe1\x7f\xff\xff\xd9", 8), 8},
        {"a segment length below two", QByteArray("\xff\xd8\xff\xe1\x00\x01\xff\xd9", 8), 8},
        {"no marker after a segment", QByteArray("\xff\xd8\x12\x34\xff\xd9", 6), 6},
        // The decoder passes over such bytes with a warning and reads the image to its end.
        {"a stray byte between two segments", WithStrayBytes(jpeg, "\x12") + QByteArray(1000, '\0'), jpeg.size() + 1},
        {"a stuffed zero between two segments", WithStrayBytes(jpeg, QByteArray("\xff\x00", 2)) + "tail",
         jpeg.size() + 2},
        {"stray bytes before the end", QByteArray("\xff\xd8\x12\x34\xff\xd9tail", 10), 6},
        {"no JPEG", QByteArray("BM\xff\xd9", 4), 4},
        {"empty", QByteArray(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JpegImageEnd(c.bytes), c.end) << c.label;
}

TEST(ImageFileLimits, KeptJpegBytesEndWithTheImage)
{
    TestFolders folders;
    const QByteArray photo = JpegBytes(80, 60);
    const QByteArray withThumbnail = WithEmbeddedThumbnail(photo);
    const QByteArray noise = NoiseJpeg(64, 48, false);
    const QByteArray progressive = NoiseJpeg(64, 48, true);
    const struct
    {
        const char *label;
        QByteArray image;
        QByteArray tail;
        qint64 size; // the file's size, the rest zeros; 0: the bytes alone
    } cases[] = {
        {"20 MB of zeros behind it", photo, {}, photo.size() + 20 * 1024 * 1024},
        {"a stray byte between two segments and 20 MB of zeros behind it",
         WithStrayBytes(photo, "\x12"),
         {},
         photo.size() + 1 + 20 * 1024 * 1024},
        {"an embedded thumbnail and a tail", withThumbnail, "tail", 0},
        {"stuffed bytes and an end marker behind it", noise, QByteArray("\xff\xd9garbage", 9), 0},
        {"progressive scans and a second picture", progressive, JpegBytes(8, 8), 0},
        {"nothing behind it", photo, {}, 0},
    };
    for (const auto &c : cases) {
        // The same file name is written again for each case and removed after it.
        const QString path = WriteSized(folders, QStringLiteral("p.jpg"), c.image + c.tail, c.size);
        int resolution = 0;
        const std::optional<TLoadedImage> loaded = LoadImageFile(path, resolution);
        ASSERT_TRUE(loaded) << c.label;
        EXPECT_EQ(loaded->kind, 2) << c.label;
        // Whatever follows the image, the kept JPEG bytes must be exactly the image's bytes, with
        // no tail or zeros.
        EXPECT_EQ(loaded->jpeg.size(), c.image.size()) << c.label;
        EXPECT_EQ(loaded->jpeg, c.image) << c.label;
        // The decoded picture must match decoding the bare image, so the tail changes nothing.
        EXPECT_EQ(loaded->image.size(), DecodeJpeg(c.image).size()) << c.label;
        QFile::remove(path);
    }
}

TEST(ImageFileLimits, AFileLargerThanAnyUsablePictureIsRefusedUnread)
{
    TestFolders folders;
    const QByteArray bitmap = BmpBytes({.width = 100, .height = 100});
    const QByteArray jpeg = JpegBytes(100, 100);
    // The expected message for a file refused as too large, built the same way the loader builds
    // it.
    const auto refused = [](const QString &path) {
        return CannotOpenFileText(path, QStringLiteral("ファイルが大きすぎます")).toStdString();
    };
    {
        // 1 MiB of image memory: files up to 3 MiB are read.
        AllocationLimit limit(1);
        ASSERT_EQ(MaxImageFileBytes(), 3 * 1024 * 1024);
        const struct
        {
            const char *label;
            QByteArray bytes;
            qint64 size;
            bool read;
        } cases[] = {
            {"bitmap at the limit", bitmap, MaxImageFileBytes(), true},
            {"bitmap a byte beyond", bitmap, MaxImageFileBytes() + 1, false},
            {"JPEG at the limit", jpeg, MaxImageFileBytes(), true},
            {"JPEG a byte beyond", jpeg, MaxImageFileBytes() + 1, false},
        };
        for (const auto &c : cases) {
            // The zeros past the image bytes make the file exactly the case's size without
            // changing its header.
            const QString path = WriteSized(folders, QStringLiteral("big.jpg"), c.bytes, c.size);
            int resolution = 0;
            if (c.read) {
                const std::optional<TLoadedImage> loaded = LoadImageFile(path, resolution);
                ASSERT_TRUE(loaded) << c.label;
                EXPECT_EQ(loaded->image.size(), QSize(100, 100)) << c.label;
            } else {
                // A refused file must throw EAppError with exactly that message; any return, even
                // an empty one, fails the case.
                try {
                    LoadImageFile(path, resolution);
                    ADD_FAILURE() << c.label << ": read";
                } catch (const EAppError &error) {
                    EXPECT_EQ(error.message().toStdString(), refused(path)) << c.label;
                }
            }
            QFile::remove(path);
        }
    }
    // With the program's own limit, a valid bitmap header in a file beyond it is refused at once,
    // however large the file is.
    for (const qint64 size : {MaxImageFileBytes() + 1, qint64(2200) * 1000 * 1000}) {
        // The second size is 2.2 GB; being sparse it costs no disk room, and the two-second bound
        // shows the file is refused without being read through.
        const QString path = WriteSized(folders, QStringLiteral("huge.bmp"), bitmap, size);
        QElapsedTimer timer;
        timer.start();
        int resolution = 0;
        EXPECT_THROW(LoadImageFile(path, resolution), EAppError) << size;
        EXPECT_LT(timer.elapsed(), 2000) << size;
        QFile::remove(path);
    }
}

TEST(ImageFileLimits, HeadersClaimingHugeImagesGiveNoPicture)
{
    TestFolders folders;
    QByteArray wideJpeg = JpegBytes(8, 8);
    // The frame header's height and width (after its length and precision) become 65535 each.
    const qsizetype frame = wideJpeg.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    // After the marker (2 bytes), the length (2) and the precision (1), height and width stand at
    // offsets 5 to 8, all set to FF.
    wideJpeg.replace(frame + 5, 4, QByteArray(4, '\xff'));
    const struct
    {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"bitmap of 100000 x 100000", BmpBytes({.width = 100000, .height = 100000})},
        {"JPEG of 65535 x 65535", wideJpeg},
    };
    for (const auto &c : cases) {
        QElapsedTimer timer;
        timer.start();
        int resolution = 0;
        // These files are small and pass the size check, so the refusal must come from the claimed
        // dimensions; it is an empty result, not an exception, and must come within two seconds.
        EXPECT_FALSE(LoadImageFile(WriteSized(folders, QStringLiteral("claim.jpg"), c.bytes, 0), resolution))
            << c.label;
        EXPECT_LT(timer.elapsed(), 2000) << c.label;
    }
}

TEST(ImageFileLimits, OnlyRegularFilesAreReadAndNothingWaits)
{
    TestFolders folders;
    for (const NotRegularKind kind : NotRegularKinds) {
        const QString path = folders.file(QStringLiteral("%1.bmp").arg(QString::fromUtf8(NotRegularName(kind))));
        // Each kind makes something at the path that is not a regular file.
        ASSERT_TRUE(MakeNotRegular(path, kind));
        QElapsedTimer timer;
        timer.start();
        int resolution = 0;
        try {
            LoadImageFile(path, resolution);
            ADD_FAILURE() << NotRegularName(kind) << ": read";
        } catch (const EAppError &error) {
            // The message must start with the generic cannot-open text and be longer than it, so
            // some reason is appended.
            EXPECT_TRUE(error.message().startsWith(CannotOpenFileText(path, QString())))
                << error.message().toStdString();
            EXPECT_GT(error.message().size(), CannotOpenFileText(path, QString()).size()) << "a reason follows";
        }
        // Two seconds bounds each attempt, so an open or read that waits for data fails the test.
        EXPECT_LT(timer.elapsed(), 2000) << NotRegularName(kind);
    }
}

} // namespace
