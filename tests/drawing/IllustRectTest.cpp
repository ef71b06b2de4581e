// The illustration: its orientation bookkeeping, its record with JPEG and bitmap payloads (including
// hostile ones), the mask and transparent colour, the crop rectangle following the object, and its
// drawing on the screen and the printer against references worked out pixel by pixel.
#include "drawing/model/IllustRect.h"

#include "drawing/model/BmpReader.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/Stretch.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"
#include "tests/drawing/ImageFileBytes.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/SavedBytes.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>

namespace {

const QString Unreadable = QStringLiteral("画像が読み込めませんでした  ");
// Filled in before each drawing, so a pixel left at this green is one that the illustration did
// not paint.
const QRgb Background = qRgb(0, 128, 0);

// Different in every pixel and in no symmetry, so any wrong turn or mirror shows.
QImage Photo(int width, int height)
{
    // Each channel mixes x and y differently. For example, pixel (2, 3) is red (26 + 3) = 29,
    // green (21 + 4) = 25 and blue (6 + 40) = 46, so no mirror or turn leaves the image unchanged.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 13 + y) % 256, (y * 7 + x * x) % 256, (x * y + 40) % 256));
    return image;
}

// Writes the image as a JPEG at quality 90. Because JPEG is lossy, the tests compare against
// DecodeJpeg of these bytes, never against the source image. If the save fails, the result is an
// empty array.
QByteArray JpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

TLoadedImage JpegGraphic(const QByteArray &bytes)
{
    // The JPEG form carries its file bytes alongside the decoded pixels. Both forms are converted
    // to Format_RGB888, the format a loaded illustration reports.
    return {2, DecodeJpeg(bytes).convertToFormat(QImage::Format_RGB888), bytes};
}

TLoadedImage BitmapGraphic(const QImage &image)
{
    // The bitmap form has pixels only and an empty byte array, so nothing of a file is kept for
    // it.
    return {1, image.convertToFormat(QImage::Format_RGB888), {}};
}

// Builds the object through the factory, so the kind-to-class mapping is exercised as the document
// reader meets it. It then loads the bytes at the given stream version.
std::unique_ptr<TIllustRect> LoadedIllust(const QByteArray &bytes, qint32 version = 501)
{
    std::unique_ptr<TDrawRect> object = CreateFreeObject(quint8(TDrawKind::Illustration));
    auto *illust = dynamic_cast<TIllustRect *>(object.get());
    if (!illust) {
        ADD_FAILURE() << "kind 10 is no illustration";
        return nullptr;
    }
    // The object is released only once the cast has succeeded, so exactly one unique_ptr owns it.
    // On failure, the TDrawRect pointer still owns and deletes it.
    object.release();
    std::unique_ptr<TIllustRect> result(illust);
    ObjectReader reader(bytes, version);
    result->LoadFromStream(reader);
    // Checks that loading consumed every byte. A reader that stops early or reads past a field
    // fails here even when the fields look right.
    EXPECT_TRUE(reader.atEnd());
    return result;
}

// A record written field by field as the document reader meets it.
struct Record
{
    // The stream version that decides which optional fields bytes() writes. It must match the
    // version given to the reader.
    qint32 version = 501;
    DesignRectangle rect = {10, 20, 110, 70};
    QString type;
    QByteArray payload; // the image data as stored
    // Written back unchanged, as RecordsArePayloadForPayloadWrittenBack checks with 77.
    qint32 reserved = 0;
    qint32 maskIndex = -1;
    // Lies inside the default rectangle. It is written only for versions above 200; older readers
    // take the rectangle instead.
    DesignRectangle crop = {20, 30, 60, 60};
    qint32 colour = NoTransparentColor;
    bool maskTurn = false;

    // Writes the fields in the order the loader reads them. The flag and the crop appear only
    // above version 200, and the mask turn only above 300. So a record built with an old version
    // is shorter, and the reader must be given the same version.
    QByteArray bytes() const
    {
        ObjectWriter w;
        w.writeRect(rect);
        if (version > 200)
            w.writeBool(true);
        // The type string goes through WriteInvertedString, the same routine the illustration's
        // own writer pairs with its reader.
        WriteInvertedString(type, w);
        w.writeBytes(payload);
        w.writeInt32(reserved);
        w.writeInt32(maskIndex);
        if (version > 200)
            w.writeRect(crop);
        w.writeInt32(colour);
        // The same fixed frame bytes end every record. VersionGates checks that the frame reads as
        // visible at every version, which shows the reader stays aligned up to this point.
        w.writeBytes(QByteArray::fromHex("01 00 00 00 01 FF000000 00000000")); // a visible frame
        if (version > 300)
            w.writeBool(maskTurn);
        return w.bytes();
    }
};

// Builds a JPEG payload as a length prefix, the file bytes, the two mirror flags and a rotation
// byte. The default rotation 3 is what a new illustration reports, so by default the payload adds
// no turn.
QByteArray JpegPayload(const QByteArray &jpeg, bool flipH = false, bool flipV = false, quint8 rotation = 3)
{
    ObjectWriter w;
    w.writeInt32(qint32(jpeg.size()));
    w.writeBytes(jpeg);
    w.writeBool(flipH);
    w.writeBool(flipV);
    w.writeByte(rotation);
    return w.bytes();
}

// Little-endian. For example, Le32(10) is 0A 00 00 00 and Le32(0xFFFFFFFF) is four FF bytes. It is
// used to overwrite BMP header fields in place.
QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// The mask shapes of the build's program folder registered for one test.
class MaskListScope
{
public:
    // Registers the mask shapes on construction and frees them on destruction, so a test that ends
    // early leaves no list behind for the next test. Copying is deleted so that only one scope
    // frees the list.
    MaskListScope() { RegisterMaskFiles(TestProgramFolder()); }
    ~MaskListScope() { FreeMaskList(); }
    MaskListScope(const MaskListScope &) = delete;
    MaskListScope &operator=(const MaskListScope &) = delete;
};

struct Orientation
{
    bool flipH, flipV;
    int rotation;
    // The defaulted equality lets EXPECT_EQ compare both flags and the rotation in one check.
    bool operator==(const Orientation &) const = default;
};

Orientation OrientationOf(const TIllustRect &i)
{
    return {i.flipH(), i.flipV(), i.rotation()};
}

std::unique_ptr<TIllustRect> JpegIllustration(const QImage &image = Photo(24, 16))
{
    // The loaded graphic is a local that is destroyed when this function returns. The callers rely
    // on SetGraphic having taken its pixels and JPEG bytes from it.
    auto illust = std::make_unique<TIllustRect>();
    illust->SetDesignRect({10, 20, 110, 70});
    const TLoadedImage graphic = JpegGraphic(JpegOf(image));
    illust->SetGraphic(&graphic);
    return illust;
}

TEST(IllustRect, NewIllustrationAndItsClass)
{
    // Kind 10 is the illustration kind, as LoadedIllust's failure message states.
    const std::unique_ptr<TDrawRect> made = CreateFreeObject(10);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetKind(), TDrawKind::Illustration);
    // The class registry must map the class name back to the illustration's own DrawClass object.
    EXPECT_EQ(FindDrawClass(QStringLiteral("TIllustRect")), &TIllustRect::DrawClass);
    const auto &illust = dynamic_cast<const TIllustRect &>(*made);
    EXPECT_EQ(illust.maskIndex(), -1);
    // A new illustration has no mask index and carries this value as its colour. The later tests
    // write the absence of a colour as NoTransparentColor.
    EXPECT_EQ(illust.transparentColor(), 0x1FFFFFFF);
    EXPECT_EQ(OrientationOf(illust), (Orientation{false, false, 3}));
    EXPECT_TRUE(illust.imageType().isEmpty());
    EXPECT_FALSE(illust.keptJpeg());
    EXPECT_TRUE(illust.cropRect().isEmpty());
    EXPECT_FALSE(illust.hasMaskBitmap());
}

TEST(IllustRect, MirrorsAndTurnsOfAJpegKeepTheirBookkeeping)
{
    auto illust = JpegIllustration();
    const QImage original = illust->GetBitmap();
    // Mirror mode 0 sets only the horizontal flag and leaves the rotation at 3.
    illust->Mirror(0);
    EXPECT_EQ(OrientationOf(*illust), (Orientation{true, false, 3}));
    // The second mirror clears both flags and sets rotation 2. Mirroring both ways is kept as a
    // turn, and the pixels equal RotateBitmap mode 2 of the original.
    illust->Mirror(1);
    EXPECT_EQ(OrientationOf(*illust), (Orientation{false, false, 2}));
    EXPECT_EQ(illust->GetBitmap(), RotateBitmap(original, 2));

    // Each mode walks the rotations through its table.
    const struct
    {
        int mode;
        std::vector<int> walk; // from 3
    } tables[] = {{0, {0, 2, 1, 3}}, {1, {1, 2, 0, 3}}, {2, {2, 3}}};
    for (const auto &t : tables) {
        auto turned = JpegIllustration();
        QImage expected = turned->GetBitmap();
        for (int rotation : t.walk) {
            turned->Rotate(t.mode);
            // The expectation is turned with the same mode at every step, so each intermediate
            // picture is checked, not only the last.
            expected = RotateBitmap(expected, t.mode);
            EXPECT_EQ(turned->rotation(), rotation) << "mode " << t.mode;
            EXPECT_EQ(turned->GetBitmap(), expected) << "mode " << t.mode;
        }
    }
    // These steps reach rotations that the tables above never start from: mode 2 applied at
    // rotation 0, and a mirror applied at rotation 1.
    auto swapped = JpegIllustration();
    swapped->Rotate(0); // 0
    swapped->Rotate(2); // 0 and 1 swap
    EXPECT_EQ(swapped->rotation(), 1);
    swapped->Mirror(0); // one flag: 0 and 1 swap
    EXPECT_EQ(OrientationOf(*swapped), (Orientation{true, false, 0}));

    // Nothing happens to an empty picture or for an unknown mode.
    TIllustRect empty;
    // With no picture, turning and mirroring do nothing and the bitmap stays null.
    empty.Rotate(0);
    empty.Mirror(0);
    EXPECT_TRUE(empty.GetBitmap().isNull());
    auto unknown = JpegIllustration();
    const QImage before = unknown->GetBitmap();
    // Rotate mode 3 and Mirror mode 2 lie outside the handled modes. Both the pixels and the
    // orientation bookkeeping must stay as they were.
    unknown->Rotate(3);
    unknown->Mirror(2);
    EXPECT_EQ(unknown->GetBitmap(), before);
    EXPECT_EQ(OrientationOf(*unknown), (Orientation{false, false, 3}));
}

TEST(IllustRect, SavedJpegShowsTheSamePixelsAndKeepsItsBytes)
{
    using Step = std::pair<char, int>; // 'M' mirror or 'R' turn, mode
    // Each sequence combines mirrors and turns. Saving must record the orientation so that the
    // reader rebuilds the same pixels from the untouched JPEG bytes.
    const std::vector<std::vector<Step>> sequences = {
        {},
        {{'M', 0}},
        {{'M', 1}},
        {{'M', 0}, {'M', 1}},
        {{'R', 0}},
        {{'R', 1}},
        {{'R', 2}},
        {{'M', 0}, {'R', 0}},
        {{'R', 1}, {'M', 1}, {'R', 0}},
        {{'M', 1}, {'R', 1}, {'M', 0}, {'R', 2}},
    };
    for (size_t i = 0; i < sequences.size(); ++i) {
        auto illust = JpegIllustration(Photo(24, 16));
        // Taken before any step, so the comparison after reading shows that turns never re-encode
        // the JPEG.
        const QByteArray jpeg = *illust->keptJpeg();
        for (const auto &[op, mode] : sequences[i]) {
            if (op == 'M')
                illust->Mirror(mode);
            else
                illust->Rotate(mode);
        }
        // The object is written after the steps, loaded into a fresh object, and written again.
        const QByteArray saved = SavedBytes(*illust);
        const auto read = LoadedIllust(saved);
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(read->GetBitmap(), illust->GetBitmap()) << "sequence " << i;
        EXPECT_EQ(*read->keptJpeg(), jpeg) << i;
        EXPECT_EQ(OrientationOf(*read), OrientationOf(*illust)) << i;
        // The second write must be byte for byte the first, so reading and writing lose nothing.
        EXPECT_EQ(SavedBytes(*read), saved) << i;
    }
}

TEST(IllustRect, StoredOrientationIsAppliedToTheDecodedJpeg)
{
    const QByteArray jpeg = JpegOf(Photo(12, 8));
    // Decoded with the same routine the loader uses, so an exact pixel comparison is possible
    // despite JPEG loss.
    const QImage decoded = DecodeJpeg(jpeg).convertToFormat(QImage::Format_RGB888);
    const struct
    {
        bool flipH, flipV;
        quint8 stored;
        // The expected pixels apply the mirror first and then the stored rotation, as the loader
        // must.
        QImage shown;
        Orientation kept;
    } cases[] = {
        {false, false, 3, decoded, {false, false, 3}},
        {true, false, 3, MirrorBitmap(decoded, true), {true, false, 3}},
        {false, true, 0, RotateBitmap(MirrorBitmap(decoded, false), 0), {false, true, 0}},
        {true, false, 1, RotateBitmap(MirrorBitmap(decoded, true), 1), {true, false, 1}},
        {false, false, 2, RotateBitmap(decoded, 2), {false, false, 2}},
        // A turn beyond the table cannot be made: it reads as none.
        {false, false, 7, decoded, {false, false, 3}},
        {true, false, 200, MirrorBitmap(decoded, true), {true, false, 3}},
    };
    for (const auto &c : cases) {
        Record record;
        record.type = QStringLiteral("jpg");
        record.payload = JpegPayload(jpeg, c.flipH, c.flipV, c.stored);
        const auto read = LoadedIllust(record.bytes());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetBitmap(), c.shown) << int(c.stored);
        EXPECT_EQ(OrientationOf(*read), c.kept) << int(c.stored);
    }
}

TEST(IllustRect, RecordsArePayloadForPayloadWrittenBack)
{
    const QImage photo = Photo(5, 3);
    QByteArray rows24, rows8;
    // BMP rows run bottom-up in blue, green, red order. So y counts down from 2, and stored row 0
    // is the photo's last row.
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) {
            const QRgb p = photo.pixel(x, y);
            rows24 += char(qBlue(p)), rows24 += char(qGreen(p)), rows24 += char(qRed(p));
            // Palette indices cycle 0 to 3 along each row and shift by one per row, so every
            // palette entry is used.
            rows8 += char((x + y) % 4);
        }
        // Five 3-byte pixels make 15 bytes, padded to 16. Five 1-byte indices make 5, padded to 8:
        // rows are 4-byte aligned.
        rows24 += QByteArray(1, '\0');
        rows8 += QByteArray(3, '\0');
    }
    const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    const struct
    {
        const char *name;
        QString type;
        QByteArray payload;
    } cases[] = {
        {"jpeg", QStringLiteral("jpg"), JpegPayload(JpegOf(Photo(9, 7)), true, false, 1)},
        {"jpeg named jpeg", QStringLiteral("jpeg"), JpegPayload(JpegOf(Photo(9, 7)), false, false, 0)},
        {"24 bits", QStringLiteral("bmp"), BmpBytes({40, 5, 3, 24, 0, {}, {}, 3780, rows24})},
        {"8 bits", QStringLiteral("bmp"), BmpBytes({40, 5, 3, 8, 0, {}, palette, 2835, rows8})},
        {"8 bits core header", QStringLiteral("bmp"), BmpBytes({12, 5, 3, 8, 0, {}, palette, 0, rows8})},
    };
    for (const auto &c : cases) {
        Record record;
        record.type = c.type;
        record.payload = c.payload;
        // No MaskListScope is active, so no shape can be found for 99. The index must still
        // survive reading and writing.
        record.maskIndex = 99; // kept, though no such shape is registered
        record.reserved = 77;
        const QByteArray bytes = record.bytes();
        const auto read = LoadedIllust(bytes);
        ASSERT_TRUE(read) << c.name;
        EXPECT_FALSE(read->GetBitmap().isNull()) << c.name;
        EXPECT_EQ(read->GetBitmap().format(), QImage::Format_RGB888) << c.name;
        EXPECT_EQ(read->maskIndex(), 99) << c.name;
        EXPECT_FALSE(read->hasMaskShape()) << c.name;
        // Writing back must reproduce the record exactly, including the payload as stored. It must
        // not re-encode the payload.
        EXPECT_EQ(SavedBytes(*read), bytes) << c.name;
    }
    // The 24-bit bitmap's pixels are the stored rows.
    Record bmp;
    // The type is matched regardless of case, and the object keeps the lower-cased form.
    bmp.type = QStringLiteral("BMP"); // lower-cased on reading
    bmp.payload = cases[2].payload;
    const auto read = LoadedIllust(bmp.bytes());
    EXPECT_EQ(read->imageType(), QStringLiteral("bmp"));
    // The 24-bit rows were built from the photo itself, so the decoded bitmap must equal it pixel
    // for pixel.
    EXPECT_EQ(read->GetBitmap(), photo);
}

TEST(IllustRect, ChangedBitmapIsWrittenAsA24BitFile)
{
    const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    QByteArray rows8;
    for (int y = 0; y < 3; ++y)
        rows8 += QByteArray::fromHex("00010203 01000000");
    Record record;
    record.type = QStringLiteral("bmp");
    record.payload = BmpBytes({40, 5, 3, 8, 0, {}, palette, 2835, rows8});
    const auto read = LoadedIllust(record.bytes());
    // Mirroring changes the pixels, so the stored 8-bit file can no longer be written back as it
    // was.
    read->Mirror(0);
    const QByteArray saved = SavedBytes(*read);

    // Header: file size 54 + 3 rows of 16 bytes, pixels at 54, info header of 40, 5 × 3, one plane,
    // 24 bits, no compression, 48 bytes of pixels, no resolution, no palette.
    const QByteArray header = QByteArray::fromHex("424D 66000000 0000 0000 36000000"
                                                  "28000000 05000000 03000000 0100 1800 00000000 30000000"
                                                  "00000000 00000000 00000000 00000000");
    // Skips the fields Record::bytes writes before the payload, so the written BMP starts at this
    // offset.
    const qsizetype at = 17 + 4 + 3; // base, type length, "bmp"
    EXPECT_EQ(saved.mid(at, 54), header);
    // Only the payload changes length. The old 8-bit payload is replaced by 0x66 = 102 bytes: 54
    // of header plus 3 rows of 5 × 3 = 15 bytes padded to 16.
    EXPECT_EQ(saved.size(), record.bytes().size() - record.payload.size() + 0x66);
    // A stored row 0, 1, 2, 3, 1 mirrored: palette entries 1, 3, 2, 1, 0 as blue, green, red, then padding.
    EXPECT_EQ(saved.mid(at + 54, 16), QByteArray::fromHex("00FF00 090909 FF0000 00FF00 0000FF 00"));

    // The rewritten 24-bit file must read back as the same pixels and then write identical bytes
    // again.
    const auto again = LoadedIllust(saved);
    EXPECT_EQ(again->GetBitmap(), read->GetBitmap());
    EXPECT_EQ(SavedBytes(*again), saved);
}

TEST(IllustRect, TypeAndImageStayConsistentWhenWritten)
{
    // No image: an empty type and no payload, whatever type was set.
    TIllustRect none;
    none.SetDesignRect({0, 0, 10, 10});
    none.SetImageType(QStringLiteral("jpg"));
    // With no graphic, the type set beforehand is not written, so the reader finds neither a type
    // nor pixels.
    const auto noneRead = LoadedIllust(SavedBytes(none));
    EXPECT_TRUE(noneRead->imageType().isEmpty());
    EXPECT_TRUE(noneRead->GetBitmap().isNull());

    // A JPEG type without JPEG bytes is written as a bitmap.
    TIllustRect bare;
    const TLoadedImage bitmap = BitmapGraphic(Photo(4, 4));
    bare.SetGraphic(&bitmap);
    // Setting a JPEG type lower-cases it and gives the object an empty kept-JPEG array. The array
    // is non-null but holds no file bytes.
    bare.SetImageType(QStringLiteral("JPEG"));
    EXPECT_EQ(bare.imageType(), QStringLiteral("jpeg"));
    ASSERT_TRUE(bare.keptJpeg());
    EXPECT_TRUE(bare.keptJpeg()->isEmpty());
    const auto bareRead = LoadedIllust(SavedBytes(bare));
    // With no JPEG bytes to store, the writer falls back to a bitmap, so the record reads back
    // with type bmp and the same pixels.
    EXPECT_EQ(bareRead->imageType(), QStringLiteral("bmp"));
    EXPECT_EQ(bareRead->GetBitmap(), Photo(4, 4));

    // Any type other than a JPEG one drops the kept-JPEG array entirely.
    bare.SetImageType(QStringLiteral("bmp"));
    EXPECT_FALSE(bare.keptJpeg());
}

TEST(IllustRect, VersionGates)
{
    MaskListScope masks;
    // At least four shapes are needed, because the cases expect indices up to 3 to name a shape.
    ASSERT_GE(MaskList().size(), 4);
    const struct
    {
        qint32 version;
        qint32 stored;
        qint32 index;
        bool turnStored;
        bool turn;
    } cases[] = {
        {200, 2, 3, true, false},
        {250, 2, 3, true, false},
        {250, 0, 0, true, false},
        {250, -1, -1, true, false},
        {300, 2, 2, true, false},
        {301, 2, 2, true, true},
        {501, 1, 1, false, false},
        // The largest index of an old stream names no shape and is not counted on past it.
        {250, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max(), true, false},
    };
    for (const auto &c : cases) {
        Record record;
        record.version = c.version;
        record.maskIndex = c.stored;
        record.maskTurn = c.turnStored;
        const auto read = LoadedIllust(record.bytes(), c.version);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->maskIndex(), c.index) << c.version << " " << c.stored;
        // A shape is present exactly when the index falls inside the registered list.
        EXPECT_EQ(read->hasMaskShape(), c.index >= 0 && c.index < MaskList().size()) << c.version;
        EXPECT_EQ(read->maskTurn(), c.turn) << c.version;
        // Before version 201 the crop is the design rectangle.
        EXPECT_EQ(read->cropRect(), c.version <= 200 ? record.rect : record.crop) << c.version;
        EXPECT_TRUE(read->frame().visible());
    }
}

TEST(IllustRect, MaskAndTransparentColourExcludeEachOther)
{
    MaskListScope masks;
    TIllustRect illust;
    illust.SetMaskIndex(2);
    EXPECT_TRUE(illust.hasMaskShape());
    // Setting a colour clears the mask index to -1. The object still reports a mask bitmap, now
    // built from the colour.
    illust.SetTransparentColor(0x00FFFFFF);
    EXPECT_EQ(illust.maskIndex(), -1);
    EXPECT_FALSE(illust.hasMaskShape());
    EXPECT_TRUE(illust.hasMaskBitmap());
    // Setting a mask index resets the colour to NoTransparentColor.
    illust.SetMaskIndex(0);
    EXPECT_EQ(illust.transparentColor(), NoTransparentColor);
    EXPECT_TRUE(illust.hasMaskShape());
    // With no index and no colour, there is nothing to mask at all.
    illust.SetMaskIndex(-1);
    EXPECT_FALSE(illust.hasMaskShape());
    EXPECT_FALSE(illust.hasMaskBitmap());
    // An index past the list is kept and still counts as a mask bitmap, although no shape loads
    // for it.
    illust.SetMaskIndex(MaskList().size()); // beyond the list: kept, no shape
    EXPECT_EQ(illust.maskIndex(), MaskList().size());
    EXPECT_FALSE(illust.hasMaskShape());
    EXPECT_TRUE(illust.hasMaskBitmap());

    // Loading applies the stored values in order over whatever the object had: a stored colour wins.
    const struct
    {
        qint32 mask, colour;
        qint32 wantMask, wantColour;
    } cases[] = {{2, NoTransparentColor, 2, NoTransparentColor},
                 {2, 0x0000FF, -1, 0x0000FF},
                 {-1, NoTransparentColor, -1, NoTransparentColor},
                 {-1, 0, -1, 0}};
    for (const auto &c : cases) {
        // Each record is loaded over a mask of -1, over a colour of 0x123456 and over a mask of 2.
        // The stored values must replace all three.
        for (const qint32 before : {-1, 1, 2}) {
            Record record;
            record.maskIndex = c.mask;
            record.colour = c.colour;
            auto read = std::make_unique<TIllustRect>();
            if (before == 1)
                read->SetTransparentColor(0x123456);
            else
                read->SetMaskIndex(before);
            ObjectReader reader(record.bytes(), 501);
            read->LoadFromStream(reader);
            EXPECT_EQ(read->maskIndex(), c.wantMask) << c.mask << " over " << before;
            EXPECT_EQ(read->transparentColor(), c.wantColour) << c.mask << " over " << before;
            EXPECT_EQ(read->hasMaskShape(), c.wantMask >= 0) << c.mask << " over " << before;
        }
    }
}

TEST(MaskList, PositionsCountTheFilesThatExist)
{
    TestFolders folders;
    // Copies only shapes 1, 2, 4 and 13 into a fresh folder, leaving gaps in the numbering.
    for (int number : {1, 2, 4, 13}) {
        const QString to = MaskShapeFile(folders.rootPath(), number);
        // Asking for a file under Common/Mask creates that folder, so the copy has a destination.
        folders.file(QStringLiteral("Common/Mask/x")); // creates the folder
        ASSERT_TRUE(QFile::copy(MaskShapeFile(TestProgramFolder(), number), to));
    }
    RegisterMaskFiles(folders.rootPath());
    ASSERT_EQ(MaskList().size(), 4);
    // Positions count only the files that exist. Number 4 lands at position 2 and number 13 at
    // position 3, not at their numbers.
    EXPECT_TRUE(MaskList().at(2).endsWith(QStringLiteral("Itm04.svg")));
    EXPECT_TRUE(MaskList().at(3).endsWith(QStringLiteral("Itm13.svg")));
    FreeMaskList();
    EXPECT_TRUE(MaskList().isEmpty());
    // A path is appended without being checked. The shape at that index simply fails to load.
    AddMaskFile(QStringLiteral("/no/such.svg"));
    EXPECT_EQ(MaskList().size(), 1);
    TIllustRect illust;
    illust.SetMaskIndex(0); // an unreadable file loads no shape
    EXPECT_FALSE(illust.hasMaskShape());
    FreeMaskList();
}

TEST(IllustRect, CropFollowsTheObject)
{
    const struct
    {
        const char *name;
        DesignRectangle from, crop, to, want;
    } cases[] = {
        {"doubled and moved", {10, 20, 110, 70}, {30, 30, 60, 50}, {0, 0, 200, 100}, {40, 20, 100, 60}},
        {"one and a half, rounded off", {0, 0, 4, 4}, {1, 1, 3, 3}, {5, 5, 11, 11}, {7, 7, 10, 10}},
        {"moved only", {10, 20, 110, 70}, {30, 30, 60, 50}, {15, 25, 115, 75}, {35, 35, 65, 55}},
        {"empty crop takes the rectangle", {10, 20, 110, 70}, {}, {0, 0, 50, 40}, {0, 0, 50, 40}},
        {"old width 0 takes the rectangle", {10, 20, 10, 70}, {10, 30, 12, 50}, {0, 0, 50, 40}, {0, 0, 50, 40}},
    };
    for (const auto &c : cases) {
        TIllustRect illust;
        illust.SetRatio(2);
        illust.SetDesignRect(c.from);
        // The crop is set in view coordinates at ratio 2 and converted back to design coordinates.
        illust.SetCropViewRect(ViewFromDesign(c.crop, 2));
        ASSERT_EQ(illust.cropRect(), c.crop) << c.name;
        illust.SetDesignRect(c.to);
        EXPECT_EQ(illust.cropRect(), c.want) << c.name;
        EXPECT_EQ(illust.viewCropRect(), ViewFromDesign(c.want, 2)) << c.name;
    }

    // Through the view: factors from the old and new view rectangles; an empty crop stays empty.
    TIllustRect illust;
    illust.SetRatio(2);
    illust.SetDesignRect({10, 20, 110, 70});
    illust.SetCropViewRect({60, 60, 120, 100}); // design 30, 30, 60, 50
    // At ratio 2 the new view rectangle is design (0, 0, 200, 100), so the crop scales exactly as
    // in the first case.
    illust.SetViewRect({0, 0, 400, 200});       // design 0, 0, 200, 100: doubled
    EXPECT_EQ(illust.cropRect(), (DesignRectangle{40, 20, 100, 60}));
    illust.SetRatio(0.5);
    // At ratio 0.5 the design crop (40, 20, 100, 60) halves to (20, 10, 50, 30) in the view.
    EXPECT_EQ(illust.viewCropRect(), (ViewRectangle{20, 10, 50, 30}));
    // At ratio 0, setting a view rectangle or a view crop changes neither the crop nor the design
    // rectangle.
    illust.SetRatio(0);
    illust.SetCropViewRect({1, 1, 2, 2}); // at ratio 0 nothing changes
    illust.SetViewRect({1, 1, 2, 2});
    EXPECT_EQ(illust.cropRect(), (DesignRectangle{40, 20, 100, 60}));
    EXPECT_EQ(illust.GetDesignRect(), (DesignRectangle{0, 0, 200, 100}));

    // The crop's own hit test and cursors for placing the mask.
    illust.SetRatio(1);
    // The point (40, 40) lies on the crop's left edge (x 40) at its vertical middle (y between 20
    // and 60). The two zones are packed into the high and low bytes.
    EXPECT_EQ(illust.CropHitTest(40, 40), quint16(hzCentre * 256 + hzLeft));
    EXPECT_EQ(illust.GetCropCursor(40, 40), crSizeWE);
    // At ratio 1, (40, 20) is the crop's top-left corner, so a diagonal cursor is expected. (55,
    // 30) lies inside and moves the crop; (150, 90) lies outside and gets the default cursor.
    EXPECT_EQ(illust.GetCropCursor(40, 20), crSizeNWSE);
    EXPECT_EQ(illust.GetCropCursor(55, 30), crSizeAll);
    EXPECT_EQ(illust.GetCropCursor(150, 90), crDefault);
}

TEST(IllustRect, SetGraphicResetsOrientationAndColourButKeepsTheMask)
{
    MaskListScope masks;
    auto illust = JpegIllustration();
    illust->Rotate(0);
    illust->SetMaskIndex(1);
    const TLoadedImage bitmap = BitmapGraphic(Photo(6, 6));
    // A new graphic replaces the type, drops the kept JPEG and resets the orientation, but leaves
    // the mask index alone.
    illust->SetGraphic(&bitmap);
    EXPECT_EQ(illust->imageType(), QStringLiteral("bmp"));
    EXPECT_FALSE(illust->keptJpeg());
    EXPECT_EQ(OrientationOf(*illust), (Orientation{false, false, 3}));
    EXPECT_EQ(illust->maskIndex(), 1);
    illust->SetTransparentColor(0xFF);
    // Setting no graphic clears the pixels and the type. It also resets the colour set just
    // before.
    illust->SetGraphic(nullptr);
    EXPECT_TRUE(illust->GetBitmap().isNull());
    EXPECT_TRUE(illust->imageType().isEmpty());
    EXPECT_EQ(illust->transparentColor(), NoTransparentColor);
}

TEST(IllustRect, AssignCopiesEverythingButHighQuality)
{
    MaskListScope masks;
    auto source = JpegIllustration();
    source->Mirror(0);
    source->Rotate(1);
    source->SetRatio(2);
    source->SetCropViewRect({30, 50, 90, 110});
    source->SetMaskIndex(3);
    source->SetMaskTurn(true);
    source->SetLimitedPrinter(true);
    source->frame().SetVisible(true);
    source->frame().SetWidthIndex(2);
    source->SetHighQuality(true);
    TIllustRect copy;
    copy.Assign(*source);
    // Comparing the written forms checks every stored field at once: orientation, crop, mask, turn
    // and frame.
    EXPECT_EQ(SavedBytes(copy), SavedBytes(*source));
    EXPECT_EQ(copy.GetBitmap(), source->GetBitmap());
    EXPECT_TRUE(copy.hasMaskShape());
    EXPECT_TRUE(copy.limitedPrinter());
    // The high-quality setting is the one property Assign does not copy.
    EXPECT_FALSE(copy.highQuality());
    EXPECT_EQ(copy.viewCropRect(), source->viewCropRect());
}

TEST(IllustRect, ResolutionComesFromTheStoredFileAndSurvivesSavingAndCopying)
{
    struct Case
    {
        const char *what;
        QString type;
        QByteArray payload;
        int resolution;
    };
    const QByteArray jpeg = JpegOf(Photo(6, 4));
    const Case cases[] = {
        {"bitmap at 3780 per metre", QStringLiteral("bmp"), BmpBytes({40, 2, 2, 24, 0, {}, {}, 3780, {}}), 96},
        {"bitmap stating none", QStringLiteral("bmp"), BmpBytes({40, 2, 2, 24, 0, {}, {}, 0, {}}), 72},
        {"JPEG of density 300", QStringLiteral("jpg"), WithJfifDensity(jpeg, 300, 1), 300},
        {"JPEG without APP0", QStringLiteral("jpeg"), WithoutApp0(jpeg), 72},
    };
    for (const Case &c : cases) {
        Record record;
        record.type = c.type;
        // Bitmap bytes are stored as they are, while JPEG bytes need the length prefix, flags and
        // rotation around them.
        record.payload = c.type == QStringLiteral("bmp") ? c.payload : JpegPayload(c.payload);
        const auto read = LoadedIllust(record.bytes());
        EXPECT_EQ(read->resolution(), c.resolution) << c.what;
    }

    // A picture without file bytes of its own keeps a resolution through its written bitmap.
    TIllustRect fresh;
    const TLoadedImage bitmap = BitmapGraphic(Photo(5, 3));
    fresh.SetGraphic(&bitmap);
    EXPECT_EQ(fresh.resolution(), 72);
    EXPECT_EQ(LoadedIllust(SavedBytes(fresh))->resolution(), 72);
    // File offset 38 is where the BMP header holds its horizontal and vertical pixels-per-metre
    // fields. At 72 dpi both are written as zero, which reads back as 72.
    EXPECT_EQ(SavedBytes(fresh).mid(17 + 4 + 3 + 38, 8), QByteArray(8, '\0')); // none written for 72
    // Each resolution must survive both a write and read and an Assign. The smallest, 1 dpi,
    // included.
    for (int dpi : {96, 300, 1}) {
        fresh.SetResolution(dpi);
        EXPECT_EQ(LoadedIllust(SavedBytes(fresh))->resolution(), dpi) << dpi;
        TIllustRect copy;
        copy.Assign(fresh);
        EXPECT_EQ(copy.resolution(), dpi) << dpi;
    }
}

// A canvas of the background with the illustration drawn at (X, Y).
QImage Screen(TIllustRect &illust, QSize size, int x, int y)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Background);
    QPainter painter(&canvas);
    illust.Draw(painter, x, y);
    return canvas;
}

// The expected screen: the frame as drawn alone, and inside it the image stretched by the nearest
// pixel wherever Shows(x, y, pixel) holds (coordinates inside the frame), the background elsewhere.
QImage ExpectedScreen(const TIllustRect &illust, QSize size, int x, int y,
                      const std::function<bool(int, int, QRgb)> &shows)
{
    // Shifts the view rectangle by the drawing offset to get the device rectangle the frame is
    // drawn into.
    const ViewRectangle v = illust.GetViewRect();
    const DeviceRectangle r = {v.Left + x, v.Top + y, v.Right + x, v.Bottom + y};
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Background);
    DeviceRectangle inner;
    {
        QPainter painter(&expected);
        // Drawing the frame alone yields the inner rectangle that the image is stretched into.
        // When no frame is visible, this is the whole rectangle.
        illust.frame().Draw(painter, r, illust.ratio(), inner);
    }
    QImage plain(inner.width(), inner.height(), QImage::Format_RGB32);
    {
        QPainter painter(&plain);
        // The image is stretched to exactly the inner size, so the expectation uses the same
        // scaling the illustration is meant to use.
        DrawBitmapHalftone(painter, illust.GetBitmap(), plain.rect());
    }
    for (int py = 0; py < plain.height(); ++py)
        for (int px = 0; px < plain.width(); ++px)
            if (shows(px, py, plain.pixel(px, py)))
                expected.setPixel(inner.Left + px, inner.Top + py, plain.pixel(px, py));
    return expected;
}

int Differences(const QImage &a, const QImage &b)
{
    // Counts the pixels that differ over a's size. b must be at least as large.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(IllustRect, ScreenMatchesPixelReferences)
{
    MaskListScope masks;
    const QSize size(300, 220);
    const QRgb key = qRgb(10, 20, 30);
    QImage photo = Photo(40, 30);
    // Every third diagonal band of 4 × 3 blocks becomes the key colour. For example, (0, 0) and
    // (12, 0) are keyed, while (4, 0) and (8, 0) are not.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if ((x / 4 + y / 3) % 3 == 0)
                photo.setPixel(x, y, key);
    const TLoadedImage graphic = BitmapGraphic(photo);
    for (const double ratio : {1.0, 2.5}) {
        for (const bool framed : {false, true}) {
            const auto fresh = [&] {
                auto illust = std::make_unique<TIllustRect>();
                illust->SetGraphic(&graphic);
                illust->SetRatio(ratio);
                illust->SetDesignRect({4, 6, 84, 66});
                illust->frame().SetVisible(framed);
                illust->frame().SetWidthIndex(1);
                illust->frame().SetColor(0x0000FF);
                return illust;
            };
            const std::string label = "ratio " + std::to_string(ratio) + (framed ? " framed" : "");
            auto plain = fresh();
            EXPECT_EQ(Screen(*plain, size, 5, 7),
                      ExpectedScreen(*plain, size, 5, 7, [](int, int, QRgb) { return true; }))
                << label;

            auto transparent = fresh();
            // The key qRgb(10, 20, 30) written as blue 0x1E, green 0x14, red 0x0A is 0x1E140A.
            transparent->SetTransparentColor(0x1E140A); // key as 0x00BBGGRR
            EXPECT_EQ(
                Screen(*transparent, size, 5, 7),
                ExpectedScreen(*transparent, size, 5, 7, [&](int, int, QRgb p) { return p != (key | 0xff000000); }))
                << label;

            for (const bool turned : {false, true}) {
                auto masked = fresh();
                masked->SetMaskIndex(4);
                // The crop sits off-centre in the object, so a mask that ignored the crop, or drew
                // it from the centre, would not match.
                masked->SetCropViewRect(ViewFromDesign({20, 10, 70, 50}, ratio)); // off-centre
                masked->SetMaskTurn(turned);
                const QImage drawn = Screen(*masked, size, 5, 7);
                const QImage mask = masked->viewMask();
                ASSERT_FALSE(mask.isNull()) << label;
                // The shape alone in the crop rectangle, relative to the frame's inside.
                const std::unique_ptr<TMaskShape> shape = TMaskShape::Load(MaskList().at(4));
                const ViewRectangle crop = masked->viewCropRect();
                const ViewRectangle view = masked->GetViewRect();
                // The mask covers the frame's inside. Half the difference between the view width
                // and the mask width is the frame inset on each side.
                const int inset = (view.width() - mask.width()) / 2;
                const QImage own =
                    shape->monoMask(mask.size(), QRect(crop.Left - view.Left - inset, crop.Top - view.Top - inset,
                                                       crop.width(), crop.height()));
                const int w = mask.width(), h = mask.height();
                const QImage expected = ExpectedScreen(*masked, size, 5, 7, [&](int x, int y, QRgb) {
                    // A turned mask reads the shape from the opposite corner, a half turn. Index 0
                    // marks where the image shows.
                    return turned ? own.pixelIndex(w - 1 - x, h - 1 - y) == 0 : own.pixelIndex(x, y) == 0;
                });
                EXPECT_EQ(drawn, expected) << label << (turned ? " turned" : "");
                // The masked drawing must differ from the plain one in more than a tenth of the
                // mask's area, so the mask really hides part of the image.
                EXPECT_GT(Differences(drawn, Screen(*plain, size, 5, 7)), w * h / 10) << label;
            }

            // A mask index without a shape shows the whole image.
            auto missing = fresh();
            // An index beyond the list has no shape, and the picture is drawn as if unmasked.
            missing->SetMaskIndex(MaskList().size() + 2);
            EXPECT_EQ(Screen(*missing, size, 5, 7), Screen(*plain, size, 5, 7)) << label;
        }
    }
}

TEST(IllustRect, ViewCacheIsBuiltOncePerChange)
{
    MaskListScope masks;
    const TLoadedImage graphic = BitmapGraphic(Photo(90, 60));
    TIllustRect illust;
    illust.SetGraphic(&graphic);
    illust.SetDesignRect({0, 0, 45, 30});
    QImage canvas(100, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    illust.Draw(painter, 0, 0);
    // A normal-quality drawing stretches the image directly and builds no cache.
    EXPECT_EQ(illust.viewCacheBuilds(), 0); // the image itself, stretched
    illust.SetHighQuality(true);
    illust.Draw(painter, 0, 0);
    illust.Draw(painter, 3, 3);
    // Two high-quality drawings at different offsets build only one cache, so the offset is not
    // part of what the cache depends on.
    EXPECT_EQ(illust.viewCacheBuilds(), 1);
    // The high-quality cache is the area average at the drawn size.
    QImage averaged = illust.GetBitmap();
    // ResampleBitmap mode 2 at 45 × 30 gives the reference the cache must equal.
    ResampleBitmap(averaged, nullptr, 45, 30, 2);
    EXPECT_EQ(illust.viewCache(), averaged);

    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"mask", [&] { illust.SetMaskIndex(0); }},
        {"turn", [&] { illust.SetMaskTurn(true); }},
        {"frame", [&] { illust.frame().SetVisible(true); }},
        {"ratio", [&] { illust.SetRatio(1.5); }},
        {"crop",
         [&] {
             illust.SetCropViewRect({5, 5, 40, 30});
         }},
        {"mirror", [&] { illust.Mirror(1); }},
        {"colour", [&] { illust.SetTransparentColor(0); }},
        {"quality", [&] { illust.SetHighQuality(false); }},
    };
    // Each change below must cause exactly one rebuild over two drawings. The first drawing
    // rebuilds, and the second reuses the cache.
    int builds = illust.viewCacheBuilds();
    for (const auto &[name, change] : changes) {
        change();
        illust.Draw(painter, 0, 0);
        illust.Draw(painter, 0, 0);
        EXPECT_EQ(illust.viewCacheBuilds(), ++builds) << name;
    }
    illust.frame().SetBackColor(0x00FF00); // the background is drawn each time, never cached
    illust.Draw(painter, 0, 0);
    EXPECT_EQ(illust.viewCacheBuilds(), builds);
}

TEST(IllustRect, PrintBitmapOnlyForImagesLargerThanTheInside)
{
    // At 600 dpi, the factor from design pixels is 600 / 96 = 6.25.
    PrinterScope printer(PrinterMetrics{true, 600, 600, 0, 0});
    // 96 × 48 design pixels are 600 × 300 printer pixels.
    const struct
    {
        QSize image;
        bool framed;
        bool transparent;
        QSize want; // empty: none
    } cases[] = {
        {{700, 400}, false, false, {600, 300}}, {{700, 300}, false, false, {}}, {{600, 400}, false, false, {}},
        {{601, 301}, false, false, {600, 300}}, {{700, 400}, false, true, {}},  {{590, 290}, false, false, {}},
        {{590, 290}, true, false, {574, 274}},  {{580, 270}, true, false, {}},
    };
    for (const auto &c : cases) {
        TIllustRect illust;
        const TLoadedImage graphic = BitmapGraphic(Photo(c.image.width(), c.image.height()));
        illust.SetGraphic(&graphic);
        illust.SetDesignRect({0, 0, 96, 48});
        illust.frame().SetVisible(c.framed); // width index 0: 2 × 6.25, 13 pixels
        if (c.transparent)
            illust.SetTransparentColor(0);
        // The print offset call with true is where the print bitmap gets prepared. It is inspected
        // and then released right after.
        illust.SetPrintOffset({0, 0}, true);
        EXPECT_EQ(illust.printBitmap().size(), c.want.isEmpty() ? QSize(0, 0) : c.want) << c.image.width();
        illust.FreePrintCache();
        EXPECT_TRUE(illust.printBitmap().isNull());
    }
}

TEST(IllustRect, NoStaleOrOversizedCaches)
{
    MaskListScope masks;
    PrinterScope printer(PrinterMetrics{true, 600, 600, 0, 0});
    TIllustRect illust;
    const TLoadedImage graphic = BitmapGraphic(Photo(700, 400));
    illust.SetGraphic(&graphic);
    illust.SetDesignRect({0, 0, 96, 48});
    illust.SetPrintOffset({0, 0}, true);
    ASSERT_FALSE(illust.printBitmap().isNull());
    // With a transparent colour, no reduced copy is made, and the one from the previous
    // preparation must not stay behind.
    illust.SetTransparentColor(0); // the next print preparation leaves no reduced copy behind
    illust.SetPrintOffset({0, 0}, true);
    EXPECT_TRUE(illust.printBitmap().isNull());

    // A rectangle beyond the image allocation limit (a broken record) builds no cache and draws nothing.
    illust.SetMaskIndex(0);
    // With a mask set, drawing would need a cache of 9000 × 9000. Nothing is built, and the canvas
    // keeps its background.
    illust.SetDesignRect({0, 0, 9000, 9000}); // within QImage, beyond the allocation limit
    QImage canvas(50, 50, QImage::Format_RGB32);
    canvas.fill(Background);
    {
        QPainter painter(&canvas);
        illust.Draw(painter, 0, 0);
    }
    EXPECT_EQ(illust.viewCacheBuilds(), 0);
    EXPECT_TRUE(illust.viewCache().isNull());
    EXPECT_EQ(canvas.pixel(10, 10), Background);
}

// What the illustration prints onto a white page canvas at the current printer's resolution.
QImage Printed(TIllustRect &illust, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    // The print preparation runs before each print, as the print caches are built there.
    illust.SetPrintOffset({0, 0}, true);
    QPainter painter(&canvas);
    illust.Print(painter, 0, 0);
    return canvas;
}

TEST(IllustRect, PrintedMaskTurnsLikeTheScreen)
{
    MaskListScope masks;
    PrinterScope printer(PrinterMetrics{true, 600, 600, 0, 0});
    QImage red(50, 40, QImage::Format_RGB888);
    red.fill(Qt::red);
    const TLoadedImage graphic = BitmapGraphic(red);
    const auto printed = [&](bool turned, bool limited) {
        TIllustRect illust;
        illust.SetGraphic(&graphic);
        illust.SetDesignRect({0, 0, 48, 32});
        illust.SetMaskIndex(0);
        // The crop sits away from the centre, so the turned output lands elsewhere on the page,
        // which the moved count below measures.
        illust.SetCropViewRect({4, 2, 30, 20});
        illust.SetMaskTurn(turned);
        illust.SetLimitedPrinter(limited);
        // Design 48 × 32 at 600 dpi is 48 × 6.25 = 300 by 32 × 6.25 = 200 printer pixels, so the
        // canvas is exactly the object.
        return Printed(illust, QSize(300, 200));
    };
    for (const bool limited : {false, true}) {
        const QImage plain = printed(false, limited);
        const QImage turned = printed(true, limited);
        int shown = 0, mismatched = 0, moved = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                const bool here = turned.pixel(x, y) == qRgb(255, 0, 0);
                shown += here;
                // Compares each pixel with the half-turned position in the unturned print, (299 −
                // x, 199 − y).
                mismatched += here != (plain.pixel(299 - x, 199 - y) == qRgb(255, 0, 0));
                moved += here != (plain.pixel(x, y) == qRgb(255, 0, 0));
            }
        }
        EXPECT_GT(shown, 1000) << limited;
        // Fewer than one pixel in a hundred may disagree, where the shape's edges round
        // differently.
        EXPECT_LT(mismatched, shown / 100) << limited; // the shape's edges may fall a pixel apart
        // More than half of the shown pixels must have moved, so the turn really took effect.
        EXPECT_GT(moved, shown / 2) << limited;
    }
}

TEST(IllustRect, PrintsTransparentColourAndPlainImage)
{
    // 192 dpi doubles design pixels, so the 20 × 10 design rectangle prints as 40 × 20. Each of
    // the 4 × 2 image pixels then covers 10 × 10.
    PrinterScope printer(PrinterMetrics{true, 192, 192, 0, 0});
    QImage photo(4, 2, QImage::Format_RGB888);
    photo.fill(qRgb(0, 0, 255));
    photo.setPixel(1, 0, qRgb(255, 255, 0));
    const TLoadedImage graphic = BitmapGraphic(photo);
    for (const bool limited : {false, true}) {
        TIllustRect illust;
        illust.SetGraphic(&graphic);
        illust.SetDesignRect({0, 0, 20, 10}); // 40 × 20 printer pixels: 10 per image pixel
        illust.SetLimitedPrinter(limited);
        QImage page = Printed(illust, QSize(40, 20));
        // (15, 5) falls in image pixel (1, 0), the one yellow pixel.
        EXPECT_EQ(page.pixel(15, 5), qRgb(255, 255, 0));
        // Yellow, red 0xFF and green 0xFF, written as 0x00BBGGRR is 0x00FFFF.
        illust.SetTransparentColor(0x00FFFF); // yellow as 0x00BBGGRR
        page = Printed(illust, QSize(40, 20));
        // The transparent pixel leaves the white page showing. Its blue neighbours at (5, 5) and
        // (15, 15) still print.
        EXPECT_EQ(page.pixel(15, 5), qRgb(255, 255, 255)) << limited;
        EXPECT_EQ(page.pixel(5, 5), qRgb(0, 0, 255)) << limited;
        EXPECT_EQ(page.pixel(15, 15), qRgb(0, 0, 255)) << limited;
    }
}

TEST(IllustRect, HostilePayloadsAreRefused)
{
    QByteArray bmp24 = BmpBytes({40, 2, 2, 24, 0, {}, {}, 2835, {}});
    QByteArray giant = bmp24;
    // File offsets 18 and 22 hold the BMP width and height, replaced here by 100000 each.
    giant.replace(18, 8, Le32(100000) + Le32(100000));
    QByteArray shortSize = bmp24;
    // Offset 2 holds the BMP file size. It is set too small, one byte too large, and to the
    // largest 32-bit value.
    shortSize.replace(2, 4, Le32(10));
    QByteArray longSize = bmp24;
    longSize.replace(2, 4, Le32(quint32(bmp24.size() + 1)));
    QByteArray hugeSize = bmp24;
    hugeSize.replace(2, 4, Le32(0xFFFFFFFF));
    QByteArray notBm = bmp24;
    notBm[0] = 'X';
    const QByteArray jpeg = JpegOf(Photo(8, 8));
    const struct
    {
        const char *name;
        QString type;
        QByteArray payload;
        // Cases marked false are cut right after the payload. Either the payload claims more than
        // follows, or the reader meets the end.
        bool whole = true; // the rest of the record follows
    } cases[] = {
        {"N 0", QStringLiteral("jpg"), JpegPayload(QByteArray())},
        {"N negative", QStringLiteral("jpg"), Le32(0xFFFFFFFF) + jpeg},
        {"N beyond the end", QStringLiteral("jpg"), Le32(0x7FFFFFFF) + jpeg, false},
        {"N one beyond", QStringLiteral("jpeg"), Le32(quint32(jpeg.size() + 1)) + jpeg, false},
        {"JPEG cut", QStringLiteral("jpg"), JpegPayload(jpeg.left(jpeg.size() / 3))},
        {"random JPEG", QStringLiteral("jpg"), JpegPayload(QByteArray(300, '\x5a'))},
        {"bfSize 10", QStringLiteral("bmp"), shortSize},
        {"bfSize beyond", QStringLiteral("bmp"), longSize, false},
        {"bfSize 4 GB", QStringLiteral("bmp"), hugeSize},
        {"100000 × 100000", QStringLiteral("bmp"), giant},
        {"no BM", QStringLiteral("bmp"), notBm},
        {"type without data", QStringLiteral("bmp"), QByteArray(), false},
        {"flags cut", QStringLiteral("jpg"), JpegPayload(jpeg).chopped(2), false},
    };
    for (const auto &c : cases) {
        Record record;
        record.type = c.type;
        record.payload = c.payload;
        QByteArray bytes = record.bytes();
        if (!c.whole)
            bytes = bytes.left(17 + 4 + c.type.size() + c.payload.size());
        auto illust = JpegIllustration();
        const QImage before = illust->GetBitmap();
        ObjectReader reader(bytes, 501);
        // Only the image error with the Unreadable message counts. A record error means the
        // image's checks were bypassed, and a successful read means the payload was accepted.
        try {
            illust->LoadFromStream(reader);
            ADD_FAILURE() << c.name << ": read";
        } catch (const EObjectStreamError &) {
            ADD_FAILURE() << c.name << ": the record error, not the image's";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.message(), Unreadable) << c.name;
        }
        // A refused payload must leave the previous JPEG picture and its type untouched.
        EXPECT_EQ(illust->GetBitmap(), before) << c.name;
        EXPECT_EQ(illust->imageType(), QStringLiteral("jpg")) << c.name;
    }
}

TEST(IllustRect, FuzzedRecordsNeverCrash)
{
    // A fixed seed makes every run mutate the same bytes, so a failure can be repeated.
    QRandomGenerator random(62);
    Record jpeg;
    jpeg.type = QStringLiteral("jpg");
    jpeg.payload = JpegPayload(JpegOf(Photo(16, 12)), true, true, 2);
    Record bmp;
    bmp.type = QStringLiteral("bmp");
    bmp.payload = BmpBytes({40, 7, 5, 24, 0, {}, {}, 2835, {}});
    for (const QByteArray &valid : {jpeg.bytes(), bmp.bytes()}) {
        for (int i = 0; i < 300; ++i) {
            const QByteArray bytes = FuzzedBytes(random, valid);
            TIllustRect illust;
            ObjectReader reader(bytes, 501);
            try {
                // A mutated record may be refused with an application error. Anything it does load
                // must then draw at ratio 0.25 and write back without crashing.
                illust.LoadFromStream(reader);
                // Whatever was read draws and writes back without harm.
                QImage canvas(64, 64, QImage::Format_RGB32);
                QPainter painter(&canvas);
                illust.SetRatio(0.25);
                illust.Draw(painter, 0, 0);
                SavedBytes(illust);
            } catch (const EAppError &) {
            }
        }
    }
}

} // namespace
