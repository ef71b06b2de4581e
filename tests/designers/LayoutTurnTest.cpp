/*
 * Builds a 378 × 559 postcard holding one object of each turnable kind, turns it by 180 degrees
 * with TurnDocument180, and checks that each placement is mirrored through the paper and each
 * content is turned. A second test turns the card twice and expects every rectangle and flag back.
 * The fixture keeps ZOrder in creation order, so Rects lists the same objects in the same order
 * before and after. The two frame pointers point into objects the document owns.
 */
#include "designers/core/LayoutTurn.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/PosRect.h"

#include <gtest/gtest.h>

namespace {

// Every kind of turned content on a postcard: a postal-code frame, the barcode, an illustration of
// two pixels, a QR code, a text, and figures: a line with one diagonal, a line with both, a sector
// and a rectangle with a gradient.
struct TurnedPostcard
{
    TurnedPostcard()
    {
        document.CreateFrames();
        document.PaperPixelWidth = 378;
        document.PaperPixelHeight = 559;
        postCode = document.frames().Find(false, {TFrameRole::PostCode});
        barcode = document.frames().FindAs<TBarcodeRect>(false, {TFrameRole::Barcode});
        postCode->SetDesignRect({10, 20, 51, 80});
        barcode->SetDesignRect({100, 400, 300, 420});
        // ZOrder starts with the two frames found above, and Add appends every later object, so
        // ZOrder ends up in creation order.
        document.ZOrder = {postCode, barcode};

        auto illust = std::make_unique<TIllustRect>();
        TLoadedImage graphic;
        graphic.kind = 1;
        // Two pixels, red then blue: a 180-degree turn swaps them, and the tests read this at
        // pixel (0, 0).
        graphic.image = QImage(2, 1, QImage::Format_RGB888);
        graphic.image.setPixelColor(0, 0, Qt::red);
        graphic.image.setPixelColor(1, 0, Qt::blue);
        illust->SetGraphic(&graphic);
        illust->SetDesignRect({-30, 500, 20, 600});
        Add(document.Illusts, std::move(illust));

        auto qrCode = std::make_unique<TQRCodeRect>();
        qrCode->SetText(QStringLiteral("QVDiner"));
        qrCode->SetDesignRect({200, 30, 260, 90});
        qrCode->Update(true); // the picture gives the code its size
        Add(document.QRCodes, std::move(qrCode));
        auto text = std::make_unique<TWordRect>();
        text->SetDesignRect({0, 0, 378, 559});
        Add(document.Words, std::move(text));

        const struct
        {
            quint8 kind, lines, sector;
            bool gradient;
            qint32 angle;
        } figures[] = {
            {fkLine, ldHorizontal | ldDiagonalDown, 0, false, 0},
            {fkLine, ldDiagonalDown | ldDiagonalUp, 0, false, 0},
            {fkSector, ldHorizontal, 1, false, 0},
            {fkRectangle, ldHorizontal, 0, true, 90},
        };
        // Figures sit 60 apart, all at y 100..130: the first spans x 50..90, the second 110..150,
        // and so on.
        int offset = 0;
        for (const auto &f : figures) {
            auto figure = std::make_unique<TFigureRect>();
            figure->SetKind(f.kind);
            figure->SetLineDirections(f.lines);
            figure->SetSectorDirection(f.sector);
            figure->SetFill(true);
            figure->SetGradient(f.gradient);
            figure->SetGradientAngle(f.angle);
            figure->SetDesignRect({50 + offset, 100, 90 + offset, 130});
            offset += 60;
            Add(document.Figures, std::move(figure));
        }
    }

    template <class T>
    void Add(std::vector<std::unique_ptr<T>> &list, std::unique_ptr<T> object)
    {
        // The raw pointer is taken before the move hands ownership to the list, and ZOrder keeps
        // only this non-owning pointer.
        document.ZOrder.append(object.get());
        list.push_back(std::move(object));
    }

    // Rects follows ZOrder, so two lists taken from the same card compare object by object.
    QList<DesignRectangle> Rects() const
    {
        QList<DesignRectangle> rects;
        for (const TDrawRect *object : document.ZOrder)
            rects.append(object->GetDesignRect());
        return rects;
    }

    TDesignDocument document{DesignerKind::Address};
    TDrawRect *postCode = nullptr;
    TBarcodeRect *barcode = nullptr;
};

TEST(LayoutTurn, OneTurnMirrorsPlacesAndTurnsContents)
{
    TurnedPostcard card;
    TurnDocument180(card.document);
    TDesignDocument &d = card.document;

    // Mirrored through the paper: left 378 − 51 = 327, right 378 − 10 = 368, top 559 − 80 = 479,
    // bottom 559 − 20 = 539. The barcode below is mirrored with its own size instead: 378 − 100 −
    // 258 = 20 and 559 − 400 − 11 = 148.
    EXPECT_EQ(card.postCode->GetDesignRect(), (DesignRectangle{327, 479, 368, 539}));
    // The barcode keeps its own size, 258 × 11 from (100, 400).
    EXPECT_EQ(card.barcode->GetDesignRect(), (DesignRectangle{20, 148, 278, 159}));
    // The illustration starts partly off the paper and stays so: 378 − 20 = 358, 378 + 30 = 408,
    // 559 − 600 = −41, 559 − 500 = 59.
    EXPECT_EQ(d.Illusts[0]->GetDesignRect(), (DesignRectangle{358, -41, 408, 59}));
    // A text covering the whole paper maps onto itself.
    EXPECT_EQ(d.Words[0]->GetDesignRect(), (DesignRectangle{0, 0, 378, 559}));

    EXPECT_TRUE(static_cast<TMetaRect *>(card.postCode)->upsideDown());
    EXPECT_TRUE(d.Words[0]->upsideDown());
    EXPECT_TRUE(card.barcode->turned());
    EXPECT_TRUE(d.QRCodes[0]->upsideDown());
    EXPECT_EQ(d.Illusts[0]->GetBitmap().pixelColor(0, 0), QColor(Qt::blue));
    // A turned line trades its downward diagonal for the upward one, and with both diagonals the
    // pair is unchanged.
    EXPECT_EQ(d.Figures[0]->lineDirections(), ldHorizontal | ldDiagonalUp);
    EXPECT_EQ(d.Figures[1]->lineDirections(), ldDiagonalDown | ldDiagonalUp);
    // The sector direction goes from 1 to 2, and the gradient angle goes from 90 to 270, 180 more.
    EXPECT_EQ(d.Figures[2]->sectorDirection(), 2);
    EXPECT_EQ(d.Figures[3]->gradientAngle(), 270);
    EXPECT_EQ(d.Figures[0]->gradientAngle(), 0) << "no gradient, no turn of its angle";
}

TEST(LayoutTurn, TwoTurnsRestoreEveryRectangleAndFlag)
{
    TurnedPostcard card;
    const QList<DesignRectangle> before = card.Rects();
    TurnDocument180(card.document);
    TurnDocument180(card.document);
    TDesignDocument &d = card.document;
    // The second turn brings back every rectangle, including the barcode's own size and the
    // illustration that lies partly off the paper.
    EXPECT_EQ(card.Rects(), before);
    EXPECT_FALSE(static_cast<TMetaRect *>(card.postCode)->upsideDown());
    EXPECT_FALSE(d.Words[0]->upsideDown());
    EXPECT_FALSE(card.barcode->turned());
    EXPECT_FALSE(d.QRCodes[0]->upsideDown());
    EXPECT_EQ(d.Illusts[0]->GetBitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(d.Figures[0]->lineDirections(), ldHorizontal | ldDiagonalDown);
    EXPECT_EQ(d.Figures[2]->sectorDirection(), 1);
    EXPECT_EQ(d.Figures[3]->gradientAngle(), 90);
}

} // namespace
