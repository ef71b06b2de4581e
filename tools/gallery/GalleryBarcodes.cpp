/*
 * Draws sample barcode and QR code objects onto a caller's painter: as on the screen when the
 * scale is 1.0, and as printed at any other scale. Each entry function holds a GalleryPrinter for
 * its whole run, which sets 600 dpi printer metrics for printing and restores the previous printer
 * on return. Objects sit at fixed design positions, are drawn through Show and are framed by
 * Outline at the same scale. Barcodes are made from a postal code and address with the program,
 * Dic and settings folders, while QR objects use the settings folder as work folder.
 */
#include "tools/gallery/GalleryBarcodes.h"

#include "common/app/Folders.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "drawing/model/QRCodeRect.h"

#include <QPainter>

#include <functional>

namespace {

constexpr int PrinterDpi = 600;

// Sets the printer for one picture and puts the previous one back.
class GalleryPrinter
{
public:
    // The current printer is read before it is replaced, so the destructor can put it back when
    // the picture is done.
    explicit GalleryPrinter(bool printer) : saved(CurrentPrinter())
    {
        SetCurrentPrinter(printer ? PrinterMetrics{true, PrinterDpi, PrinterDpi, 0, 0} : PrinterMetrics{});
    }
    ~GalleryPrinter() { SetCurrentPrinter(saved); }

private:
    PrinterMetrics saved;
};

// The object on the screen at 96 dpi, or printed.
void Show(TDrawRect &object, QPainter &painter, bool printer)
{
    // Printed objects have their print offset reset to the origin before Print. Both paths then
    // draw at 0, 0.
    if (printer) {
        object.SetPrintOffset(QPoint(0, 0), true);
        object.Print(painter, 0, 0);
    } else {
        object.Draw(painter, 0, 0);
    }
}

// A thin grey outline just around the object's design rectangle, so that its place shows.
void Outline(const TDrawRect &object, QPainter &painter, double scale)
{
    const DesignRectangle r = object.GetDesignRect();
    painter.save();
    // A pen of width 0 is Qt's one-pixel cosmetic pen. The rectangle grows by one unit to the left
    // and up, around the object's scaled design rectangle.
    painter.setPen(QPen(QColor(200, 200, 200), 0));
    painter.drawRect(
        QRectF(r.Left * scale, r.Top * scale, r.width() * scale, r.height() * scale).adjusted(-1, -1, 0, 0));
    painter.restore();
}

} // namespace

void BarcodeObjects(QPainter &painter, double scale)
{
    // Only exactly 1.0 means the screen; any other scale is taken as a printed picture.
    const bool printer = scale != 1.0;
    const GalleryPrinter setPrinter(printer);
    const QString dic = WithTrailingSeparator(ProgramFolder) + QStringLiteral("Dic/");
    const QString address = QStringLiteral("東京都千代田区霞が関1丁目3番2号 郵便プラザ503室");
    int top = 10;
    // Four size indexes are stacked 30 units apart from top 10 (10, 40, 70, 100). This leaves top
    // at 130 for the turned barcode and 160 for the one below it.
    for (quint8 size = 0; size < 4; ++size) {
        TBarcodeRect barcode;
        barcode.SetDesignRect({10, top, 0, 0});
        barcode.SetSizeIndex(size);
        // Set again after SetSizeIndex, so the position in effect when Make runs is (10, top).
        barcode.SetDesignRect({10, top, 0, 0});
        barcode.Make(QStringLiteral("1000013"), address, ProgramFolder, dic, SettingsFolder);
        Show(barcode, painter, printer);
        Outline(barcode, painter, scale);
        top += 30;
    }
    // Turned with the layout, and an address of another town (no bars).
    TBarcodeRect turned;
    turned.SetDesignRect({10, top, 0, 0});
    turned.Turn180();
    turned.Make(QStringLiteral("9100067"), QStringLiteral("福井県福井市新田塚3丁目80-25 J1ビル2-B"), ProgramFolder, dic,
                SettingsFolder);
    Show(turned, painter, printer);
    Outline(turned, painter, scale);
    // This one is only outlined, never drawn, so just its rectangle shows.
    TBarcodeRect none;
    none.SetDesignRect({10, top + 30, 0, 0});
    none.Make(QStringLiteral("1000013"), QStringLiteral("東京都千代田区永田町1丁目"), ProgramFolder, dic,
              SettingsFolder);
    Outline(none, painter, scale);
    int left = 390;
    // Four vertical barcodes stand side by side along the top, at x 390, 415, 440 and 465.
    for (quint8 size = 0; size < 4; ++size) {
        TBarcodeRect vertical;
        vertical.SetHorizontal(false);
        vertical.SetSizeIndex(size);
        vertical.SetDesignRect({left, 10, 0, 0});
        vertical.Make(QStringLiteral("0640804"),
                      QStringLiteral("北海道札幌市中央区南四条西29丁目1524-23 第2郵便ハウス501"), ProgramFolder, dic,
                      SettingsFolder);
        Show(vertical, painter, printer);
        Outline(vertical, painter, scale);
        left += 25;
    }
}

void QRCodeObjects(QPainter &painter, double scale)
{
    const bool printer = scale != 1.0;
    const GalleryPrinter setPrinter(printer);
    struct Sample
    {
        QPoint at;
        std::function<void(TQRCodeRect &)> fill;
    };
    // Design positions and the setup of each QR object: plain text, several contact and mail
    // kinds, colours, cell sizes, and one upside down.
    const Sample samples[] = {
        {{10, 10}, [](TQRCodeRect &q) { q.SetText(QStringLiteral("ご予約ありがとうございます")); }},
        {{140, 10},
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMeCard);
             q.SetName(QStringLiteral("山田,太郎"));
             q.SetKana(QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
             q.SetTel(0, QStringLiteral("0312345678"));
         }},
        {{290, 10},
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMemory);
             q.SetName(QStringLiteral("山田太郎"));
             q.SetTel(1, QStringLiteral("09012345678"));
             q.SetForeColor(0x00800000); // navy
         }},
        {{10, 160},
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMatMsg);
             q.SetMailTo(QStringLiteral("yoyaku@example.jp"));
             q.SetSubject(QStringLiteral("ご予約"));
             q.SetCellSize(2);
         }},
        {{140, 160},
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMailTo);
             q.SetMailTo(QStringLiteral("yoyaku@example.jp"));
             q.SetBody(QStringLiteral("4名"));
             q.SetUpsideDown(true);
         }},
        {{290, 160},
         [](TQRCodeRect &q) {
             q.SetContentKind(qkMailTo); // no address: empty, the background colour
             q.SetBody(QStringLiteral("4名"));
             q.SetBackColor(0x00C0E0FF);
         }},
        {{440, 10},
         [](TQRCodeRect &q) {
             q.SetText(QStringLiteral("5"));
             q.SetCellSize(5);
             q.SetForeColor(0x00004080);
             q.SetBackColor(0x00E0FFFF);
         }},
        {{440, 170},
         [](TQRCodeRect &q) {
             q.SetText(QStringLiteral("1"));
             q.SetCellSize(1);
         }},
    };
    for (const Sample &s : samples) {
        TQRCodeRect qr;
        // Each object is new. Its work folder is set before its setup and Update is called after
        // it, so what is drawn follows the sample's settings.
        qr.WorkFolder = SettingsFolder;
        qr.SetDesignRect({s.at.x(), s.at.y(), s.at.x(), s.at.y()});
        s.fill(qr);
        qr.Update(false);
        Show(qr, painter, printer);
        Outline(qr, painter, scale);
    }
}
