// Merged recipient blocks printed into a 600-dpi PDF file, one postcard page each: a postal code in
// its boxes, a three-line vertical address with digits and a vertical name with its honorific and two
// joint names, from 1,000 different addresses. Each block
// is filled, updated, given its print offset and printed. The reference draws the same characters at
// the same places with plain QPainter::drawText on a QPdfWriter (one call per character of a vertical
// line). Each iteration runs ours and then the reference; the counters are the medians and their ratio.
// Then 1,000 company name blocks from random texts, horizontal and vertical, the same way.
#include "bench/BenchSupport.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/FontSubstitutes.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int Dpi = 600;

struct Fixture
{
    QString postCode;
    QString lines[3];
    QString name;
};

QString FullWidthNumber(int n)
{
    QString digits = QString::number(n);
    for (QChar &c : digits)
        c = QChar(c.unicode() - u'0' + u'０');
    return digits;
}

// 1,000 different addresses: prefecture and city, town with block numbers, building with a room.
std::vector<Fixture> Fixtures()
{
    const QStringList cities = {
        QStringLiteral("東京都港区"),         QStringLiteral("東京都新宿区"),
        QStringLiteral("大阪府大阪市北区"),   QStringLiteral("京都府京都市中京区"),
        QStringLiteral("北海道札幌市中央区"), QStringLiteral("福岡県福岡市博多区"),
        QStringLiteral("愛知県名古屋市中区"), QStringLiteral("宮城県仙台市青葉区"),
        QStringLiteral("広島県広島市中区"),   QStringLiteral("神奈川県横浜市西区"),
    };
    const QStringList towns = {
        QStringLiteral("芝公園"), QStringLiteral("西新宿"),       QStringLiteral("梅田"), QStringLiteral("河原町"),
        QStringLiteral("大通西"), QStringLiteral("博多駅前"),     QStringLiteral("栄"),   QStringLiteral("一番町"),
        QStringLiteral("紙屋町"), QStringLiteral("みなとみらい"),
    };
    QRandomGenerator random(59);
    std::vector<Fixture> fixtures;
    for (int i = 0; i < 1000; ++i) {
        Fixture f;
        f.postCode = QStringLiteral("%1").arg(random.bounded(10000000), 7, 10, QLatin1Char('0'));
        f.lines[0] = cities[i % 10];
        f.lines[1] = towns[(i / 10) % 10] + FullWidthNumber(1 + i / 100) + QStringLiteral("丁目") +
                     FullWidthNumber(1 + random.bounded(30)) + QStringLiteral("番") +
                     FullWidthNumber(1 + random.bounded(20)) + QStringLiteral("号");
        f.lines[2] = QStringLiteral("第%1ビル").arg(FullWidthNumber(1 + random.bounded(9))) +
                     FullWidthNumber(100 + random.bounded(900)) + QStringLiteral("号室");
        const QStringList families = {QStringLiteral("山田"), QStringLiteral("佐藤"), QStringLiteral("鈴木"),
                                      QStringLiteral("高橋"), QStringLiteral("田中")};
        const QStringList givens = {QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("一"),
                                    QStringLiteral("健太郎")};
        f.name = families[i % 5] + u'　' + givens[(i / 5) % 4];
        fixtures.push_back(f);
    }
    return fixtures;
}

// Paints page after page of postcard size into a PDF file written into memory at 600 dpi.
template <typename Paint>
qint64 PrintPages(int pages, Paint paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Dpi);
        writer.setPageSize(QPageSize(QSizeF(100, 148), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            paint(painter, page);
        }
    }
    return buffer.size();
}

// What a block drew, in page pixels, for the reference.
class Recorder : public DrawSink
{
public:
    void Output(const TextOutput &output) override { outputs.push_back(output); }
    std::vector<TextOutput> outputs;
};

void Record(TMetaRect &object, QPoint origin, std::vector<TextOutput> &outputs)
{
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterText metrics(painter, Dpi, Dpi);
    Recorder recorder;
    const DeviceRectangle &rect = object.printRect();
    object.DrawContents(painter, metrics, recorder, QSize(rect.width(), rect.height()));
    for (TextOutput &output : recorder.outputs) {
        output.x += origin.x();
        output.y += origin.y();
        outputs.push_back(output);
    }
}

// The reference's drawing of one output: a vertical line one character below the other, a text with
// advances one character at each advance, any other text at once.
void DrawPlain(QPainter &painter, const TextOutput &output)
{
    const QFont font = QtFont(output.font);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (output.font.face.vertical) {
        int y = output.y + metrics.ascent();
        for (QChar c : output.text) {
            painter.drawText(output.x - metrics.horizontalAdvance(c), y, QString(c));
            y += metrics.horizontalAdvance(c);
        }
    } else if (!output.advances.isEmpty()) {
        int x = output.x;
        for (qsizetype i = 0; i < output.text.size(); ++i) {
            painter.drawText(x, output.y + metrics.ascent(), QString(output.text[i]));
            x += output.advances[i];
        }
    } else {
        painter.drawText(output.x, output.y + metrics.ascent(), output.text);
    }
}

// Prints count blocks, one page each, as fill sets them up, against the same characters at the same
// places drawn plainly (recorded once from the same layouts).
void CompareBlocks(const QString &what, int count, const std::function<void(int)> &fill,
                   const std::vector<TMetaRect *> &objects)
{
    std::vector<std::vector<TextOutput>> pages(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        fill(i);
        for (TMetaRect *object : objects)
            Record(*object, object->printRect().toQRect().topLeft(), pages[size_t(i)]);
    }
    PrintComparison(Compare({what,
                             [&] {
                                 benchmark::DoNotOptimize(PrintPages(count, [&](QPainter &painter, int page) {
                                     fill(page);
                                     for (TMetaRect *object : objects)
                                         object->Print(painter, 0, 0);
                                 }));
                             },
                             [&] {
                                 benchmark::DoNotOptimize(PrintPages(count, [&](QPainter &painter, int page) {
                                     painter.setPen(Qt::black);
                                     for (const TextOutput &output : pages[size_t(page)])
                                         DrawPlain(painter, output);
                                 }));
                             },
                             5, 1}),
                    3.0);
}

void Prepare(TMetaRect &object)
{
    object.Update(false);
    object.SetPrintOffset(QPoint(0, 0), true);
}

void RecipientBlocks()
{
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});
    const std::vector<Fixture> fixtures = Fixtures();
    TPosRect code;
    code.SetDesignRect({166, 45, 346, 75});
    TAddressRect address;
    address.SetHorizontal(false);
    address.SetDesignRect({250, 95, 360, 420});
    TNameRect name;
    name.SetHorizontal(false);
    name.SetDesignRect({150, 95, 240, 420});
    const auto fill = [&](int i) {
        const Fixture &f = fixtures[size_t(i)];
        code.ClearData();
        address.ClearData();
        name.ClearData();
        code.SetText(f.postCode);
        for (int line = 0; line < 3; ++line)
            address.SetLine(line, f.lines[line]);
        name.SetName(f.name);
        name.SetHonorific(QStringLiteral("様"));
        name.SetJointNameCount(2);
        name.SetJointName(0, QStringLiteral("花子"));
        name.SetJointHonorific(0, QStringLiteral("様"));
        name.SetJointName(1, QStringLiteral("一郎"));
        name.SetJointHonorific(1, QStringLiteral("様"));
        Prepare(code);
        Prepare(address);
        Prepare(name);
    };
    CompareBlocks(QStringLiteral("%1 recipient blocks (postal code, address, name with two joint names), "
                                 "vertical, 600-dpi PDF")
                      .arg(fixtures.size()),
                  int(fixtures.size()), fill, {&code, &address, &name});
}

// Company addressees from random pieces (company, department, post and a person), with the company
// break and the spacing on; each page holds a horizontal and a vertical one.
void CompanyBlocks()
{
    SetCurrentPrinter(PrinterMetrics{true, Dpi, Dpi, 0, 0});
    const QStringList kinds = {QStringLiteral("株式会社"), QStringLiteral("有限会社"), QStringLiteral("合同会社")};
    const QStringList firms = {QStringLiteral("山田商事"), QStringLiteral("東西物産"), QStringLiteral("日本料理研究所"),
                               QStringLiteral("北海水産"), QStringLiteral("中央食品工業")};
    const QStringList branches = {QString(), QStringLiteral("東京本社"), QStringLiteral("大阪支店"),
                                  QStringLiteral("名古屋営業所")};
    const QStringList departments = {QStringLiteral("営業部"), QStringLiteral("総務部　人事課"),
                                     QStringLiteral("購買部"), QStringLiteral("経理部")};
    const QStringList posts = {QString(), QStringLiteral("部長"), QStringLiteral("課長"),
                               QStringLiteral("営業企画推進担当")};
    const QStringList people = {QStringLiteral("山田　太郎"), QStringLiteral("佐藤　花子"), QStringLiteral("鈴木　一"),
                                QStringLiteral("高橋　健太郎")};
    QRandomGenerator random(65);
    const auto pick = [&](const QStringList &list) { return list[random.bounded(int(list.size()))]; };
    struct Block
    {
        QString company, department, post, person;
    };
    std::vector<Block> blocks;
    for (int i = 0; i < 1000; ++i) {
        QString company = pick(kinds) + u'　' + pick(firms);
        if (const QString branch = pick(branches); !branch.isEmpty())
            company += u'　' + branch;
        blocks.push_back({company, pick(departments), pick(posts), pick(people)});
    }
    TNameRect horizontal;
    horizontal.SetDesignRect({20, 440, 360, 540});
    TNameRect vertical;
    vertical.SetHorizontal(false);
    vertical.SetDesignRect({150, 95, 260, 420});
    for (TNameRect *name : {&horizontal, &vertical}) {
        name->SetCustomerKind(2);
        name->SetCompanyBreak(true);
        name->SetCharSpacing(true);
    }
    const auto fill = [&](int page) {
        for (int k = 0; k < 2; ++k) {
            TNameRect &name = k == 0 ? horizontal : vertical;
            const Block &b = blocks[size_t(2 * page + k)];
            name.ClearData();
            name.SetCompany(b.company);
            name.SetSubLine(0, b.department);
            name.SetPost(b.post);
            name.SetName(b.person);
            name.SetHonorific(QStringLiteral("様"));
            Prepare(name);
        }
    };
    CompareBlocks(QStringLiteral("%1 company name blocks, a horizontal and a vertical one a page, 600-dpi PDF")
                      .arg(blocks.size()),
                  int(blocks.size() / 2), fill, {&horizontal, &vertical});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes(); // as the program does at start-up: the layouts' faces are the IPA fonts
    PrintComparisonHeader();
    RecipientBlocks();
    CompanyBlocks();
    return 0;
}
