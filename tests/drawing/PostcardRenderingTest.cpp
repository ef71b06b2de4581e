// A postcard's recipient and sender blocks drawn through their render caches, on the screen at 96 dpi
// and printed into a 600-dpi PDF file, against the outputs of their layouts drawn plainly.
#include "drawing/model/AddressRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "platform/FontSubstitutes.h"
#include "support/ImagePixels.h"
#include "support/PdfRaster.h"
#include "tests/drawing/PlainReference.h"
#include "tests/drawing/PrinterScope.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A postal code in its boxes, a three-line vertical address with digits, a company line broken at its
// middle space and a horizontal sender address.
std::vector<std::unique_ptr<TMetaRect>> PostcardObjects()
{
    std::vector<std::unique_ptr<TMetaRect>> objects;
    auto code = std::make_unique<TPosRect>();
    code->SetText(QStringLiteral("1066032"));
    code->SetDesignRect({10, 10, 190, 40});
    objects.push_back(std::move(code));

    auto address = std::make_unique<TAddressRect>();
    address->SetHorizontal(false);
    address->SetLine(0, QStringLiteral("東京都港区芝公園４丁目２番８号"));
    address->SetLine(1, QStringLiteral("ＡＢＣビル１２３４５号室"));
    address->SetLine(2, QStringLiteral("３階"));
    address->SetDesignRect({100, 50, 190, 375});
    objects.push_back(std::move(address));

    auto company = std::make_unique<TCorpRect>();
    company->SetHorizontal(false);
    company->SetCompanyBreak(true);
    company->SetText(QStringLiteral("株式会社　山田商事　東京本社　営業部"));
    company->SetHonorific(QStringLiteral("御中"));
    company->SetDesignRect({10, 50, 95, 375});
    objects.push_back(std::move(company));

    auto sender = std::make_unique<TAddressRect>();
    sender->SetIsSender(true);
    sender->SetLine(0, QStringLiteral("大阪府大阪市北区梅田１－２－３"));
    sender->SetLine(1, QStringLiteral("梅田ビル５階"));
    sender->SetDesignRect({10, 380, 190, 430});
    objects.push_back(std::move(sender));

    for (const auto &object : objects) {
        object->SetFont(TFont());
        object->ResetFontSize();
    }
    return objects;
}

TEST(PostcardRendering, OnTheScreenTheBlocksShowWhatTheirLayoutsPlace)
{
    InstallFontSubstitutes(); // as the program does at start-up
    PrinterScope printer;
    const auto objects = PostcardObjects();
    QImage ours(200, 440, QImage::Format_RGB32);
    ours.fill(Qt::white);
    QImage reference = ours;
    QPainter oursPainter(&ours);
    QPainter referencePainter(&reference);
    int texts = 0;
    for (const auto &object : objects) {
        object->Draw(oursPainter, 0, 0);
        texts += DrawObjectPlainly(*object, referencePainter, object->GetViewRect().toQRect().topLeft());
    }
    oursPainter.end();
    referencePainter.end();
    EXPECT_GE(texts, 8);
    EXPECT_TRUE(PicturesAlike(ours, reference, QStringLiteral("Postcard-96dpi")));
}

TEST(PostcardRendering, PrintedAt600DpiTheBlocksShowWhatTheirLayoutsPlace)
{
    InstallFontSubstitutes();
    PrinterScope printer(PrinterMetrics{true, 600, 600, 0, 0});
    const auto objects = PostcardObjects();
    for (const auto &object : objects) {
        object->SetPrintOffset(QPoint(0, 0), true);
        object->Update(false);
    }
    const QSize size(1250, 2750); // 200 × 440 at 600 dpi
    const QImage ours = RasterThroughPdf(size, 600, [&](QPainter &painter) {
        for (const auto &object : objects)
            object->Print(painter, 0, 0);
    });
    ASSERT_FALSE(ours.isNull());
    QImage reference(size, QImage::Format_RGB32);
    reference.fill(Qt::white);
    QPainter painter(&reference);
    painter.setRenderHint(QPainter::TextAntialiasing, false); // as the PDF is rasterised
    for (const auto &object : objects)
        DrawObjectPlainly(*object, painter, object->printRect().toQRect().topLeft());
    painter.end();
    EXPECT_TRUE(PicturesAlike(ours, reference, QStringLiteral("Postcard-600dpi")));
}

TEST(PostcardRendering, PrintedVerticalNamesRunFromOneEndOfTheirColumnToTheOther)
{
    // The name frames of the vertical postcard; a spread name fills its column from the margin to
    // the far end, every character inside the frame.
    InstallFontSubstitutes();
    PrinterScope printer(PrinterMetrics{true, 600, 600, 0, 0});
    struct Case
    {
        const char *name;
        DesignRectangle frame;
        bool sender;
        quint8 kind;
        QString text;
        QString honorific;
    };
    const Case cases[] = {
        {"restaurant as sender", {57, 235, 96, 486}, true, 2, QStringLiteral("吉祥亭"), {}},
        {"person with honorific", {159, 78, 234, 503}, false, 1, QStringLiteral("年賀 太郎"), QStringLiteral("様")},
    };
    for (const Case &c : cases) {
        TNameRect name;
        name.SetIsSender(c.sender);
        name.SetHorizontal(false);
        name.SetCustomerKind(c.kind);
        name.SetName(c.text);
        name.SetHonorific(c.honorific);
        name.SetDesignRect(c.frame);
        name.SetFont(TFont());
        name.ResetFontSize();
        name.SetPrintOffset(QPoint(0, 0), true);
        name.Update(false);
        const QRect frame = name.printRect().toQRect();
        const QImage page = RasterThroughPdf(QSize(frame.right() + 40, frame.bottom() + 40), 600,
                                             [&](QPainter &painter) { name.Print(painter, 0, 0); });
        ASSERT_FALSE(page.isNull()) << c.name;
        const QRect ink = DarkBox(page);
        ASSERT_FALSE(ink.isNull()) << c.name;
        EXPECT_TRUE(frame.contains(ink)) << c.name;
        // The margin and a glyph's bearing stay well within a third of a character.
        const int slack = ink.width() / 3;
        EXPECT_LE(ink.top() - frame.top(), slack) << c.name;
        EXPECT_LE(frame.bottom() - ink.bottom(), slack) << c.name;
    }
}

} // namespace
