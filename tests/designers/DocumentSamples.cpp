/*
 * Builds the sample documents and objects the designer tests share. SampleDocument creates the
 * frames, sets the paper size and the kind's new detail, gives each frame of the current set its
 * own rectangle and places the recipient frames. The Sample* makers return free objects whose
 * settings vary with n, and AddFreeObjects puts them on top through PlaceOnTop, which keeps ZOrder
 * and the owning kind list in step. Every rectangle comes from SampleRect.
 */
#include "DocumentSamples.h"

#include "drawing/model/ImgUtils.h"

namespace {

// Left runs 5 to 304 and top 8 to 507; the width is 40 to 59 and the height 30 to 44. So right ≤
// 363 and bottom ≤ 551, and the rectangle always fits the 378 × 559 sample paper. For n = 3: {26,
// 47, 69, 80}.
DesignRectangle SampleRect(int n)
{
    const qint32 left = 5 + (n * 7) % 300;
    const qint32 top = 8 + (n * 13) % 500;
    return {left, top, left + 40 + n % 20, top + 30 + n % 15};
}

template <class T>
void PlaceOnTop(TDesignDocument &document, std::vector<std::unique_ptr<T>> &list, std::unique_ptr<T> object)
{
    // The raw pointer must be taken before the move below; afterwards object is empty. ZOrder
    // index 0 is the top, so prepend places the object above everything, and the list then owns
    // it.
    document.ZOrder.prepend(object.get());
    list.push_back(std::move(object));
}

} // namespace

std::unique_ptr<TDesignDocument> SampleDocument(DesignerKind kind, bool split)
{
    auto document = std::make_unique<TDesignDocument>(kind);
    document->CreateFrames();
    document->PaperPixelWidth = SamplePaperWidth;
    document->PaperPixelHeight = SamplePaperHeight;
    document->SplitLayout = split;
    document->frames().SetCurrent(split);
    document->Detail = TLayoutDetail::Defaults(kind == DesignerKind::Address ? TLayoutDetail::Paper::AddressPlain
                                               : kind == DesignerKind::Label ? TLayoutDetail::Paper::Label
                                                                             : TLayoutDetail::Paper::Card);
    ApplyDetailToFrames(*document);
    int n = 0;
    // Frames are numbered from 1, so each gets a different rectangle. Only sender-less postal
    // code, address and name frames are placed. Each prepend lands above the previous one, so the
    // later of them in the set ends nearer the top.
    for (const TFrame &frame : document->frames().Current()) {
        frame.Object->SetDesignRect(SampleRect(++n));
        if (!frame.Slot.Sender && (frame.Slot.Role == TFrameRole::PostCode || frame.Slot.Role == TFrameRole::Address ||
                                   frame.Slot.Role == TFrameRole::Name))
            document->ZOrder.prepend(frame.Object);
    }
    return document;
}

std::unique_ptr<TWordRect> SampleWord(int n)
{
    auto word = std::make_unique<TWordRect>();
    word->SetDesignRect(SampleRect(n));
    word->SetLineCount(2);
    word->SetLine(0, QStringLiteral("御礼%1").arg(n));
    word->SetLine(1, QStringLiteral("髙橋①～"));
    TFont font;
    font.Name = QStringLiteral("ＭＳ Ｐゴシック");
    font.Size = 14 + n % 5;
    font.Color = 0x0000FF;
    word->SetFont(font);
    word->SetAlignment(4);
    word->SetWordWrap(true);
    word->SetFontSizeIndex(5);
    word->SetLineSpacing(2);
    word->SetHorizontal(n % 2 == 0);
    return word;
}

std::unique_ptr<TFigureRect> SampleFigure(int n)
{
    auto figure = std::make_unique<TFigureRect>();
    figure->SetDesignRect(SampleRect(n));
    figure->SetKind(fkRoundRect);
    figure->SetCornerSize(0, 2);
    figure->SetCornerSize(1, 1);
    figure->SetFill(true);
    figure->SetGradient(n % 2 == 1);
    figure->SetLineType(2);
    figure->SetLineWidth(3 + n % 4);
    figure->SetLineColor(0x00FF00);
    figure->SetColor1(0x123456);
    figure->SetColor2(0xFEDCBA);
    figure->SetGradientAngle(90);
    return figure;
}

std::unique_ptr<TIllustRect> SampleIllust(int n)
{
    auto illust = std::make_unique<TIllustRect>();
    QImage picture(24, 16, QImage::Format_RGB888);
    picture.fill(QColor(200, 40 + n % 100, 90));
    TLoadedImage graphic;
    graphic.kind = 1;
    graphic.image = picture;
    illust->SetGraphic(&graphic);
    illust->SetDesignRect(SampleRect(n));
    return illust;
}

std::unique_ptr<TQRCodeRect> SampleQRCode(int n)
{
    auto qrCode = std::make_unique<TQRCodeRect>();
    qrCode->SetText(QStringLiteral("https://example.jp/%1").arg(n));
    qrCode->SetCellSize(2);
    qrCode->SetDesignRect(SampleRect(n));
    return qrCode;
}

void AddFreeObjects(TDesignDocument &document, int each)
{
    // With each = 1 the top four z-order places become QR code 0, figure 1, text 2 and
    // illustration 3, because the one added last ends on top.
    for (int n = 0; n < each; ++n) {
        PlaceOnTop(document, document.Illusts, SampleIllust(n));
        PlaceOnTop(document, document.Words, SampleWord(n));
        PlaceOnTop(document, document.Figures, SampleFigure(n));
        PlaceOnTop(document, document.QRCodes, SampleQRCode(n));
    }
}
