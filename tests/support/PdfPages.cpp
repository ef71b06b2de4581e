/*
 * Runs pdftotext and pdftoppm as child processes and turns their output into words with pixel
 * boxes and into page images. PdfWords splits the bounding-box HTML from pdftotext at each page
 * tag, then matches the word elements in each page with one regular expression. It scales their
 * coordinates from points to pixels and unescapes their text. The list helpers then pick word
 * texts out in order.
 */
#include "support/PdfPages.h"

#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The result is empty on any failure: not finished within two minutes, crashed, or a nonzero exit
// code. A caller therefore can't tell a failure from an empty output.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
QString Unescaped(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    plain.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

} // namespace

QList<QList<PdfWord>> PdfWords(const QString &pdf, int dpi)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // PDF coordinates are in points, 72 to the inch. At 300 dpi the scale is 300 / 72 ≈ 4.17, so a
    // word at xMin 72 starts at pixel 300.
    const double scale = dpi / 72.0;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QList<PdfWord>> pages;
    // The part before the first "<page " is the document head, so the loop starts at index 1. A
    // page without words still gets an empty list. When Run failed, html is empty, split gives a
    // single part, and no pages result.
    const QStringList parts = html.split(QStringLiteral("<page "));
    for (qsizetype n = 1; n < parts.size(); ++n) {
        QList<PdfWord> words;
        for (auto it = word.globalMatch(parts[n]); it.hasNext();) {
            const auto m = it.next();
            const QPointF topLeft(m.captured(1).toDouble() * scale, m.captured(2).toDouble() * scale);
            const QPointF bottomRight(m.captured(3).toDouble() * scale, m.captured(4).toDouble() * scale);
            words.append({Unescaped(m.captured(5)), QRectF(topLeft, bottomRight)});
        }
        pages.append(words);
    }
    return pages;
}

// Giving the same page to -f and -l with -singlefile makes pdftoppm write exactly base + ".png",
// with no page-number suffix. Anti-aliasing is off for text and vectors, so pixels keep exact
// colours. The temporary folder goes away when dir leaves scope, after the read.
QImage PdfPageImage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess rasteriser;
    rasteriser.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                      QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), QString::number(page),
                      QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                      QStringLiteral("-png"), pdf, base});
    if (!rasteriser.waitForFinished(120000) || rasteriser.exitCode() != 0)
        return {};
    // A whole page at 600 dpi passes Qt's default limit for reading images.
    QImageReader reader(base + QStringLiteral(".png"));
    // The limit is in megabytes.
    reader.setAllocationLimit(1024);
    // A failed read yields a null image, which stays null after the conversion.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QStringList WordTexts(const QList<PdfWord> &words)
{
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    return texts;
}

// The pointer points into words, so it holds only while that list lives unchanged.
const PdfWord *FindWord(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

QStringList Starting(const QStringList &words, const QString &prefix)
{
    QStringList found;
    for (const QString &w : words)
        if (w.startsWith(prefix))
            found << w;
    return found;
}

QStringList Numbers(const QStringList &words)
{
    QStringList found;
    for (const QString &w : words) {
        bool ok = false;
        // toInt accepts a sign, so "-3" counts, but "3.5", "1,000" and values beyond the int range
        // don't.
        w.toInt(&ok);
        if (ok)
            found << w;
    }
    return found;
}

// Sequence(1, 3, "No") gives "No1", "No2", "No3"; when from is greater than to, the list is empty.
QStringList Sequence(int from, int to, const QString &prefix)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << prefix + QString::number(n);
    return list;
}
