// The QR-code object: the content it composes for each kind, the symbol against libqrencode's, which
// setter invalidates the picture, its size and centre, its record, the shared control, and printing
// at the printer's resolution.
#include "drawing/model/QRCodeRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/QRControl.h"
#include "platform/Cp932.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/SavedBytes.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

#include <qrencode.h>

namespace {

// What the control was last given.
QString ControlContent()
{
    // Reads whatever bytes the shared control last received and turns them back from CP932 into
    // Unicode, so a check must follow the BuildContent call it means to test.
    return Cp932::ToUnicode(SharedQRControl()->Content());
}

// libqrencode's modules for the content with four light modules around: true for dark.
std::vector<std::vector<bool>> Oracle(const QString &content)
{
    // The content is turned into CP932 first, so libqrencode sees the same bytes as the control's
    // content.
    const QByteArray bytes = Cp932::FromUnicode(content);
    // Version 0 lets libqrencode choose the smallest version that holds the data. Level M with the
    // kanji hint is what the object's picture has to match for the comparison below to pass.
    QRcode *code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1);
    std::vector<std::vector<bool>> modules;
    // When encoding fails (for example, too much data) the result is an empty vector, the same as
    // Modules gives for a null picture.
    if (!code)
        return modules;
    // Four light modules on every side add 8 to the width. Version 1 is 21 wide, so the result is
    // 29 × 29, the size the empty-content test expects.
    const int side = code->width + 8;
    modules.assign(std::size_t(side), std::vector<bool>(std::size_t(side), false));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            modules[std::size_t(y + 4)][std::size_t(x + 4)] = code->data[y * code->width + x] & 1;
    // The modules are copied out first because the QRcode must be freed before returning.
    QRcode_free(code);
    return modules;
}

// Reads an indexed picture one pixel per module, row-major as [y][x] like Oracle. Colour index 1
// counts as dark and anything else as light.
std::vector<std::vector<bool>> Modules(const QImage &picture)
{
    std::vector<std::vector<bool>> modules(std::size_t(picture.height()),
                                           std::vector<bool>(std::size_t(picture.width())));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            modules[std::size_t(y)][std::size_t(x)] = picture.pixelIndex(x, y) == 1;
    return modules;
}

// One content case. fill sets the fields on a fresh object, and content is the exact text the
// control should get; an empty content means BuildContent must return false.
struct ContentCase
{
    const char *name;
    std::function<void(TQRCodeRect &)> fill;
    const char16_t *content;
};

} // namespace

TEST(QRCodeRect, ComposesTheContentOfEachKind)
{
    // Covers each kind's field order, its line endings and which characters each kind escapes.
    const ContentCase cases[] = {
        {"text", [](TQRCodeRect &q) { q.SetText(QStringLiteral("a;b:c\r\n")); }, u"a;b:c\r\n"},
        {"mecard comma",
         [](TQRCodeRect &q) {
             // Only the name's comma is escaped here; the expected text ends the record with ";;".
             q.SetContentKind(qkMeCard);
             q.SetName(QStringLiteral("A,B"));
         },
         u"MECARD:N:A\\,B;;"},
        {"mecard all",
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMeCard);
             q.SetName(QStringLiteral("山田,太郎"));
             q.SetKana(QStringLiteral("ﾔﾏﾀﾞ"));
             q.SetTel(0, QStringLiteral("03;1"));
             q.SetTel(1, QStringLiteral("090"));
             // The name's comma is escaped but this mail address's comma stays as it is, so commas
             // are escaped per field. The empty first mail slot adds no EMAIL entry.
             q.SetMail(1, QStringLiteral("a@b,c"));
             q.SetMemo(QStringLiteral("x\\y:"));
             // Text is not part of a MECARD, so the expected content leaves it out.
             q.SetText(QStringLiteral("unused"));
         },
         u"MECARD:N:山田\\,太郎;SOUND:ﾔﾏﾀﾞ;TEL:03\\;1;TEL:090;EMAIL:a@b,c;NOTE:x\\\\y\\:;;"},
        {"memory second tel",
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMemory);
             // Only slot 1 is set, yet the label is TEL1. Memory labels count the filled phones,
             // not the slot index, and the memo line comes first even when it is empty.
             q.SetTel(1, QStringLiteral("0312345678"));
         },
         u"MEMORY:\r\nTEL1:0312345678\r\n"},
        {"memory all",
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMemory);
             // The memory format escapes nothing: the ";" after the name stays bare.
             q.SetName(QStringLiteral("山田;"));
             q.SetKana(QStringLiteral("ﾔﾏﾀﾞ"));
             q.SetTel(0, QStringLiteral("03"));
             q.SetTel(1, QStringLiteral("090"));
             q.SetMail(1, QStringLiteral("b@c"));
             q.SetMemo(QStringLiteral("memo"));
         },
         u"MEMORY:memo\r\nNAME1:山田;\r\nNAME2:ﾔﾏﾀﾞ\r\nTEL1:03\r\nTEL2:090\r\nMAIL1:b@c\r\n"},
        {"memory memo alone",
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMemory);
             // A memo with no other field gives no content, so BuildContent returns false and the
             // control is left with empty content.
             q.SetMemo(QStringLiteral("memo"));
         },
         u""},
        {"matmsg",
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMatMsg);
             q.SetMailTo(QStringLiteral("a@b"));
             q.SetSubject(QStringLiteral("s;1"));
             q.SetBody(QStringLiteral("b,2"));
         },
         u"MATMSG:TO:a@b;SUB:s\\;1;BODY:b,2;;"},
        {"mailto body before subject",
         [](TQRCodeRect &q) {
             // The expected text puts BODY before SUBJECT, whatever order the setters ran in.
             q.SetContentKind(qkMailTo);
             q.SetMailTo(QStringLiteral("a@b"));
             q.SetSubject(QStringLiteral("s"));
             q.SetBody(QStringLiteral("b"));
         },
         u"MAILTO:a@b\r\nBODY:b\r\nSUBJECT:s\r\n"},
        {"mailto without address",
         [](TQRCodeRect &q) {
             // Without an address, a mailto gives no content even though the subject and body are
             // set.
             q.SetContentKind(qkMailTo);
             q.SetSubject(QStringLiteral("s"));
             q.SetBody(QStringLiteral("b"));
         },
         u""},
        {"unknown kind",
         [](TQRCodeRect &q) {
             // A kind outside the known ones gives empty content even with text set.
             q.SetContentKind(9);
             q.SetText(QStringLiteral("t"));
         },
         u""},
    };
    for (const ContentCase &c : cases) {
        TQRCodeRect qr;
        c.fill(qr);
        const QString expected = QString::fromUtf16(c.content);
        // The return value must agree with emptiness: true exactly when the composed content is
        // non-empty.
        EXPECT_EQ(qr.BuildContent(96), !expected.isEmpty()) << c.name;
        // The control is checked even after a false return, which shows that a failed build leaves
        // the control with empty content.
        EXPECT_EQ(ControlContent(), expected) << c.name;
    }
}

// Backslash, colon and semicolon are always escaped; a comma only when the flag is set. The kanji
// case shows that escaping looks at characters and not at their CP932 bytes.
TEST(QRCodeRect, MeCardEscapeWorksOnWholeCharacters)
{
    const struct
    {
        const char16_t *text;
        bool comma;
        const char16_t *escaped;
    } cases[] = {
        {u"a\\b", false, u"a\\\\b"},
        {u"a:b;c", false, u"a\\:b\\;c"},
        {u"a,b", false, u"a,b"},
        {u"a,b", true, u"a\\,b"},
        {u"\\;", true, u"\\\\\\;"},
        {u"ソ表能", true, u"ソ表能"}, // 0x5C trail bytes
        {u"", true, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeCardEscape(QString::fromUtf16(c.text), c.comma), QString::fromUtf16(c.escaped))
            << QString::fromUtf16(c.text).toStdString();
}

// The texts are alphanumeric, kanji, a full MECARD and 300 digits, so the comparison covers
// several symbol versions.
TEST(QRCodeRect, SymbolIsLibqrencodesAndTurnsWhenUpsideDown)
{
    const QString texts[] = {QStringLiteral("HELLO 123"), QStringLiteral("東京都千代田区霞が関1-3-2"),
                             QStringLiteral("MECARD:N:山田;TEL:0312345678;;"), QString(300, u'7')};
    for (const QString &text : texts) {
        TQRCodeRect qr;
        qr.SetText(text);
        // Colours are 0x00BBGGRR, so 0x0000FF is red and 0x00FFFF00 (blue plus green) is cyan.
        qr.SetForeColor(0x0000FF);   // red
        qr.SetBackColor(0x00FFFF00); // cyan
        // Update builds the picture that picture() returns.
        qr.Update(false);
        const QImage picture = qr.picture();
        ASSERT_FALSE(picture.isNull());
        // The picture has one pixel per module, including the four-module quiet zone Oracle adds.
        EXPECT_EQ(Modules(picture), Oracle(text)) << text.toStdString();
        // Colour table entry 0 holds the back colour and entry 1 the fore colour.
        EXPECT_EQ(picture.color(0), qRgb(0, 255, 255));
        EXPECT_EQ(picture.color(1), qRgb(255, 0, 0));
        qr.SetUpsideDown(true);
        qr.Update(false);
        // Upside down is a 180° turn (mirrored on both axes), and the colour table stays the same.
        EXPECT_EQ(Modules(qr.picture()), Modules(picture.mirrored(true, true))) << text.toStdString();
        EXPECT_EQ(qr.picture().color(1), qRgb(255, 0, 0));
    }
}

// Content that composes to nothing still gives a light symbol, but content that cannot be encoded
// gives no picture.
TEST(QRCodeRect, EmptyContentIsALightSymbolAndTooLongNone)
{
    TQRCodeRect empty;
    empty.SetContentKind(qkMailTo);
    empty.SetBody(QStringLiteral("b"));
    // Green, given in 0x00BBGGRR order.
    empty.SetBackColor(0x0000FF00);
    empty.Update(false);
    // 29 × 29 is the version-1 size with its quiet zone, so empty content gets the smallest
    // symbol.
    ASSERT_EQ(empty.picture().size(), QSize(29, 29));
    EXPECT_EQ(Modules(empty.picture()), std::vector<std::vector<bool>>(29, std::vector<bool>(29, false)));
    EXPECT_EQ(empty.picture().color(0), qRgb(0, 255, 0));
    // 87 = 29 modules × the default cell size of 3.
    EXPECT_EQ(empty.GetDesignRect(), (DesignRectangle{0, 0, 87, 87}));
    // The image starts black, so a green corner shows that the whole 87 × 87 area was painted with
    // the back colour.
    QImage shown(87, 87, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    empty.Draw(painter, 0, 0);
    painter.end();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(86, 86), qRgb(0, 255, 0));

    TQRCodeRect tooLong;
    // 8000 digits is more than a QR symbol's numeric capacity of 7089 digits, so encoding fails.
    tooLong.SetText(QString(8000, u'9'));
    tooLong.Update(false);
    EXPECT_TRUE(tooLong.picture().isNull());
    // The rectangle keeps the 87 × 87 size and ImageValid is set even though no picture came out.
    EXPECT_EQ(tooLong.GetDesignRect(), (DesignRectangle{0, 0, 87, 87}));
    EXPECT_TRUE(tooLong.ImageValid);
}

// A setter invalidates the picture only when its field feeds the current kind. The columns show
// text counting only for kind 0, the contact fields for kinds 1 and 2, and the mail fields for
// kinds 3 and 4.
TEST(QRCodeRect, SettersInvalidateOnlyWhatTheKindShows)
{
    const struct
    {
        const char *name;
        std::function<void(TQRCodeRect &)> set;
        // One flag per content kind 0–4, indexed by the kind set before the setter runs.
        bool invalid[5]; // for content kinds 0-4
    } cases[] = {
        {"kind", [](TQRCodeRect &q) { q.SetContentKind(7); }, {1, 1, 1, 1, 1}},
        {"cell", [](TQRCodeRect &q) { q.SetCellSize(4); }, {1, 1, 1, 1, 1}},
        {"fore", [](TQRCodeRect &q) { q.SetForeColor(0xFF); }, {1, 1, 1, 1, 1}},
        {"back", [](TQRCodeRect &q) { q.SetBackColor(0xFF); }, {1, 1, 1, 1, 1}},
        {"upside", [](TQRCodeRect &q) { q.SetUpsideDown(true); }, {1, 1, 1, 1, 1}},
        {"text", [](TQRCodeRect &q) { q.SetText(QStringLiteral("x")); }, {1, 0, 0, 0, 0}},
        {"name", [](TQRCodeRect &q) { q.SetName(QStringLiteral("x")); }, {0, 1, 1, 0, 0}},
        {"kana", [](TQRCodeRect &q) { q.SetKana(QStringLiteral("x")); }, {0, 1, 1, 0, 0}},
        {"tel", [](TQRCodeRect &q) { q.SetTel(1, QStringLiteral("x")); }, {0, 1, 1, 0, 0}},
        {"mail", [](TQRCodeRect &q) { q.SetMail(0, QStringLiteral("x")); }, {0, 1, 1, 0, 0}},
        {"memo", [](TQRCodeRect &q) { q.SetMemo(QStringLiteral("x")); }, {0, 1, 1, 0, 0}},
        {"mailto", [](TQRCodeRect &q) { q.SetMailTo(QStringLiteral("x")); }, {0, 0, 0, 1, 1}},
        {"subject", [](TQRCodeRect &q) { q.SetSubject(QStringLiteral("x")); }, {0, 0, 0, 1, 1}},
        {"body", [](TQRCodeRect &q) { q.SetBody(QStringLiteral("x")); }, {0, 0, 0, 1, 1}},
        {"tel out of range", [](TQRCodeRect &q) { q.SetTel(2, QStringLiteral("x")); }, {0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases)
        for (quint8 kind = 0; kind < 5; ++kind) {
            TQRCodeRect qr;
            // Each kind starts from a freshly built picture, so ImageValid is true before the
            // setter runs.
            qr.SetContentKind(kind);
            qr.Update(false);
            ASSERT_TRUE(qr.ImageValid);
            c.set(qr);
            // The "tel out of range" case expects no invalidation for any kind, so SetTel ignores
            // slot 2.
            EXPECT_EQ(qr.ImageValid, !c.invalid[kind]) << c.name << " kind " << int(kind);
            // The same value again changes nothing.
            qr.Update(false);
            // Setting the same value a second time keeps ImageValid true, so the setters compare
            // before they invalidate.
            c.set(qr);
            EXPECT_TRUE(qr.ImageValid) << c.name << " kind " << int(kind);
        }
    TQRCodeRect qr;
    qr.SetTel(1, QStringLiteral("t"));
    qr.SetMail(0, QStringLiteral("m"));
    EXPECT_EQ(qr.GetTel(1), QStringLiteral("t"));
    EXPECT_EQ(qr.GetMail(0), QStringLiteral("m"));
    // An out-of-range slot reads back as an empty QString.
    EXPECT_EQ(qr.GetTel(5), QString());
}

TEST(QRCodeRect, NewSymbolSizesAtTheTopLeftAndLaterOnesKeepTheCentre)
{
    TQRCodeRect qr;
    // An empty rectangle at (100, 200): the first symbol grows from this top-left to 29 × 3 = 87.
    qr.SetDesignRect({100, 200, 100, 200});
    qr.SetText(QStringLiteral("HELLO"));
    qr.Update(false);
    EXPECT_EQ(qr.GetDesignRect(), (DesignRectangle{100, 200, 187, 287})); // 29 modules of 3
    qr.SetCellSize(5);
    qr.Update(false);
    // The old centre (143.5, 243.5) is kept for the new 145 size: 143.5 − 72.5 = 71 and 71 + 145 =
    // 216.
    EXPECT_EQ(qr.GetDesignRect(), (DesignRectangle{71, 171, 216, 316}));
    qr.SetCellSize(40); // stored raw, drawn as 5
    qr.Update(false);
    // The rectangle does not change, so the oversized value is drawn at the same size as 5.
    EXPECT_EQ(qr.GetDesignRect(), (DesignRectangle{71, 171, 216, 316}));
    EXPECT_EQ(qr.CellSize, 40);
    // Only the top-left of a given rectangle counts; a view of another size only moves it.
    qr.SetDesignRect({0, 0, 1000, 1000});
    // The requested 1000 × 1000 size is ignored; the size is still 29 × 5 = 145.
    EXPECT_EQ(qr.GetDesignRect(), (DesignRectangle{0, 0, 145, 145}));
    qr.SetRatio(0.5);
    qr.SetViewRect({10, 20, 11, 21});
    // At ratio 0.5 the view's top-left (10, 20) maps to design (20, 40), and the size stays 145.
    EXPECT_EQ(qr.GetDesignRect(), (DesignRectangle{20, 40, 165, 185}));
    // A point on the symbol gives the default cursor.
    EXPECT_EQ(qr.GetCursor(30, 50), crDefault);
}

// The shared control lives only while at least one QR object exists.
TEST(QRCodeRect, LastObjectFreesTheSharedControl)
{
    // This needs every QR object from earlier tests to be destroyed already. The tests here only
    // make locals and unique_ptrs, so they leave none behind.
    ASSERT_EQ(QRObjectCount(), 0);
    EXPECT_EQ(SharedQRControl(), nullptr);
    auto first = std::make_unique<TQRCodeRect>();
    QRControl *control = SharedQRControl();
    ASSERT_NE(control, nullptr);
    {
        TQRCodeRect second;
        EXPECT_EQ(SharedQRControl(), control);
        EXPECT_EQ(QRObjectCount(), 2);
    }
    // Destroying one of two objects keeps the control, because the first object still holds it.
    EXPECT_EQ(SharedQRControl(), control);
    first.reset();
    EXPECT_EQ(QRObjectCount(), 0);
    // The last object's destruction frees the control, and the count returns to 0.
    EXPECT_EQ(SharedQRControl(), nullptr);
    TQRCodeRect again;
    // A new object creates the control again.
    EXPECT_NE(SharedQRControl(), nullptr);
}

TEST(QRCodeRect, RecordReadsUpsideDownAfterVersion300)
{
    TQRCodeRect qr;
    qr.SetDesignRect({10, 20, 30, 40});
    qr.SetContentKind(qkMeCard);
    qr.SetCellSize(4);
    qr.SetForeColor(0x123456);
    qr.SetBackColor(0x654321);
    qr.SetText(QStringLiteral("t"));
    qr.SetName(QStringLiteral("山田"));
    qr.SetKana(QStringLiteral("ﾔﾏﾀﾞ"));
    qr.SetTel(0, QStringLiteral("t0"));
    qr.SetTel(1, QStringLiteral("t1"));
    qr.SetMail(0, QStringLiteral("m0"));
    qr.SetMail(1, QStringLiteral("m1"));
    qr.SetMemo(QStringLiteral("memo"));
    qr.SetMailTo(QStringLiteral("to"));
    qr.SetSubject(QStringLiteral("sub"));
    qr.SetBody(QStringLiteral("body"));
    qr.SetUpsideDown(true);
    const QByteArray saved = SavedBytes(qr);
    // Base record 17 bytes (the size is the symbol's: none yet), three int32, the kind, eleven texts,
    // UpsideDown.
    EXPECT_EQ(saved.left(30).toHex(), QByteArray("0a000000140000000a000000140000000104000000563412002143650001"));
    EXPECT_EQ(saved.right(1), QByteArray::fromHex("01"));
    // A text is an int32 length followed by its bytes with every bit flipped: "t" is 0x74, stored
    // as 0x8B.
    EXPECT_EQ(saved.mid(30, 5), QByteArray::fromHex("010000008b")); // "t" inverted

    // Version 300 records have no UpsideDown byte; any later version reads one.
    for (const qint32 version : {300, 301, 501}) {
        std::unique_ptr<TDrawRect> object = CreateFreeObject(quint8(TDrawKind::QRCode));
        ASSERT_NE(object, nullptr);
        auto &read = dynamic_cast<TQRCodeRect &>(*object);
        read.Update(false);
        // The final UpsideDown byte is dropped for version 300, so the reader has exactly what
        // that version expects.
        const QByteArray bytes = version > 300 ? saved : saved.chopped(1);
        ObjectReader reader(bytes, version);
        read.LoadFromStream(reader);
        // atEnd shows that each version reads exactly its own bytes, with nothing left over.
        EXPECT_TRUE(reader.atEnd()) << version;
        // Loading invalidates the picture built just before it.
        EXPECT_FALSE(read.ImageValid) << version;
        EXPECT_EQ(read.UpsideDown, version > 300) << version;
        EXPECT_EQ(read.CellSize, 4);
        EXPECT_EQ(read.ContentKind, qkMeCard);
        EXPECT_EQ(read.GetTel(1), QStringLiteral("t1"));
        EXPECT_EQ(read.GetMail(0), QStringLiteral("m0"));
        EXPECT_EQ(read.Body, QStringLiteral("body"));
        EXPECT_EQ(read.Name, QStringLiteral("山田"));
        if (version > 300) {
            // Writing again gives the same bytes only for versions that carried the flag.
            EXPECT_EQ(SavedBytes(read), saved);
        }
    }

    // A fixed seed makes the fuzzed records the same on every run.
    QRandomGenerator random(13);
    for (qsizetype length = 0; length < saved.size(); ++length) {
        TQRCodeRect target;
        ObjectReader reader(saved.left(length), 501);
        // Every cut of the record, from 0 bytes up, must throw.
        EXPECT_THROW(target.LoadFromStream(reader), EObjectStreamError) << length;
        // CellSize stays at its default 3 even for cuts past the cell-size bytes, so a failed load
        // leaves the object unchanged.
        EXPECT_EQ(target.CellSize, 3) << length;
    }
    // Each fuzzed record must either throw EObjectStreamError or load into an object that can
    // draw.
    for (int i = 0; i < 300; ++i) {
        TQRCodeRect target;
        ObjectReader reader(FuzzedBytes(random, saved), 501);
        try {
            target.LoadFromStream(reader);
            target.SetRatio(0.5);
            QImage image(100, 100, QImage::Format_RGB32);
            QPainter painter(&image);
            target.Draw(painter, 0, 0); // whatever was read draws without a fault
        } catch (const EObjectStreamError &) {
        }
    }
}

TEST(QRCodeRect, AssignCopiesTheContentButNotTheTurn)
{
    TQRCodeRect source;
    source.SetDesignRect({5, 6, 0, 0});
    source.SetContentKind(qkMatMsg);
    source.SetMailTo(QStringLiteral("a@b"));
    source.SetTel(1, QStringLiteral("t"));
    source.SetCellSize(2);
    source.SetUpsideDown(true);
    source.Update(false);
    TQRCodeRect copy;
    copy.WorkFolder = QStringLiteral("/w/");
    copy.Update(false);
    // Assign copies the content fields, cell size and kind. It does not copy UpsideDown or the
    // target's own WorkFolder, and it drops the target's built picture.
    copy.Assign(source);
    EXPECT_FALSE(copy.ImageValid);
    EXPECT_TRUE(copy.picture().isNull());
    EXPECT_EQ(copy.MailTo, QStringLiteral("a@b"));
    EXPECT_EQ(copy.GetTel(1), QStringLiteral("t"));
    EXPECT_EQ(copy.CellSize, 2);
    EXPECT_EQ(copy.ContentKind, qkMatMsg);
    EXPECT_FALSE(copy.UpsideDown);
    EXPECT_EQ(copy.WorkFolder, QStringLiteral("/w/"));
}

TEST(QRCodeRect, PrintsAtThePrintersResolutionWithoutChangingItsSize)
{
    TestFolders folders;
    PrinterScope printer({true, 600, 600, 0, 0});
    TQRCodeRect qr;
    qr.WorkFolder = folders.settingsFolder();
    // Design units are 1/96 inch: 96 maps to 600 printer pixels at 600 dpi.
    qr.SetDesignRect({96, 96, 0, 0});
    qr.SetText(QStringLiteral("HELLO"));
    qr.Update(false);
    const DesignRectangle design = qr.GetDesignRect();
    EXPECT_EQ(design, (DesignRectangle{96, 96, 183, 183}));
    qr.SetPrintOffset({0, 0}, true);
    // SetPrintOffset with true switches the object and the shared control to the printer's
    // resolution.
    EXPECT_TRUE(qr.PrintResolution);
    EXPECT_EQ(SharedQRControl()->CellUnit(), 600);
    // 3/96 inch × 600 = 18.75 pixels, rounded to 19.
    EXPECT_EQ(SharedQRControl()->CellPitch(), 19); // 3 / 96 inch at 600 dpi, rounded
    EXPECT_EQ(qr.GetDesignRect(), design);
    // 183 × 600 / 96 = 1143.75, rounded to 1144. The design rectangle itself does not change.
    EXPECT_EQ(qr.printRect(), (DeviceRectangle{600, 600, 1144, 1144}));

    // 29 modules of 3 / 96 inch at 600 dpi: 543.75 printer pixels from (600, 600).
    QImage page(1300, 1300, QImage::Format_RGB32);
    page.fill(Qt::gray);
    QPainter painter(&page);
    qr.Print(painter, 0, 0);
    painter.end();
    // Nothing is painted left of the print rectangle.
    EXPECT_EQ(page.pixel(599, 700), QColor(Qt::gray).rgb());
    EXPECT_EQ(page.pixel(600, 700), qRgb(255, 255, 255));     // the quiet zone
    // The first dark finder module is module 4, at 4 × 18.75 = 75 pixels from the left.
    EXPECT_EQ(page.pixel(600 + 75, 600 + 75), qRgb(0, 0, 0)); // the finder's corner: module 4
    EXPECT_EQ(page.pixel(1142, 1142), qRgb(255, 255, 255));
    // Beyond 1143.75 the page stays gray, so the symbol keeps the fractional pitch and not 29 ×
    // 19.
    EXPECT_EQ(page.pixel(1145, 1142), QColor(Qt::gray).rgb());

    // Going back to the screen resets the control's unit to 96 and leaves the design rectangle as
    // it was.
    qr.RestoreScreenResolution();
    EXPECT_FALSE(qr.PrintResolution);
    EXPECT_EQ(SharedQRControl()->CellUnit(), 96);
    EXPECT_EQ(qr.GetDesignRect(), design);
    // Printing leaves no files in the work folder.
    EXPECT_EQ(QDir(folders.settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}
