// 1,000 customers merged into a postcard (postal code, address, name, the sender's three frames and
// one illustration) and printed by the designers' print job into a 600-dpi PDF-file printer, against
// (a) the same merged texts and picture drawn at the same places with plain QPainter calls on a
// QPdfWriter of the same page and resolution, and (b) glabels-3-batch merging a 1,000-row CSV into a
// comparable postcard template, timed as a whole process. Alternating rounds.
#include "bench/BenchSupport.h"
#include "designers/core/DesignerPrintJob.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/FontSubstitutes.h"
#include "platform/PrintSystem.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Each customer gets one page, so this count is also the number of PDF pages each run should
// produce.
constexpr int Customers = 1000;
// The device resolution for all three outputs; design coordinates are 96-dpi pixels, so one design
// pixel is 600 / 96 = 6.25 device pixels.
constexpr int Dpi = 600;

struct Customer
{
    QString zip;
    QString address1;
    QString address2;
    QString name;
};

// Customers get seven-digit codes from 1540001 to 1541000. Their address numbers cycle with i % 50
// and i % 20, and the room and name carry i itself, so no two customers merge the same texts.
std::vector<Customer> MakeCustomers()
{
    std::vector<Customer> customers;
    for (int i = 1; i <= Customers; ++i)
        customers.push_back({QStringLiteral("%1").arg(1540000 + i, 7, 10, QLatin1Char('0')),
                             QStringLiteral("東京都世田谷区桜丘%1－%2").arg(i % 50).arg(i % 20),
                             QStringLiteral("コーポ桜%1号室").arg(i), QStringLiteral("山田 太郎%1").arg(i)});
    return customers;
}

const Customer Sender{QStringLiteral("1000001"), QStringLiteral("東京都千代田区丸の内１－１"),
                      QStringLiteral("割烹 さくら"), QStringLiteral("佐藤 花子")};

// The frames of the postcard and where they lie (96-dpi pixels of the 100 × 148 mm paper).
struct Place
{
    TFrameRole role;
    bool sender;
    DesignRectangle rect;
};
const Place Places[] = {
    {TFrameRole::PostCode, false, {170, 20, 360, 50}}, {TFrameRole::Address, false, {280, 70, 350, 420}},
    {TFrameRole::Name, false, {150, 70, 260, 480}},    {TFrameRole::PostCode, true, {20, 505, 140, 530}},
    {TFrameRole::Address, true, {95, 260, 135, 490}},  {TFrameRole::Name, true, {40, 260, 90, 490}},
};
const DesignRectangle PicturePlace{20, 20, 120, 120};

// Fills the post code, both address lines and the name of one frame set, chosen by the sender
// flag. Recipient frames get the honorific 様 and sender frames get an empty one.
void Merge(TDesignDocument &document, const Customer &customer, bool sender)
{
    TFrameSets &frames = document.frames();
    frames.FindAs<TPosRect>(false, {TFrameRole::PostCode, sender})->SetText(customer.zip);
    auto *address = frames.FindAs<TAddressRect>(false, {TFrameRole::Address, sender});
    address->SetLine(0, customer.address1);
    address->SetLine(1, customer.address2);
    auto *name = frames.FindAs<TNameRect>(false, {TFrameRole::Name, sender});
    name->SetName(customer.name);
    name->SetHonorific(sender ? QString() : QStringLiteral("様"));
}

// A 400 × 400 RGB image with a red disc on a pale background. The same image is drawn by the plain
// run, saved as the PNG for glabels-3-batch and wrapped in the TLoadedImage for the print job.
QImage Picture()
{
    QImage picture(400, 400, QImage::Format_RGB888);
    picture.fill(QColor(250, 240, 220));
    QPainter painter(&picture);
    painter.setBrush(QColor(200, 60, 60));
    painter.drawEllipse(60, 60, 280, 280);
    return picture;
}

// The graphic is held by pointer, so it must outlive the document; main declares it before the
// document for that reason.
void Build(TDesignDocument &document, const TLoadedImage &graphic)
{
    document.CreateFrames();
    document.Paper.SetKind(PaperPostcard);
    document.Paper.SetWidth(TenthMm(1000));
    document.Paper.SetHeight(TenthMm(1480));
    // 100 mm and 148 mm at 96 dpi are 377.95 and 559.37 pixels, rounded to 378 and 559.
    document.PaperPixelWidth = 378;
    document.PaperPixelHeight = 559;
    document.Detail = TLayoutDetail::Defaults(TLayoutDetail::Paper::AddressPlain);
    ApplyDetailToFrames(document);
    // Every frame found by role and sender flag is moved to its place in Places and appended to
    // ZOrder. The illustration is appended after the frames, so it comes last in ZOrder.
    for (const Place &place : Places) {
        TDrawRect *frame = document.frames().Find(false, {place.role, place.sender});
        frame->SetDesignRect(place.rect);
        document.ZOrder.append(frame);
    }
    // The sender frames are merged once here; the MergeRecord hook merges them again for each
    // record.
    Merge(document, Sender, true);
    auto illust = std::make_unique<TIllustRect>();
    illust->SetDesignRect(PicturePlace);
    illust->SetGraphic(&graphic);
    // ZOrder gets only the raw pointer, while Illusts takes ownership. The pointer stays valid
    // after the move because the object itself does not move.
    document.ZOrder.append(illust.get());
    document.Illusts.push_back(std::move(illust));
    for (TDrawRect *object : document.ZOrder)
        object->Update(true);
}

QRect Device(const DesignRectangle &r)
{
    // Scales a design value by 600 / 96 and rounds it; for example, PicturePlace's left edge of 20
    // becomes 125 device pixels.
    auto px = [](int v) { return int(RoundOff(v * Dpi / 96.0)); };
    return QRect(px(r.Left), px(r.Top), px(r.width()), px(r.height()));
}

// The plain drawing: the same strings and picture at the frames' places.
void PlainPostcards(const QString &path, const std::vector<Customer> &customers, const QImage &picture)
{
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QSizeF(100, 148), QPageSize::Millimeter));
    writer.setPageMargins({});
    QPainter painter(&writer);
    QFont mincho(QStringLiteral("IPAMincho"));
    auto line = [&](const DesignRectangle &r, int pixels, const QString &text, int row = 0) {
        mincho.setPixelSize(pixels);
        painter.setFont(mincho);
        const QRect box = Device(r);
        painter.drawText(box.left(), box.top() + pixels * (row + 1), text);
    };
    for (size_t i = 0; i < customers.size(); ++i) {
        // The writer starts with one page, so a new page is opened only before the second and
        // later customers.
        if (i > 0)
            writer.newPage();
        const Customer &c = customers[i];
        painter.drawImage(Device(PicturePlace), picture);
        // The pixel sizes at 600 dpi match the point sizes used in OtherTemplate: 150 px is 18 pt
        // and 200 px is 24 pt.
        line(Places[0].rect, 150, c.zip);
        line(Places[1].rect, 110, c.address1);
        line(Places[1].rect, 110, c.address2, 1);
        line(Places[2].rect, 200, c.name + QStringLiteral(" 様"));
        line(Places[3].rect, 90, Sender.zip);
        line(Places[4].rect, 80, Sender.address1);
        line(Places[4].rect, 80, Sender.address2, 1);
        line(Places[5].rect, 100, Sender.name);
    }
}

// Converts 96-dpi design pixels to a millimetre string with two decimals, for example 20 →
// "5.29mm" and 96 → "25.40mm".
QString Mm(int designPixels)
{
    return QStringLiteral("%1mm").arg(designPixels * 25.4 / 96.0, 0, 'f', 2);
}

// The other program's postcard: the same places, texts from the CSV's columns, the picture from a file.
QString OtherTemplate(const QString &csv, const QString &png)
{
    // Transform attributes 1, 0, 0, 1, 0, 0, added to every object so that it is placed unrotated
    // and unscaled at its x and y.
    const QString identity = QStringLiteral(R"( a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")");
    auto text = [&](const DesignRectangle &r, int points, const QString &content) {
        return QStringLiteral(
                   R"(<Object-text x="%1" y="%2" w="%3" h="%4" justify="Left" valign="Top" auto_shrink="False"%5>)"
                   R"(<Span font_family="IPAMincho" font_size="%6" font_weight="Regular" font_italic="False" )"
                   R"(color="0x000000ff" line_spacing="1">%7</Span></Object-text>)")
            .arg(Mm(r.Left), Mm(r.Top), Mm(r.width()), Mm(r.height()), identity)
            .arg(points)
            .arg(content);
    };
    QString objects;
    objects += QStringLiteral(R"(<Object-image x="%1" y="%2" w="%3" h="%4" src="%5"%6/>)")
                   .arg(Mm(PicturePlace.Left), Mm(PicturePlace.Top), Mm(PicturePlace.width()),
                        Mm(PicturePlace.height()), png, identity);
    // The point sizes follow from the plain run's pixel sizes at 600 dpi: 110 px is 13.2 pt and is
    // given as 13, 90 px is 10.8 pt and is given as 11, and 80 px is 9.6 pt and is given as 10.
    objects += text(Places[0].rect, 18, QStringLiteral(R"(<Field name="zip"/>)"));
    // The field names must match the CSV header that main writes, because the Line1Keys merge
    // takes its keys from the first line.
    objects += text(Places[1].rect, 13, QStringLiteral(R"(<Field name="addr1"/><NL/><Field name="addr2"/>)"));
    objects += text(Places[2].rect, 24, QStringLiteral(R"(<Field name="name"/> 様)"));
    objects += text(Places[3].rect, 11, Sender.zip);
    objects += text(Places[4].rect, 10, Sender.address1 + QStringLiteral("<NL/>") + Sender.address2);
    objects += text(Places[5].rect, 12, Sender.name);
    return QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
<Template brand="Bench" part="postcard" size="Other" width="100mm" height="148mm" description="postcard">
<Label-rectangle id="0" width="100mm" height="148mm" round="0mm" x_waste="0mm" y_waste="0mm">
<Layout nx="1" ny="1" x0="0mm" y0="0mm" dx="100mm" dy="148mm"/>
</Label-rectangle>
</Template>
<Objects id="0" rotate="False">%1</Objects>
<Merge type="Text/Comma/Line1Keys" src="%2"/>
</Glabels-document>
)")
        .arg(objects, csv);
}

// Returns false when the file cannot be opened or write reports -1; the text is written as UTF-8.
bool WriteText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Runs pdfinfo and waits up to 60 seconds, then reads the number after "Pages:". It returns -1
// when that line is absent, including when pdfinfo cannot be started.
int PdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // An offscreen platform is set only if none is given, so the program runs without a display
    // but a caller can still choose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QTemporaryDir root;
    const std::vector<Customer> customers = MakeCustomers();

    const QString pdf = root.filePath(QStringLiteral("ours.pdf"));
    PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), pdf}});
    PrintSystem::SelectPrinter(0);
    QPrinter &printer = PrintSystem::CurrentPrinter();
    printer.setPageSize(QPageSize(QSizeF(100, 148), QPageSize::Millimeter));
    printer.setResolution(Dpi);
    // The metrics are set after the PDF printer is configured to 600 dpi, before the document is
    // built, so the frames are laid out for the same resolution.
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});

    const QImage picture = Picture();
    TLoadedImage graphic;
    graphic.kind = 1;
    graphic.image = picture;
    TDesignDocument document(DesignerKind::Address);
    Build(document, graphic);
    TDesignerPrintSettings settings;
    // One data entry per customer index, from 0 to 999.
    for (int i = 0; i < Customers; ++i)
        settings.DataList << i;
    settings.LabelStart = 1;
    settings.LabelCount = 1;
    TDesignerPrintHooks hooks;
    // For each record, the print job's index picks the customer; a negative index is clamped to 0.
    // The sender frames are merged again after the recipient.
    hooks.MergeRecord = [&](qint32 index) {
        Merge(document, customers[size_t(std::max(index, 0))], false);
        Merge(document, Sender, true);
    };
    const auto ours = [&] { PrintDesign(document, settings, QStringLiteral("宛名印刷"), hooks); };

    const QString plainPdf = root.filePath(QStringLiteral("plain.pdf"));
    const auto plain = [&] { PlainPostcards(plainPdf, customers, picture); };

    // A single untimed run of each side writes the two PDFs whose page counts and sizes are
    // printed before the timed rounds.
    ours();
    plain();
    std::printf("pages ours %d, plain %d; PDF bytes ours %lld, plain %lld\n", PdfPages(pdf), PdfPages(plainPdf),
                static_cast<long long>(QFileInfo(pdf).size()), static_cast<long long>(QFileInfo(plainPdf).size()));
    PrintComparisonHeader();
    PrintComparison(Compare({QStringLiteral("1,000 postcards vs plain QPainter"), ours, plain, 7, 1}), 2.0);

    const QString batch = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (batch.isEmpty()) {
        std::printf("glabels-3-batch is not installed (scripts/setup installs it): no comparison with it\n");
    } else {
        const QString csv = root.filePath(QStringLiteral("customers.csv"));
        const QString png = root.filePath(QStringLiteral("picture.png"));
        const QString card = root.filePath(QStringLiteral("postcard.glabels"));
        const QString otherPdf = root.filePath(QStringLiteral("other.pdf"));
        // The header line supplies the merge keys zip, addr1, addr2 and name. The rows are not
        // quoted, so a value containing a comma would shift the columns.
        QString rows = QStringLiteral("zip,addr1,addr2,name\n");
        for (const Customer &c : customers)
            rows += QStringLiteral("%1,%2,%3,%4\n").arg(c.zip, c.address1, c.address2, c.name);
        // If the CSV, the PNG or the template cannot be written, the benchmark ends with exit code
        // 1.
        if (!WriteText(csv, rows) || !picture.save(png) || !WriteText(card, OtherTemplate(csv, png)))
            return 1;
        const auto other = [&] {
            QProcess process;
            // The child's standard error goes to this process's standard error, so glabels-3-batch
            // messages stay visible.
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(batch, {QStringLiteral("-o"), otherPdf, card});
            // No timeout is set, so each timed round waits for glabels-3-batch to exit, however
            // long it takes.
            process.waitForFinished(-1);
        };
        other();
        std::printf("pages glabels-3-batch %d, PDF bytes %lld\n", PdfPages(otherPdf),
                    static_cast<long long>(QFileInfo(otherPdf).size()));
        PrintComparison(Compare({QStringLiteral("1,000 postcards vs glabels-3-batch"), ours, other, 5, 1}), 1.0);
    }
    std::printf("load %s\n", qPrintable(MachineLoad()));
    return 0;
}
