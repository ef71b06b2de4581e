// One line per picture of drawn layout objects: each drawn at 96 dpi onto an image, and the same
// printed at 600 dpi into a PDF file and rasterised again, as the printer path gives it; each shown
// in a window of its size, so the gallery saves it like a window.
#include "tools/gallery/GalleryDrawings.h"
#include "tools/gallery/GalleryBarcodes.h"
#include "tools/gallery/GalleryGraphics.h"

#include "common/app/Folders.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/MetaRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "drawing/model/RectFrame.h"
#include "drawing/model/WordRect.h"
#include "support/PdfRaster.h"

#include <QLabel>
#include <QPainter>

namespace {

// At 600 dpi, ThroughPdf scales each 96-dpi pixel by 600 / 96 = 6.25, and every printer branch
// below sets this resolution on both axes.
constexpr int PrinterDpi = 600;

// The frames: rectangles and rounded rectangles, single and double lines, the three widths; every
// second one with a background. scale: pixels per 96-dpi pixel.
void Frames(QPainter &painter, double scale)
{
    // The cell counter runs from 0 to 11 over 2 shapes × 2 line kinds × 3 widths, six to a row, so
    // the rectangles fill the first row and rounded rectangles the second; cell 7, for example,
    // sits at x = 10 + 1 × 90 = 100 and y = 10 + 1 × 80 = 90.
    int cell = 0;
    for (quint8 shape : {0, 1}) {
        for (bool doubleLine : {false, true}) {
            for (quint8 width : {0, 1, 2}) {
                TRectFrame frame;
                frame.SetVisible(true);
                frame.SetShape(shape);
                frame.SetDoubleLine(doubleLine);
                frame.SetWidthIndex(width);
                // The colour cycles through three values by cell % 3 and the background falls on
                // odd cells, so the two patterns line up differently in each row.
                frame.SetColor(cell % 3 == 0 ? 0x00000000 : cell % 3 == 1 ? 0x000000C0 : 0x00804000);
                frame.SetBackFill(cell % 2 == 1);
                frame.SetBackColor(0x00D0F0FF);
                const int x = 10 + (cell % 6) * 90;
                const int y = 10 + (cell / 6) * 80;
                // Converts a 96-dpi coordinate to device pixels with rounding: at scale 6.25, x =
                // 100 becomes 625, and at scale 1 it stays 100.
                const auto px = [scale](int v) { return qint32(RoundOff(v * scale)); };
                DeviceRectangle inner;
                // Draw fills inner with the rectangle the frame leaves inside its lines, which the
                // two grey bars below then mark.
                frame.Draw(painter, {px(x), px(y), px(x + 80), px(y + 65)}, scale, inner);
                // The inner rectangle the frame leaves, as a grey bar along its top and left.
                painter.fillRect(QRect(inner.Left, inner.Top, inner.width(), px(2)), Qt::gray);
                // The bars are 2 design pixels thick, scaled by px, so they keep the same look in
                // the 600 dpi picture.
                painter.fillRect(QRect(inner.Left, inner.Top, px(2), inner.height()), Qt::gray);
                ++cell;
            }
        }
    }
}

// A sample text object: its text from the top-left margin, in its font at its height, vertical
// when not horizontal, at a width ratio, with a thin outline of its contents.
class SampleText : public TMetaRect
{
public:
    // Its DrawClass pairs the name "SampleText" with a factory that makes an empty text at width
    // ratio 1.
    static const TDrawClass DrawClass;
    SampleText(const QString &text, double widthRatio) : text(text), widthRatio(widthRatio)
    {
        TFont font;
        font.Name = QStringLiteral("ＭＳ 明朝");
        font.Color = 0x00000000;
        SetFont(font);
        BaseHeight = -28;
        ResetFontSize();
    }
    const TDrawClass &ClassType() const override { return DrawClass; }
    TDrawKind GetKind() const override { return TDrawKind::Word; }

    // Draws a grey outline first, then the text from the margin; vertical text is anchored at the
    // right edge minus the margin, since its first column is on the right.
    void DrawContents(QPainter &canvas, TextMetrics &, DrawSink &sink, QSize size) override
    {
        canvas.setPen(QPen(Qt::gray, 0));
        // The -1 adjustment keeps the right and bottom lines inside size instead of one pixel
        // beyond it.
        canvas.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
        const QPoint margin = TextMargin();
        TextOutput output;
        output.text = text;
        output.font = PrinterFontHeight();
        // The width ratio is applied to the face at printer height, so 0.75 narrows the glyphs on
        // both paths.
        SetFontWidthRatio(output.font.face, widthRatio);
        if (Horizontal) {
            output.x = margin.x();
            output.y = margin.y();
        } else {
            SetVerticalFont(output.font.face);
            output.x = size.width() - margin.x();
            output.y = margin.y();
        }
        Output(sink, output, size);
    }

private:
    QString text;
    double widthRatio;
};
const TDrawClass SampleText::DrawClass = {"SampleText",
                                          [] { return std::unique_ptr<TDrawRect>(new SampleText(QString(), 1)); }};

// Text objects: horizontal, vertical with punctuation, brackets, a long vowel and Latin, upside down,
// clipped on the right, and at width 0.75.
void TextObjects(QPainter &painter, double scale)
{
    // Any scale other than 1 takes the printer path: AtScreen passes 1.0 and ThroughPdf passes
    // 6.25.
    const bool printer = scale != 1.0;
    // The current metrics are saved and restored at the end, so each sample in between sees 600
    // dpi printer metrics or the default screen metrics, and the caller gets its own metrics back.
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    struct Sample
    {
        QString text;
        DesignRectangle rect;
        bool horizontal, upsideDown;
        quint8 clipSide;
        double widthRatio;
    };
    const Sample samples[] = {
        {QStringLiteral("山田 太郎 様"), {10, 10, 250, 50}, true, false, 0, 1},
        {QStringLiteral("「ラーメン」、A1。"), {270, 10, 320, 300}, false, false, 0, 1},
        {QStringLiteral("上下逆さま ABC"), {10, 60, 250, 100}, true, true, 0, 1},
        {QStringLiteral("右側を切り取り"), {10, 110, 250, 150}, true, false, 1, 1},
        {QStringLiteral("幅0.75の文字列"), {10, 160, 250, 200}, true, false, 0, 0.75},
        {QStringLiteral("縦書き〜東京都"), {340, 10, 390, 300}, false, true, 0, 1},
    };
    for (const Sample &s : samples) {
        SampleText object(s.text, s.widthRatio);
        object.SetDesignRect(s.rect);
        object.SetHorizontal(s.horizontal);
        object.SetUpsideDown(s.upsideDown);
        object.SetClipSide(s.clipSide);
        // Every sample gets a clip position 130 design pixels from its left edge; the sample with
        // clip side 1 spans 10 to 250, so it is cut at 140.
        object.SetClipPos(s.rect.Left + 130);
        if (printer) {
            // The printer path sets a zero print offset, calls Update(false) and then Print, the
            // same sequence every printer branch in this file follows.
            object.SetPrintOffset(QPoint(0, 0), true);
            object.Update(false);
            object.Print(painter, 0, 0);
        } else {
            object.Draw(painter, 0, 0);
        }
    }
    SetCurrentPrinter(saved);
}

// Draws the object on the screen or prints it, as the picture is made, framed in light grey.
void ShowFramed(QPainter &painter, TMetaRect &object, bool printer)
{
    // The pen is set before either branch, and the outline is drawn after the object, so the
    // light-grey frame lies over the object's edge.
    painter.setPen(QPen(Qt::lightGray, 0));
    if (printer) {
        object.SetPrintOffset(QPoint(0, 0), true);
        object.Update(false);
        object.Print(painter, 0, 0);
        // The printer path outlines printRect in printer pixels, while the screen path outlines
        // the view rectangle in screen pixels.
        painter.drawRect(object.printRect().toQRect().adjusted(0, 0, -1, -1));
    } else {
        object.Draw(painter, 0, 0);
        painter.drawRect(object.GetViewRect().toQRect().adjusted(0, 0, -1, -1));
    }
}

// Name blocks: a person with two joint addressees, justified, horizontal and vertical; one with a
// long honorific; one upside down.
void NameBlocks(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    struct Sample
    {
        DesignRectangle rect;
        bool horizontal, upsideDown;
        QString honorific;
        quint8 align;
    };
    const Sample samples[] = {
        {{10, 10, 300, 130}, true, false, QStringLiteral("様"), 0},
        {{10, 140, 300, 200}, true, false, QStringLiteral("ご一同"), 0},
        {{10, 210, 300, 330}, true, true, QStringLiteral("様"), 2},
        {{310, 10, 440, 330}, false, false, QStringLiteral("様"), 0},
    };
    for (const Sample &s : samples) {
        TNameRect name;
        TFont font;
        // Each name block is drawn in a default TFont.
        name.SetFont(font);
        name.SetDesignRect(s.rect);
        name.SetHorizontal(s.horizontal);
        name.SetUpsideDown(s.upsideDown);
        name.SetNameAlign(s.align);
        name.SetName(QStringLiteral("山田　太郎"));
        name.SetHonorific(s.honorific);
        // Only the "様" samples get joint addressees (two of them, with their own honorifics); the
        // "ご一同" sample shows the name alone.
        if (s.honorific == QStringLiteral("様")) {
            name.SetCustomerKind(1);
            name.SetJointNameCount(2);
            name.SetJointName(0, QStringLiteral("山田　花子"));
            name.SetJointHonorific(0, QStringLiteral("様"));
            name.SetJointName(1, QStringLiteral("山田　一"));
            name.SetJointHonorific(1, QStringLiteral("くん"));
        }
        ShowFramed(painter, name, printer);
    }
    SetCurrentPrinter(saved);
}

// Company addressees: a company broken at its middle space, horizontal and vertical; a post of more
// than six characters on its own line; one upside down.
void CompanyNames(QPainter &painter, double scale)
{
    struct Sample
    {
        DesignRectangle rect;
        bool horizontal, upsideDown;
        QString company, department, post, name;
    };
    const Sample samples[] = {
        {{10, 10, 300, 110},
         true,
         false,
         QStringLiteral("株式会社　山田商事　東京本社　営業推進部"),
         QStringLiteral("営業部"),
         QStringLiteral("部長"),
         QStringLiteral("山田　太郎")},
        {{10, 120, 300, 220},
         true,
         true,
         QStringLiteral("有限会社東西物産"),
         QStringLiteral("総務部"),
         QStringLiteral("課長"),
         QStringLiteral("佐藤　花子")},
        {{310, 10, 410, 330},
         false,
         false,
         QStringLiteral("株式会社　中央食品工業　大阪支店"),
         QStringLiteral("購買部"),
         QStringLiteral("係長"),
         QStringLiteral("鈴木　一")},
        {{420, 10, 520, 330},
         false,
         false,
         QStringLiteral("合同会社北海水産"),
         QStringLiteral("経理部"),
         QStringLiteral("営業企画推進担当"),
         QStringLiteral("高橋　健太郎")},
    };
    // The printer choice comes after the sample table here, but it works as in the other
    // functions: the metrics are set before the loop and restored after it.
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    for (const Sample &s : samples) {
        TNameRect name;
        name.SetFont(TFont());
        name.SetDesignRect(s.rect);
        name.SetHorizontal(s.horizontal);
        name.SetUpsideDown(s.upsideDown);
        name.SetCustomerKind(2);
        name.SetCompanyBreak(true);
        name.SetCharSpacing(true);
        name.SetCompany(s.company);
        name.SetSubLine(0, s.department);
        name.SetPost(s.post);
        name.SetName(s.name);
        name.SetHonorific(QStringLiteral("様"));
        ShowFramed(painter, name, printer);
    }
    SetCurrentPrinter(saved);
}

// A postcard's recipient and sender blocks: postal codes in their printed boxes (outlined in red), a
// three-line vertical address with digits, a company line broken at its middle space, a horizontal
// sender address and an additional line.
void PostcardBlocks(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    // Draws the light-grey design rectangle, scaled by hand, before the object, so the object's
    // drawing lies over the outline; ShowFramed works in the opposite order.
    const auto show = [&](TMetaRect &object, const DesignRectangle &rect) {
        object.SetFont(TFont());
        object.SetDesignRect(rect);
        object.ResetFontSize();
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawRect(QRectF(rect.Left * scale, rect.Top * scale, rect.width() * scale, rect.height() * scale));
        if (printer) {
            object.SetPrintOffset(QPoint(0, 0), true);
            object.Update(false);
            object.Print(painter, 0, 0);
        } else {
            object.Draw(painter, 0, 0);
        }
    };
    // Outlines the postal boxes in red from the rectangle's left edge, each PostalBoxWidth wide
    // and stepped by the next pitch of the first table row; 96 / 254 × scale pixels per unit means
    // 254 units span 96 pixels at scale 1 and 600 at scale 6.25.
    const auto boxes = [&](const DesignRectangle &rect) {
        painter.setPen(QPen(QColor(220, 90, 90), 0));
        double left = rect.Left * scale;
        const double pixels = 96 / 254.0 * scale;
        // The boxes are drawn before the postal code, so the digits print over their outlines.
        for (qint32 pitch : PostalBoxPitchTable[0]) {
            painter.drawRect(QRectF(left, rect.Top * scale, PostalBoxWidth * pixels, rect.height() * scale));
            left += pitch * pixels;
        }
    };

    // The same rectangle bounds both the red boxes and the code object, so the digits are measured
    // against the boxes drawn for them.
    const DesignRectangle recipientCode{166, 45, 346, 75};
    boxes(recipientCode);
    TPosRect code;
    code.SetText(QStringLiteral("1066032"));
    show(code, recipientCode);

    TAddressRect address;
    address.SetHorizontal(false);
    address.SetLine(0, QStringLiteral("東京都港区芝公園４丁目２番８号"));
    address.SetLine(1, QStringLiteral("ＡＢＣビル１２３４５号室"));
    address.SetLine(2, QStringLiteral("３階"));
    show(address, {270, 95, 360, 420});

    TCorpRect company;
    company.SetHorizontal(false);
    company.SetCompanyBreak(true);
    company.SetText(QStringLiteral("株式会社　山田商事　東京本社　営業部"));
    company.SetHonorific(QStringLiteral("御中"));
    show(company, {180, 95, 265, 420});

    TAddressRect sender;
    sender.SetIsSender(true);
    sender.SetLine(0, QStringLiteral("大阪府大阪市北区梅田１－２－３"));
    sender.SetLine(1, QStringLiteral("梅田ビル５階"));
    show(sender, {20, 420, 200, 470});

    TAdditionRect addition;
    addition.SetHead(QStringLiteral("TEL"));
    addition.SetValue(QStringLiteral("06-1234-5678"));
    show(addition, {20, 475, 200, 495});

    const DesignRectangle senderCode{20, 505, 200, 530};
    boxes(senderCode);
    TPosRect senderPostCode;
    senderPostCode.SetIsSender(true);
    senderPostCode.SetText(QStringLiteral("5300001"));
    show(senderPostCode, senderCode);
    // Restored only after the last object, since every object before it prints under the chosen
    // metrics.
    SetCurrentPrinter(saved);
}

// Free texts in frames: automatic size with two lines, vertical writing, wrapping at a fixed size,
// right alignment at the bottom, width 50 percent, upside down.
void FreeTexts(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    struct Sample
    {
        DesignRectangle rect;
        QStringList lines;
        bool horizontal, wrap, upsideDown;
        qint32 sizeIndex, alignment, aspect;
        quint8 shape, widthIndex;
        bool doubleLine;
    };
    const Sample samples[] = {
        {{10, 10, 250, 90},
         {QStringLiteral("本日のおすすめ"), QStringLiteral("天ぷら定食 980円")},
         true,
         false,
         false,
         0,
         4,
         100,
         1,
         1,
         false},
        {{260, 10, 340, 250},
         {QStringLiteral("営業時間「十一時～」"), QStringLiteral("定休日 水曜")},
         false,
         false,
         false,
         0,
         0,
         100,
         0,
         0,
         true},
        {{10, 100, 250, 180},
         {QStringLiteral("ご予約はお電話で承ります。団体様も歓迎いたします。")},
         true,
         true,
         false,
         12,
         2,
         100,
         0,
         2,
         false},
        {{10, 190, 250, 250},
         {QStringLiteral("右下寄せ"), QStringLiteral("Right, bottom")},
         true,
         false,
         false,
         0,
         6,
         50,
         1,
         0,
         true},
        {{350, 10, 440, 250},
         {QStringLiteral("上下逆さま"), QStringLiteral("縦書き")},
         false,
         false,
         true,
         0,
         4,
         100,
         1,
         0,
         false},
    };
    for (const Sample &s : samples) {
        TWordRect word;
        TFont font;
        font.Color = 0x00402000;
        word.SetFont(font);
        word.SetDesignRect(s.rect);
        word.SetHorizontal(s.horizontal);
        word.SetUpsideDown(s.upsideDown);
        word.SetWordWrap(s.wrap);
        word.SetFontSizeIndex(s.sizeIndex);
        word.SetAlignment(s.alignment);
        word.SetAspectRatio(s.aspect);
        // Every sample gets line spacing 3 and a visible, background-filled frame in the same
        // colours; only the shape, width and double line vary.
        word.SetLineSpacing(3);
        // The line count is set before the loop, so each index that SetLine writes already exists.
        word.SetLineCount(int(s.lines.size()));
        for (int i = 0; i < s.lines.size(); ++i)
            word.SetLine(i, s.lines[i]);
        word.frame().SetVisible(true);
        word.frame().SetShape(s.shape);
        word.frame().SetWidthIndex(s.widthIndex);
        word.frame().SetDoubleLine(s.doubleLine);
        word.frame().SetColor(0x00000080);
        word.frame().SetBackFill(true);
        word.frame().SetBackColor(0x00E0F8FF);
        if (printer) {
            word.SetPrintOffset(QPoint(0, 0), true);
            word.Update(false);
            word.Print(painter, 0, 0);
        } else {
            word.Draw(painter, 0, 0);
        }
    }
    SetCurrentPrinter(saved);
}

// Figures: every kind outlined solid; every kind dashed in the four line types over a solid fill;
// gradient fills at several angles; the four sector directions; and two figures at zoom 2 (on the
// screen only: the printer takes the design size).
void Figures(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    struct Sample
    {
        quint8 kind, lineType, sector;
        bool outline, fill, gradient;
        qint32 width, angle;
        double ratio;
        DesignRectangle rect;
    };
    QList<Sample> samples;
    // Cells are 90 × 60, spaced 100 apart across and 75 down; cell(2, 1) is {210, 85, 300, 145}.
    const auto cell = [](int column, int row) {
        return DesignRectangle{10 + column * 100, 10 + row * 75, 100 + column * 100, 70 + row * 75};
    };
    // Row 0 holds kinds 0 to 5, outlined only, in line type 0 at width 3.
    for (quint8 kind = 0; kind <= 5; ++kind)
        samples.append({kind, 0, 0, true, false, false, 3, 0, 1, cell(kind, 0)});
    // Row 1 cycles line types 1 + kind % 4, giving 1, 2, 3, 4, 1, 2 for kinds 0 to 5, each over a
    // solid fill.
    for (quint8 kind = 0; kind <= 5; ++kind)
        samples.append({kind, quint8(1 + kind % 4), 0, true, true, false, 3, 0, 1, cell(kind, 1)});
    // Row 2 holds kinds 1 to 5 in columns 0 to 4 with gradient angles (kind - 1) × 60, so 0 to 240
    // degrees, and line types kind % 5 of 1, 2, 3, 4, 0; kind 3 has no outline.
    for (quint8 kind = 1; kind <= 5; ++kind)
        samples.append({kind, quint8(kind % 5), 1, kind != 3, true, true, 2, (kind - 1) * 60, 1, cell(kind - 1, 2)});
    // Row 3 holds one sector for each of directions 0 to 3; only direction 3 gets line type 3.
    for (quint8 sector = 0; sector <= 3; ++sector)
        samples.append({fkSector, quint8(sector == 3 ? 3 : 0), sector, true, true, false, 2, 0, 1, cell(sector, 3)});
    // The diamond is wider than a cell (180 × 50) and sits beside row 3 at x = 410.
    samples.append({fkDiamond, 0, 0, true, true, false, 1, 0, 1, {410, 235, 590, 285}});
    // Only the screen path gets the two figures at ratio 2.
    if (!printer) {
        samples.append({fkRoundRect, 4, 0, true, true, true, 2, 135, 2, {5, 155, 85, 195}});
        samples.append({fkEllipse, 3, 0, true, false, false, 3, 0, 2, {95, 155, 175, 195}});
    }
    for (const Sample &s : samples) {
        TFigureRect figure;
        figure.SetRatio(s.ratio);
        figure.SetDesignRect(s.rect);
        figure.SetKind(s.kind);
        figure.SetLineDirections(s.kind == fkLine ? 15 : 1);
        figure.SetCornerSize(0, 1);
        figure.SetCornerSize(1, 1);
        figure.SetSectorDirection(s.sector);
        figure.SetOutline(s.outline);
        figure.SetLineType(s.lineType);
        figure.SetLineWidth(s.width);
        figure.SetLineColor(0x00402000);
        figure.SetFill(s.fill);
        figure.SetGradient(s.gradient);
        // Gradient figures start from a different first colour than solid ones, and all of them
        // share the same second colour.
        figure.SetColor1(s.gradient ? 0x000080FF : 0x00C0F0FF);
        figure.SetColor2(0x00FF8000);
        figure.SetGradientAngle(s.angle);
        if (printer) {
            figure.SetPrintOffset(QPoint(0, 0), true);
            figure.Update(false);
            figure.Print(painter, 0, 0);
            // Each figure's print cache is freed right after it prints, before the next one is
            // built.
            figure.FreePrintCache();
        } else {
            figure.Draw(painter, 0, 0);
        }
    }
    SetCurrentPrinter(saved);
}

// Illustrations of the sample photograph: each of the thirteen masks; a transparent backdrop; the
// three frame widths, double and rounded; mirrored and turned; a turned mask; high quality; and two at
// zoom 2 (on the screen only: the printer takes the design size).
void Illustrations(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const PrinterMetrics saved = CurrentPrinter();
    SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    // Mask files are registered before MaskList is read in the first loop, and FreeMaskList at the
    // end releases them.
    RegisterMaskFiles(ProgramFolder);
    // The photograph is a local that outlives every TIllustRect, each of which gets its address
    // through SetGraphic inside show.
    const TLoadedImage photo = {1, SamplePhotograph(QSize(320, 240)).convertToFormat(QImage::Format_RGB888), {}};
    // Seven cells to a row, 90 apart across and 75 down, each 80 × 60; cell(13) is {550, 85, 630,
    // 145}.
    const auto cell = [](int i) {
        return DesignRectangle{10 + (i % 7) * 90, 10 + (i / 7) * 75, 90 + (i % 7) * 90, 70 + (i / 7) * 75};
    };
    // The set callback runs after the ratio and rectangle are set, so it can use them, as the
    // cropped cell 19 does.
    const auto show = [&](const DesignRectangle &rect, double ratio, const std::function<void(TIllustRect &)> &set) {
        TIllustRect illust;
        illust.SetGraphic(&photo);
        illust.SetRatio(ratio);
        illust.SetDesignRect(rect);
        set(illust);
        if (printer) {
            illust.SetPrintOffset(QPoint(0, 0), true);
            illust.Print(painter, 0, 0);
            illust.FreePrintCache();
        } else {
            illust.Draw(painter, 0, 0);
        }
    };
    // Each mask goes into the cell of its own index; cells 13 to 20 below follow the masks.
    for (int mask = 0; mask < MaskList().size(); ++mask)
        show(cell(mask), 1, [mask](TIllustRect &i) { i.SetMaskIndex(mask); });
    // The backdrop's colour as stored: 0x00BBGGRR.
    const qint32 backdrop =
        qBlue(PhotographBackdrop) << 16 | qGreen(PhotographBackdrop) << 8 | qRed(PhotographBackdrop);
    show(cell(13), 1, [&](TIllustRect &i) { i.SetTransparentColor(backdrop); });
    for (quint8 width = 0; width <= 2; ++width) {
        // Widths 0 to 2 each get a visible frame; only width 2 is double, and only width 1 is
        // rounded, because the shape is set from width == 1.
        show(cell(14 + width), 1, [width](TIllustRect &i) {
            i.frame().SetVisible(true);
            i.frame().SetWidthIndex(width);
            i.frame().SetDoubleLine(width == 2);
            i.frame().SetShape(width == 1);
            i.frame().SetColor(0x00402000);
        });
    }
    show(cell(17), 1, [](TIllustRect &i) { i.Mirror(0); });
    show(cell(18), 1, [](TIllustRect &i) {
        i.Rotate(0);
        i.frame().SetVisible(true);
    });
    show(cell(19), 1, [&](TIllustRect &i) {
        i.SetMaskIndex(5);
        // The crop is the top-left 50 × 40 of cell 19, which is {460, 160, 510, 200}, so the crop
        // rectangle is {460, 160, 510, 200}.
        i.SetCropViewRect({cell(19).Left, cell(19).Top, cell(19).Left + 50, cell(19).Top + 40});
        i.SetMaskTurn(true);
    });
    show(cell(20), 1, [](TIllustRect &i) { i.SetHighQuality(true); });
    if (!printer) {
        // These two samples at ratio 2 are drawn only on the screen path.
        show({5, 120, 85, 170}, 2, [](TIllustRect &i) { i.SetMaskIndex(1); });
        show({90, 120, 170, 170}, 2, [&](TIllustRect &i) {
            i.Rotate(2);
            i.SetTransparentColor(backdrop);
            i.frame().SetVisible(true);
        });
    }
    // The masks are freed before the metrics are restored, mirroring the order in which they were
    // set up.
    FreeMaskList();
    SetCurrentPrinter(saved);
}

// Gives the painter a white RGB32 image at scale 1, so the drawing functions take their screen
// branch.
QImage AtScreen(QSize size, const std::function<void(QPainter &, double)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, 1.0);
    return image;
}

QImage ThroughPdf(QSize size, const std::function<void(QPainter &, double)> &paint)
{
    // Scale is 6.25, so a 560 × 180 picture becomes 3500 × 1125 at 600 dpi, and the paint callback
    // receives that same scale for its printer branch.
    const double scale = PrinterDpi / 96.0;
    return RasterThroughPdf(size * scale, PrinterDpi, [&](QPainter &painter) { paint(painter, scale); });
}

// The picture as a window of exactly its size.
QWidget *Shown(const QImage &image)
{
    // A fixed size equal to the image, so the saved window holds exactly the picture.
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    label->setFixedSize(image.size());
    return label;
}

} // namespace

const QList<GalleryWindow> &DrawnObjectPictures()
{
    // Built once on the first call; each screen entry and its 600 dpi entry share one size, except
    // the illustrations at 640 × 350 on the screen and 640 × 240 through the PDF.
    static const QList<GalleryWindow> drawings = {
        {QStringLiteral("Drawing-TRectFrame"), [] { return Shown(AtScreen(QSize(560, 180), Frames)); }},
        {QStringLiteral("Drawing-TRectFrame-600dpi"), [] { return Shown(ThroughPdf(QSize(560, 180), Frames)); }},
        {QStringLiteral("Drawing-TMetaRect"), [] { return Shown(AtScreen(QSize(400, 310), TextObjects)); }},
        {QStringLiteral("Drawing-TMetaRect-600dpi"), [] { return Shown(ThroughPdf(QSize(400, 310), TextObjects)); }},
        {QStringLiteral("Drawing-TNameRect"), [] { return Shown(AtScreen(QSize(450, 340), NameBlocks)); }},
        {QStringLiteral("Drawing-TNameRect-600dpi"), [] { return Shown(ThroughPdf(QSize(450, 340), NameBlocks)); }},
        {QStringLiteral("Drawing-CompanyNames"), [] { return Shown(AtScreen(QSize(530, 340), CompanyNames)); }},
        {QStringLiteral("Drawing-CompanyNames-600dpi"),
         [] { return Shown(ThroughPdf(QSize(530, 340), CompanyNames)); }},
        {QStringLiteral("Drawing-Postcard"), [] { return Shown(AtScreen(QSize(378, 559), PostcardBlocks)); }},
        {QStringLiteral("Drawing-Postcard-600dpi"), [] { return Shown(ThroughPdf(QSize(378, 559), PostcardBlocks)); }},
        {QStringLiteral("Drawing-TWordRect"), [] { return Shown(AtScreen(QSize(450, 260), FreeTexts)); }},
        {QStringLiteral("Drawing-TWordRect-600dpi"), [] { return Shown(ThroughPdf(QSize(450, 260), FreeTexts)); }},
        {QStringLiteral("Drawing-TFigureRect"), [] { return Shown(AtScreen(QSize(610, 400), Figures)); }},
        {QStringLiteral("Drawing-TFigureRect-600dpi"), [] { return Shown(ThroughPdf(QSize(610, 400), Figures)); }},
        {QStringLiteral("Drawing-TBarcodeRect"), [] { return Shown(AtScreen(QSize(500, 380), BarcodeObjects)); }},
        {QStringLiteral("Drawing-TBarcodeRect-600dpi"),
         [] { return Shown(ThroughPdf(QSize(500, 380), BarcodeObjects)); }},
        {QStringLiteral("Drawing-TQRCodeRect"), [] { return Shown(AtScreen(QSize(600, 300), QRCodeObjects)); }},
        {QStringLiteral("Drawing-TQRCodeRect-600dpi"),
         [] { return Shown(ThroughPdf(QSize(600, 300), QRCodeObjects)); }},
        {QStringLiteral("Drawing-TIllustRect"), [] { return Shown(AtScreen(QSize(640, 350), Illustrations)); }},
        {QStringLiteral("Drawing-TIllustRect-600dpi"),
         [] { return Shown(ThroughPdf(QSize(640, 240), Illustrations)); }},
        {QStringLiteral("Drawing-MaskShapes"), [] { return Shown(MaskShapesPicture()); }},
        {QStringLiteral("Drawing-Photograph"), [] { return Shown(PhotographPicture()); }},
        {QStringLiteral("Drawing-Gradients"), [] { return Shown(GradientsPicture()); }},
        {QStringLiteral("Drawing-Resampled"), [] { return Shown(ResampledPicture()); }},
    };
    // Returns a reference to the static list, which stays valid for the whole program.
    return drawings;
}
