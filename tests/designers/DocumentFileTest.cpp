/*
 * Tests the layout document file format end to end. SaveDocumentFile writes the kind's signature
 * with every byte inverted, then a version, paper index, kind byte, zeroed count fields, a
 * length-prefixed JPEG thumbnail, a 108-byte detail block and each object's record preceded by its
 * drawing-order index. ParseDocument and ApplyParsedDocument rebuild a document from these bytes.
 * The helpers read and patch int32 fields by offset, and encode or reparse in memory without
 * touching files. Damaged, foreign, oversized, missing and non-regular files must fail with a
 * message and no document. The tests also cover the object templates, barcode fitting, custom
 * paper binding, thumbnail rendering, and writing over or failing to write an existing file.
 */
#include "designers/model/DocumentFile.h"

#include "DocumentSamples.h"
#include "common/app/Folders.h"
#include "designers/model/ObjectDefaults.h"
#include "designers/model/PaperBinding.h"
#include "designers/model/PaperFiles.h"
#include "designers/model/Thumbnail.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "platform/FileErrorText.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/ProgramStateGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Decodes the four bytes at `at` with the same reader the format uses, so byte order matches the
// file.
qint32 Int32At(const QByteArray &bytes, qsizetype at)
{
    return ObjectReader(bytes.mid(at, 4)).readInt32();
}

// Replaces exactly four bytes at `at` and keeps the total size. For example, SetInt32At(bytes, 19,
// 502) rewrites the version that follows the address kind's 19-byte signature.
void SetInt32At(QByteArray &bytes, qsizetype at, qint32 value)
{
    ObjectWriter writer;
    writer.writeInt32(value);
    bytes.replace(at, 4, writer.bytes());
}

// The size of one object's record, found by streaming it alone. It is used to locate the last
// object's drawing-order index from the end of the file.
qsizetype RecordSize(const TDrawRect &object)
{
    ObjectWriter writer;
    object.SaveToStream(writer);
    return writer.bytes().size();
}

// The bytes of a document with its thumbnail, and the document read back from them.
QByteArray Encoded(TDesignDocument &document)
{
    // Does the same work as saving, but in memory: render the thumbnail, JPEG-encode it and encode
    // the document around it.
    return EncodeDocument(document, EncodeJpeg(RenderThumbnail(document)));
}

// Rebuilds a document as the designer would: templates loaded, frames created, the sample paper
// size set and BarcodeFitSize 3, then the parsed data applied. A parse failure is recorded but not
// fatal, and the empty framed document is still returned.
std::unique_ptr<TDesignDocument> ReadBack(DesignerKind kind, const QByteArray &bytes)
{
    std::optional<TParsedDocument> parsed = ParseDocument(kind, bytes);
    EXPECT_TRUE(parsed.has_value());
    auto document = std::make_unique<TDesignDocument>(kind);
    LoadObjectDefaults(*document);
    document->CreateFrames();
    document->PaperPixelWidth = SamplePaperWidth;
    document->PaperPixelHeight = SamplePaperHeight;
    document->BarcodeFitSize = 3;
    if (parsed) {
        // The parsed split flag goes to the frames before ApplyParsedDocument; the round-trip test
        // below uses the same order.
        document->frames().SetCurrent(parsed->Split);
        ApplyParsedDocument(*document, *parsed);
    }
    return document;
}

// The number of placed objects, meaning those in drawing order; frames and objects that are not
// placed are not counted.
int Placed(const TDesignDocument &document)
{
    return int(document.ZOrder.size());
}

class DocumentFileTest : public ::testing::Test
{
protected:
    // Reading a file sets the global StreamVersion (to 502 in one test). Both globals are put back
    // so that no test sees another's values.
    void TearDown() override
    {
        StreamVersion = CurrentStreamVersion;
        FontScaleLength = 1480;
    }
    TestFolders folders;
    // Declared after folders, so folders is built first and destroyed last.
    ProgramStateGuard guard{folders};
};

// Checks the exact byte layout of a freshly saved document for each kind, then that parsing
// recovers its frames and their drawing order.
TEST_F(DocumentFileTest, ANewDocumentIsStoredByteForByte)
{
    // Per kind, the signature length and how many normal and split-layout frames the file holds.
    struct Case
    {
        DesignerKind kind;
        int signatureLength;
        int normalFrames;
        int splitFrames;
    } cases[] = {
        {DesignerKind::Address, 19, 9, 21},
        {DesignerKind::Label, 18, 8, 13},
        {DesignerKind::Card, 17, 7, 12},
    };
    for (const Case &c : cases) {
        auto document = SampleDocument(c.kind);
        // Distinctive header values to look for in the bytes. DataSource is set but has no shown
        // byte check.
        document->PaperIndex = 12;
        document->PrintTarget = 1;
        document->DataSource = 2;
        const QString path = DocumentPath(c.kind, QStringLiteral("新規"));
        ASSERT_TRUE(SaveDocumentFile(*document, path));
        const QByteArray bytes = ReadFileBytes(path);
        const int n = c.signatureLength;
        const QByteArray signature(DesignerKindInfo(c.kind).Signature);
        ASSERT_EQ(signature.size(), n);
        // Each signature byte is stored bitwise inverted; the first byte is also checked against
        // its literal value.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(quint8(bytes[i]), quint8(~signature[i])) << i;
        EXPECT_EQ(quint8(bytes[0]), 0xAE);
        EXPECT_EQ(bytes.mid(n, 4), QByteArray::fromHex("f5010000"));
        EXPECT_EQ(Int32At(bytes, n + 4), 12);
        // The kind byte at n+8 is 1 for address and 2 for label and card, padded by three zero
        // bytes.
        EXPECT_EQ(quint8(bytes[n + 8]), c.kind == DesignerKind::Address ? 1 : 2);
        EXPECT_EQ(bytes.mid(n + 9, 3), QByteArray(3, '\0'));
        // Five int32 fields, at n+12 through n+28, are zero for a new document; the damaged-file
        // test treats n+16 and n+20 as counts.
        for (int at = n + 12; at < n + 32; at += 4)
            EXPECT_EQ(Int32At(bytes, at), 0) << at;
        // A length at n+32 prefixes the JPEG. The image must decode to 135×200, and
        // ReadThumbnailBytes must return exactly these bytes.
        const qint32 length = Int32At(bytes, n + 32);
        const QByteArray jpeg = bytes.mid(n + 36, length);
        EXPECT_EQ(DecodeJpeg(jpeg).size(), QSize(135, 200));
        EXPECT_EQ(ReadThumbnailBytes(c.kind, path), jpeg);
        // The 108 bytes after the JPEG are the detail block, byte for byte.
        EXPECT_EQ(bytes.mid(n + 36 + length, 108), document->Detail.ToBytes());
        // The first frame, the recipient's postal code, is the third placed (the name is on top).
        EXPECT_EQ(Int32At(bytes, n + 36 + length + 108), 2);

        // The parsed frames come back as the normal list followed by the split list.
        std::optional<TParsedDocument> parsed = ParseDocument(c.kind, bytes);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(int(parsed->NormalFrames.size()), c.normalFrames);
        ASSERT_EQ(int(parsed->SplitFrames.size()), c.splitFrames);
        QList<qint32> zs;
        for (const TStoredFrame &frame : parsed->NormalFrames)
            zs << frame.ZIndex;
        // Split-layout frames are not placed in a new document, so each one carries index -1.
        for (const TStoredFrame &frame : parsed->SplitFrames)
            EXPECT_EQ(frame.ZIndex, -1);
        // Only the first three normal frames are placed, with indexes 2, 1 and 0. For the address
        // kind's 9 frames the list is therefore 2, 1, 0 followed by six -1.
        QList<qint32> expected(c.normalFrames, -1);
        expected[0] = 2;
        expected[1] = 1;
        expected[2] = 0;
        EXPECT_EQ(zs, expected);
        // The last record ends exactly at the end of the file, so nothing trails the objects.
        EXPECT_EQ(parsed->SplitFrames.back().RecordEnd, bytes.size());
    }
}

// Saving then reading must give back the same objects in the same order, and re-encoding must give
// the same bytes. Each case varies the kind, the split layout and the number of free objects.
TEST_F(DocumentFileTest, ReadBackGivesTheSameDocumentAndTheSameBytes)
{
    struct Case
    {
        const char *name;
        DesignerKind kind;
        bool split;
        // The count passed to AddFreeObjects; the "200 objects" case passes 50.
        int each;
    } cases[] = {
        {"address split", DesignerKind::Address, true, 0},
        {"label", DesignerKind::Label, false, 0},
        {"card split", DesignerKind::Card, true, 0},
        {"one of every free object", DesignerKind::Address, false, 1},
        {"200 objects", DesignerKind::Label, true, 50},
    };
    for (const Case &c : cases) {
        auto document = SampleDocument(c.kind, c.split);
        AddFreeObjects(*document, c.each);
        // Non-default detail values, so the Detail comparison covers real data.
        document->Detail.SetByteAt(TLayoutDetail::HidePrefectureAt, 1);
        document->Detail.SetStringAt(TLayoutDetail::HonorificAt, QStringLiteral("殿"));
        const QString path = DocumentPath(c.kind, QString::fromUtf8(c.name));
        // Set beforehand so the test shows that a successful save clears it and records the path.
        document->Modified = true;
        ASSERT_TRUE(SaveDocumentFile(*document, path)) << c.name;
        EXPECT_FALSE(document->Modified);
        EXPECT_EQ(document->FilePath, path);
        const QByteArray bytes = ReadFileBytes(path);

        TDocumentRead read = ReadDocumentFile(c.kind, path);
        ASSERT_EQ(read.Status, TDocumentReadStatus::Read) << c.name << " " << read.Error.toStdString();
        // Unlike ReadBack, this loads no templates and sets no paper size; only frames and the
        // barcode fit size are prepared.
        auto back = std::make_unique<TDesignDocument>(c.kind);
        back->CreateFrames();
        back->BarcodeFitSize = 3;
        back->frames().SetCurrent(read.Document->Split);
        ApplyParsedDocument(*back, *read.Document);
        EXPECT_EQ(back->SplitLayout, c.split) << c.name;
        EXPECT_EQ(back->Detail, document->Detail) << c.name;
        EXPECT_EQ(Placed(*back), Placed(*document)) << c.name;
        EXPECT_EQ(back->Words.size(), document->Words.size()) << c.name;
        EXPECT_EQ(back->QRCodes.size(), document->QRCodes.size()) << c.name;
        // Object kind and design rectangle must match at every drawing-order position.
        for (int z = 0; z < Placed(*back); ++z) {
            EXPECT_EQ(back->ZOrder[z]->GetKind(), document->ZOrder[z]->GetKind()) << c.name << " " << z;
            EXPECT_EQ(back->ZOrder[z]->GetDesignRect(), document->ZOrder[z]->GetDesignRect()) << c.name << " " << z;
        }
        // Re-encoding the read document with the stored thumbnail must reproduce the file exactly;
        // this is the byte-level round trip.
        EXPECT_EQ(EncodeDocument(*back, read.Document->Thumbnail), bytes) << c.name;
    }
}

// A version above the one written is still read. A word removed from the drawing order is not
// placed, so reading drops it while the placed illustration stays.
TEST_F(DocumentFileTest, ANewerVersionIsReadUnderTheGatesAndUnplacedFreeObjectsAreDropped)
{
    auto document = SampleDocument(DesignerKind::Address);
    AddFreeObjects(*document, 1);
    document->ZOrder.removeAll(document->Words.front().get());
    QByteArray bytes = Encoded(*document);
    // Offset 19 is the address version field, directly after the signature.
    SetInt32At(bytes, 19, 502);
    auto back = ReadBack(DesignerKind::Address, bytes);
    // Reading leaves the file's version in the global StreamVersion; TearDown restores it.
    EXPECT_EQ(StreamVersion, 502);
    EXPECT_TRUE(back->Words.empty());
    EXPECT_EQ(back->Illusts.size(), 1u);
    EXPECT_EQ(Placed(*back), Placed(*document));
}

// Reading a document updates DefaultText and DefaultFigure from the last text and figure it
// contains. Some values come from the templates saved in DrRect.def, and the file's text is not
// taken.
TEST_F(DocumentFileTest, TheTemplatesTakeOverTheLastTextAndFigure)
{
    auto document = SampleDocument(DesignerKind::Label);
    AddFreeObjects(*document, 2);
    // Of this font, only the size 20 is expected in the template. The name and charset checked
    // below are neither Arial nor 0.
    TWordRect &last = *document->Words.back();
    TFont font = last.font();
    font.Name = QStringLiteral("Arial");
    font.Charset = 0;
    font.Size = 20;
    last.SetFont(font);
    // The templates kept in DrRect.def hold other settings.
    TDesignDocument closing(DesignerKind::Address);
    closing.DefaultText.SetFont(TFont{SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 30, 1, 0x00FF00});
    closing.DefaultText.SetAlignment(8);
    closing.DefaultFigure.SetLineColor(0x0000FF);
    closing.DefaultsChanged = true;
    // DefaultsChanged is set so the save actually writes the file. ReadBack then loads it through
    // LoadObjectDefaults before applying the parsed document.
    ASSERT_TRUE(SaveObjectDefaults(closing));

    auto back = ReadBack(DesignerKind::Label, Encoded(*document));
    const TFont taken = back->DefaultText.font();
    EXPECT_EQ(taken.Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(taken.Charset, SHIFTJIS_CHARSET);
    EXPECT_EQ(taken.Size, 20);
    EXPECT_EQ(taken.Color, 0x0000FF);
    EXPECT_EQ(taken.Style, 0);
    EXPECT_EQ(back->DefaultText.horizontal(), last.horizontal());
    EXPECT_EQ(back->DefaultText.alignment(), 4);
    EXPECT_TRUE(back->DefaultText.wordWrap());
    EXPECT_EQ(back->DefaultText.fontSizeIndex(), 5);
    EXPECT_EQ(back->DefaultText.lineSpacing(), 2);
    EXPECT_EQ(back->DefaultText.LineCount(), 0); // settings only, not the text

    const TFigureRect &figure = *document->Figures.back();
    const TFigureRect &taken2 = back->DefaultFigure;
    // Kind, gradient and line width follow the document's last figure; the remaining values are
    // compared with literals.
    EXPECT_EQ(taken2.kind(), figure.kind());
    EXPECT_EQ(taken2.GetCornerSize(0), 2);
    EXPECT_EQ(taken2.GetCornerSize(1), 1);
    EXPECT_EQ(taken2.gradient(), figure.gradient());
    EXPECT_TRUE(taken2.fill());
    EXPECT_EQ(taken2.lineType(), 2);
    EXPECT_EQ(taken2.lineWidth(), figure.lineWidth());
    EXPECT_EQ(taken2.lineColor(), 0x00FF00);
    EXPECT_EQ(taken2.color1(), 0x123456);
    EXPECT_EQ(taken2.color2(), 0xFEDCBA);
    EXPECT_EQ(taken2.gradientAngle(), 90);
}

// When the barcode does not fit, it must be hidden and left out of the drawing order. When it
// fits, it is kept and its size index is reduced to BarcodeFitSize.
TEST_F(DocumentFileTest, ABarcodeThatDoesNotFitIsHiddenAndALargerOneReduced)
{
    for (const bool fits : {false, true}) {
        auto document = SampleDocument(DesignerKind::Address);
        // The barcode is made visible with size 3 and prepended to the drawing order, so the saved
        // file places it.
        auto *barcode = document->frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
        barcode->setVisible(true);
        barcode->SetSizeIndex(3);
        document->ZOrder.prepend(barcode);
        std::optional<TParsedDocument> parsed = ParseDocument(DesignerKind::Address, Encoded(*document));
        ASSERT_TRUE(parsed);
        TDesignDocument back(DesignerKind::Address);
        back.CreateFrames();
        // BarcodeDoesNotFit selects the branch, and BarcodeFitSize 1 is the size a fitting barcode
        // is cut down to.
        back.BarcodeDoesNotFit = !fits;
        back.BarcodeFitSize = 1;
        ApplyParsedDocument(back, *parsed);
        auto *read = back.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
        EXPECT_EQ(read->visible(), fits);
        EXPECT_EQ(back.ZOrder.contains(read), fits);
        // The sample places three objects (indexes 2, 1 and 0 in the first test), so four are
        // placed when the barcode is kept.
        EXPECT_EQ(Placed(back), fits ? 4 : 3);
        EXPECT_EQ(read->sizeIndex(), fits ? 1 : 3);
    }
}

// Each case damages a copy of a valid file. Parsing must throw EObjectStreamError, and reading the
// file must fail with the format message and no document.
TEST_F(DocumentFileTest, DamagedFilesAreRefused)
{
    auto document = SampleDocument(DesignerKind::Address);
    AddFreeObjects(*document, 1);
    const QByteArray valid = Encoded(*document);
    // The length of the address kind's signature, which is where the header fields start.
    const int n = 19;
    const qint32 length = Int32At(valid, n + 32);
    // The QR code is the last object: its drawing-order index stands before its record.
    const qsizetype lastZ = valid.size() - RecordSize(*document->QRCodes.front()) - 4;
    // The QR code's stored index is 0. Writing 7 below points past the placed objects, and writing
    // 1 repeats another object's index.
    ASSERT_EQ(Int32At(valid, lastZ), 0);

    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
    } cases[] = {
        {"cut in the version", [](QByteArray &b) { b.truncate(n + 2); }},
        {"cut in the header", [](QByteArray &b) { b.truncate(n + 20); }},
        {"cut in the thumbnail", [&](QByteArray &b) { b.truncate(n + 36 + length / 2); }},
        {"cut in the detail", [&](QByteArray &b) { b.truncate(n + 36 + length + 50); }},
        {"cut in a frame", [&](QByteArray &b) { b.truncate(n + 36 + length + 108 + 30); }},
        {"last byte missing", [](QByteArray &b) { b.chop(1); }},
        {"huge thumbnail length", [](QByteArray &b) { SetInt32At(b, n + 32, 0x7FFFFFFF); }},
        {"negative thumbnail length", [](QByteArray &b) { SetInt32At(b, n + 32, -1); }},
        {"huge count", [](QByteArray &b) { SetInt32At(b, n + 16, 0x10000000); }},
        {"negative count", [](QByteArray &b) { SetInt32At(b, n + 20, -3); }},
        {"z beyond the placed objects", [&](QByteArray &b) { SetInt32At(b, lastZ, 7); }},
        {"z repeated", [&](QByteArray &b) { SetInt32At(b, lastZ, 1); }},
        {"random after the signature",
         [](QByteArray &b) {
             // A fixed seed gives the same bytes on every run. The signature is left intact, so
             // the failure must come from the body rather than from the signature check.
             QRandomGenerator random(7);
             for (qsizetype i = n; i < b.size(); ++i)
                 b[i] = char(random.bounded(256));
         }},
    };
    const QString path = folders.file(QStringLiteral("Layout/damaged.gpl"));
    for (const Case &c : cases) {
        QByteArray bytes = valid;
        c.damage(bytes);
        // The same damage is tried twice: in memory, where ParseDocument must throw rather than
        // return an empty result, and from a file.
        EXPECT_THROW(ParseDocument(DesignerKind::Address, bytes), EObjectStreamError) << c.name;
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        const TDocumentRead read = ReadDocumentFile(DesignerKind::Address, path);
        EXPECT_EQ(read.Status, TDocumentReadStatus::Failed) << c.name;
        // The message is compared exactly, including its two trailing spaces.
        EXPECT_EQ(read.Error, QStringLiteral("このファイルは有効な形式ではありません  ")) << c.name;
        EXPECT_FALSE(read.Document) << c.name;
    }
}

// A file is read only by the kind whose signature it carries; a missing file fails with a file
// message.
TEST_F(DocumentFileTest, OtherKindsAndMissingFilesAreNotRead)
{
    auto label = SampleDocument(DesignerKind::Label);
    const QString path = folders.file(QStringLiteral("Label/a.gpa"));
    ASSERT_TRUE(WriteFileBytes(path, Encoded(*label)));
    // A label file read as a card or address is WrongSignature, not Failed, and its thumbnail is
    // refused for the wrong kind too.
    EXPECT_EQ(ReadDocumentFile(DesignerKind::Card, path).Status, TDocumentReadStatus::WrongSignature);
    EXPECT_EQ(ReadDocumentFile(DesignerKind::Address, path).Status, TDocumentReadStatus::WrongSignature);
    EXPECT_TRUE(ReadThumbnailBytes(DesignerKind::Card, path).isEmpty());
    EXPECT_EQ(ReadDocumentFile(DesignerKind::Label, path).Status, TDocumentReadStatus::Read);

    // A missing file fails with a message that starts with the file prefix, and has no thumbnail.
    const TDocumentRead missing = ReadDocumentFile(DesignerKind::Label, path + QStringLiteral("x"));
    EXPECT_EQ(missing.Status, TDocumentReadStatus::Failed);
    EXPECT_TRUE(missing.Error.startsWith(QStringLiteral("ファイル "))) << missing.Error.toStdString();
    EXPECT_TRUE(ReadThumbnailBytes(DesignerKind::Label, path + QStringLiteral("x")).isEmpty());
}

// Each kind of name that is not a regular file must fail within 2 seconds. The message is the
// can't-open headline followed by a reason, and no thumbnail is returned.
TEST_F(DocumentFileTest, NamesThatAreNoRegularFileAreRefusedAtOnceWithTheReason)
{
    for (const NotRegularKind kind : NotRegularKinds) {
        const QString path = folders.file(QStringLiteral("Layout/年賀状%1.gpl").arg(int(kind)));
        ASSERT_TRUE(MakeNotRegular(path, kind)) << NotRegularName(kind);
        QElapsedTimer timer;
        timer.start();
        const TDocumentRead read = ReadDocumentFile(DesignerKind::Address, path);
        EXPECT_EQ(read.Status, TDocumentReadStatus::Failed) << NotRegularName(kind);
        // The headline is the text built with an empty reason, so a longer message proves that a
        // reason was appended.
        const QString headline = CannotOpenFileText(path, QString());
        EXPECT_TRUE(read.Error.startsWith(headline)) << read.Error.toStdString();
        EXPECT_GT(read.Error.size(), headline.size()) << "a reason follows";
        EXPECT_TRUE(ReadThumbnailBytes(DesignerKind::Address, path).isEmpty()) << NotRegularName(kind);
        EXPECT_LT(timer.elapsed(), 2000) << NotRegularName(kind);
    }
}

// Files over MaxDocumentFileBytes are refused by size before any reading, with a fixed "too large"
// message.
TEST_F(DocumentFileTest, ADocumentLargerThanItsInt32CountsAllowIsRefusedUnread)
{
    auto document = SampleDocument(DesignerKind::Label);
    const QByteArray valid = Encoded(*document);
    const QString path = folders.file(QStringLiteral("Label/padded.gpa"));
    ASSERT_TRUE(WriteFileBytes(path, valid));
    // What follows the objects is not read; up to the limit the document opens.
    ASSERT_TRUE(QFile::resize(path, valid.size() + 4096));
    EXPECT_EQ(ReadDocumentFile(DesignerKind::Label, path).Status, TDocumentReadStatus::Read);
    // One byte over the limit, and 2,200,000,000 bytes, which exceeds the int32 maximum of
    // 2,147,483,647. The qint64 operand keeps the multiplication from overflowing int.
    for (const qint64 size : {MaxDocumentFileBytes + 1, qint64(2200) * 1000 * 1000}) {
        // A hole: the file takes no more room on the disk than the document.
        ASSERT_TRUE(QFile::resize(path, size));
        QElapsedTimer timer;
        timer.start();
        // Timed because a size check should need no read of the content; 2 seconds is the bound
        // for both sizes.
        const TDocumentRead read = ReadDocumentFile(DesignerKind::Label, path);
        EXPECT_LT(timer.elapsed(), 2000) << size;
        EXPECT_EQ(read.Status, TDocumentReadStatus::Failed) << size;
        EXPECT_EQ(read.Error, CannotOpenFileText(path, QStringLiteral("ファイルが大きすぎます"))) << size;
        EXPECT_FALSE(read.Document) << size;
    }
}

// Runs 300 rounds of fuzzed bytes from a fixed seed. Each round must either end in an EAppError,
// come back empty, or apply without placing a null object; any other exception escapes and fails
// the test.
TEST_F(DocumentFileTest, FuzzedFilesAreRefusedOrReadWithoutHarm)
{
    auto document = SampleDocument(DesignerKind::Label, true);
    AddFreeObjects(*document, 1);
    const QByteArray valid = Encoded(*document);
    QRandomGenerator random(88);
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = FuzzedBytes(random, valid);
        try {
            std::optional<TParsedDocument> parsed = ParseDocument(DesignerKind::Label, bytes);
            if (!parsed)
                continue;
            TDesignDocument back(DesignerKind::Label);
            back.CreateFrames();
            ApplyParsedDocument(back, *parsed);
            // After applying, the drawing order must hold real objects only, whatever the fuzzed
            // indexes were.
            EXPECT_FALSE(back.ZOrder.contains(nullptr)) << round;
        } catch (const EAppError &) {
        }
    }
}

// The read as the designer runs it: parse, bind the paper, fit the barcode, apply.
TEST_F(DocumentFileTest, ADocumentIsReadOnItsCustomPaperOrWithoutIt)
{
    // A custom label paper is saved in the custom paper list, and the document refers to it
    // through CustomPaperIndex(id).
    TPaperFormat paper;
    paper.SetKind(PaperLabelSheet);
    paper.SetWidth(TenthMm(500));
    paper.SetHeight(TenthMm(900));
    TCustomPapers customs;
    TCustomPaper custom = NewCustomPaper(paper, 13, QStringLiteral("細長ラベル"));
    // This flag is expected back as WritingDirection true whenever the paper is found.
    custom.SetWritingFlag(1);
    const qint32 id = customs.Append(custom);
    ASSERT_TRUE(customs.Save());

    auto document = SampleDocument(DesignerKind::Label);
    AddFreeObjects(*document, 1);
    document->PaperIndex = CustomPaperIndex(id);
    const QString path = DocumentPath(DesignerKind::Label, QStringLiteral("細長"));
    ASSERT_TRUE(SaveDocumentFile(*document, path));

    // The second pass deletes the custom paper file. BindPaper must then report NotFound, yet the
    // document keeps its paper index and all its objects, with a paper width of 0.
    for (const bool paperKept : {true, false}) {
        if (!paperKept) {
            ASSERT_TRUE(QFile::remove(CustomPaperPath()));
        }
        TDesignDocument back(DesignerKind::Label);
        back.CreateFrames();
        TDocumentRead read = ReadDocumentFile(DesignerKind::Label, path);
        ASSERT_EQ(read.Status, TDocumentReadStatus::Read);
        // The order follows the designer's read: bind the paper, fit the barcode to it, then apply
        // the parsed objects.
        const TPaperBinding bound = BindPaper(back, read.Document->PaperIndex);
        UpdateBarcodeFit(back);
        ApplyParsedDocument(back, *read.Document);
        EXPECT_EQ(bound, paperKept ? TPaperBinding::Found : TPaperBinding::NotFound);
        EXPECT_EQ(back.PaperIndex, CustomPaperIndex(id));
        EXPECT_EQ(back.PaperPixelWidth, paperKept ? 189 : 0);
        EXPECT_EQ(back.WritingDirection, paperKept);
        EXPECT_EQ(Placed(back), Placed(*document));
        EXPECT_EQ(back.Words.size(), 1u);
    }
}

// With no paper size, no thumbnail is rendered. The stored length is 0, ReadThumbnailBytes is
// empty, and the document still reads.
TEST_F(DocumentFileTest, ADocumentWithoutAPaperSizeIsKeptWithoutAThumbnail)
{
    auto document = SampleDocument(DesignerKind::Label);
    document->PaperPixelWidth = 0;
    document->PaperPixelHeight = 0;
    const QString path = DocumentPath(DesignerKind::Label, QStringLiteral("用紙なし"));
    ASSERT_TRUE(SaveDocumentFile(*document, path));
    // Offset 18 + 32 is the thumbnail length field for the label kind's 18-byte signature.
    EXPECT_EQ(Int32At(ReadFileBytes(path), 18 + 32), 0);
    EXPECT_TRUE(ReadThumbnailBytes(DesignerKind::Label, path).isEmpty());
    EXPECT_EQ(ReadDocumentFile(DesignerKind::Label, path).Status, TDocumentReadStatus::Read);
}

// Saving to a path that already holds a file replaces it and leaves no other file in the folder. A
// save to a path other than FilePath leaves FilePath as it was.
TEST_F(DocumentFileTest, SavingOverAFileLeavesOnlyTheNewFile)
{
    auto document = SampleDocument(DesignerKind::Card);
    const QString path = DocumentPath(DesignerKind::Card, QStringLiteral("名刺"));
    ASSERT_TRUE(QDir().mkpath(CardFolder));
    ASSERT_TRUE(WriteFileBytes(path, QByteArray("old")));
    document->FilePath = QStringLiteral("/kept/path.gpc");
    ASSERT_TRUE(SaveDocumentFile(*document, path));
    EXPECT_EQ(document->FilePath, QStringLiteral("/kept/path.gpc"));
    // Exactly one file remains after the save: the new document under its own name.
    EXPECT_EQ(QDir(CardFolder).entryList(QDir::Files), QStringList({QStringLiteral("名刺.gpc")}));
    EXPECT_TRUE(ReadFileBytes(path).startsWith(char(~'Q')));
}

// On a full disk the save fails. The document stays modified with no path, and the existing file
// keeps its old bytes.
TEST_F(DocumentFileTest, AFullDiskKeepsTheOldFileAndTheChanges)
{
    FullFileSystem disk;
    // Skipped where no full file system can be set up.
    SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    ASSERT_TRUE(disk.place(QStringLiteral("old.gpl"), QByteArray("the old document")));
    ASSERT_TRUE(disk.fill());
    auto document = SampleDocument(DesignerKind::Address);
    AddFreeObjects(*document, 5);
    document->Modified = true;
    EXPECT_FALSE(SaveDocumentFile(*document, disk.folder() + QStringLiteral("old.gpl")));
    EXPECT_TRUE(document->Modified);
    EXPECT_TRUE(document->FilePath.isEmpty());
    EXPECT_EQ(ReadFileBytes(disk.folder() + QStringLiteral("old.gpl")), QByteArray("the old document"));
}

// The thumbnail is 135×200 RGB888. It must leave the objects' zoom ratio alone, show the paper's
// contents, and come out identical on every render.
TEST_F(DocumentFileTest, TheThumbnailShowsThePaperAtTwoHundredPixels)
{
    auto document = SampleDocument(DesignerKind::Address);
    // A zoom other than 1 shows that rendering the thumbnail does not change each object's ratio.
    document->ZoomRatio = 1.25;
    auto figure = SampleFigure(1);
    // The figure covers the top half of the paper. At 200 pixels high, (60,50) falls inside it and
    // (2,198) on plain paper near the bottom.
    figure->SetDesignRect({0, 0, SamplePaperWidth, SamplePaperHeight / 2});
    figure->SetGradient(false);
    figure->SetColor1(0x0000FF); // red in the stored colour order
    // Prepended to the drawing order so the figure is placed and drawn.
    document->ZOrder.prepend(figure.get());
    document->Figures.push_back(std::move(figure));
    const QImage thumbnail = RenderThumbnail(*document);
    EXPECT_EQ(thumbnail.size(), QSize(135, 200));
    EXPECT_EQ(thumbnail.format(), QImage::Format_RGB888);
    EXPECT_EQ(thumbnail.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(2, 198), QColor(Qt::white));
    for (TDrawRect *object : document->ZOrder)
        EXPECT_DOUBLE_EQ(object->ratio(), 1.25);

    // With no objects placed, a blue background image shows through at (100,190).
    document->BackgroundBitmap = QImage(100, 148, QImage::Format_RGB888);
    document->BackgroundBitmap.fill(QColor(0, 0, 255));
    document->ZOrder.clear();
    EXPECT_EQ(RenderThumbnail(*document).pixelColor(100, 190), QColor(0, 0, 255));
    // Rendering and encoding twice must give identical bytes, which the byte-for-byte round trips
    // rely on.
    EXPECT_EQ(EncodeJpeg(RenderThumbnail(*document)), EncodeJpeg(RenderThumbnail(*document)));
}

} // namespace
