// A designer document of 200 free objects (50 of each kind) with every data frame placed, saved and
// read back through the document file, against the same records written with a plain ObjectWriter
// and the same JPEG bytes through WriteFileAtomically, and read with a plain ObjectReader into fresh
// objects, in alternating rounds. The thumbnail (rendering and JPEG) is timed on its own.
#include "bench/BenchSupport.h"
#include "common/units/Lengths.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentFile.h"
#include "designers/model/Thumbnail.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectStream.h"
#include "platform/AtomicFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Each of the four free-object kinds gets this many objects, 200 in all.
constexpr int EachKind = 50;
constexpr int Rounds = 15;

// The n-th object's rectangle: left 5 + 7n mod 300, top 8 + 13n mod 500, width 40 + n mod 20 and
// height 30 + n mod 15. For example, n = 3 gives left 26, top 47, right 69 and bottom 80.
DesignRectangle Place(int n)
{
    const qint32 left = 5 + (n * 7) % 300, top = 8 + (n * 13) % 500;
    return {left, top, left + 40 + n % 20, top + 30 + n % 15};
}

// Creates a T at Place(n), puts it at the front of ZOrder, transfers ownership to list and returns
// a reference to the object now held there.
template <class T>
T &OnTop(TDesignDocument &document, std::vector<std::unique_ptr<T>> &list, int n)
{
    auto object = std::make_unique<T>();
    object->SetDesignRect(Place(n));
    document.ZOrder.prepend(object.get());
    list.push_back(std::move(object));
    return *list.back();
}

void Fill(TDesignDocument &document)
{
    document.CreateFrames();
    document.PaperPixelWidth = 378;
    document.PaperPixelHeight = 559;
    document.Detail = TLayoutDetail::Defaults(TLayoutDetail::Paper::AddressPlain);
    ApplyDetailToFrames(document);
    // One counter runs through the frames and then through all 200 free objects, so each object
    // gets a different n for Place.
    int n = 0;
    // The frames are appended to ZOrder while the free objects are prepended, so the free objects
    // come before the frames in ZOrder.
    for (const TFrame &frame : document.frames().Normal()) {
        frame.Object->SetDesignRect(Place(++n));
        document.ZOrder.append(frame.Object);
    }
    QImage picture(64, 48, QImage::Format_RGB888);
    picture.fill(QColor(180, 90, 40));
    TLoadedImage graphic;
    graphic.kind = 1;
    graphic.image = picture;
    for (int i = 0; i < EachKind; ++i) {
        OnTop(document, document.Illusts, ++n).SetGraphic(&graphic);
        TWordRect &word = OnTop(document, document.Words, ++n);
        word.SetLineCount(2);
        word.SetLine(0, QStringLiteral("季節のご挨拶 %1").arg(i));
        word.SetLine(1, QStringLiteral("本年もよろしくお願い申し上げます"));
        TFigureRect &figure = OnTop(document, document.Figures, ++n);
        figure.SetKind(fkEllipse);
        figure.SetFill(true);
        OnTop(document, document.QRCodes, ++n).SetText(QStringLiteral("https://example.jp/%1").arg(i));
    }
}

// Every object's record after its drawing-order index, as the document stores them, with the JPEG bytes.
QByteArray PlainRecords(const TDesignDocument &document, const QByteArray &jpeg)
{
    // The layout is an int32 JPEG length, then the JPEG bytes, then for each object its int32
    // drawing-order index followed by its own stream record.
    ObjectWriter writer;
    writer.writeInt32(qint32(jpeg.size()));
    writer.writeBytes(jpeg);
    auto write = [&](const TDrawRect &object) {
        writer.writeInt32(document.ZIndexOf(&object));
        object.SaveToStream(writer);
    };
    // The order here is first the frames without the split flag, then those with it, then Illusts,
    // Words, Figures and QRCodes. RecordClasses and the plain loader depend on this order.
    for (const bool split : {false, true})
        for (const TFrame &frame : document.frames().Set(split))
            write(*frame.Object);
    for (const auto &object : document.Illusts)
        write(*object);
    for (const auto &object : document.Words)
        write(*object);
    for (const auto &object : document.Figures)
        write(*object);
    for (const auto &object : document.QRCodes)
        write(*object);
    return writer.bytes();
}

// The classes in the order PlainRecords writes them.
std::vector<const TDrawClass *> RecordClasses(const TDesignDocument &document)
{
    std::vector<const TDrawClass *> classes;
    for (const bool split : {false, true})
        for (const TFrame &frame : document.frames().Set(split))
            classes.push_back(&frame.Object->ClassType());
    for (int i = 0; i < EachKind; ++i)
        classes.push_back(&TIllustRect::DrawClass);
    for (int i = 0; i < EachKind; ++i)
        classes.push_back(&TWordRect::DrawClass);
    for (int i = 0; i < EachKind; ++i)
        classes.push_back(&TFigureRect::DrawClass);
    for (int i = 0; i < EachKind; ++i)
        classes.push_back(&TQRCodeRect::DrawClass);
    return classes;
}

// Returns an empty array when the file cannot be opened.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SaveAndLoad()
{
    TDesignDocument document(DesignerKind::Address);
    Fill(document);
    // The thumbnail is encoded once here, so the save comparison measures writing with the JPEG
    // already available; rendering is timed separately below.
    const QByteArray jpeg = EncodeJpeg(RenderThumbnail(document));
    QTemporaryDir folder;
    const QString oursPath = folder.filePath(QStringLiteral("Layout/ours.gpl"));
    const QString plainPath = folder.filePath(QStringLiteral("plain.bin"));

    PrintComparison(
        Compare({QStringLiteral("save, 200 objects, thumbnail given"),
                 [&] { benchmark::DoNotOptimize(WriteDocumentFile(document, oursPath, jpeg)); },
                 [&] { benchmark::DoNotOptimize(WriteFileAtomically(plainPath, PlainRecords(document, jpeg))); },
                 Rounds, 0}),
        1.5);

    // The frames are created before loading, so ApplyParsedDocument has frames to fill in.
    TDesignDocument target(DesignerKind::Address);
    target.CreateFrames();
    std::vector<std::unique_ptr<TDrawRect>> fresh;
    const std::vector<const TDrawClass *> classes = RecordClasses(document);
    PrintComparison(Compare({QStringLiteral("load, 200 objects"),
                             [&] {
                                 TDocumentRead read = ReadDocumentFile(DesignerKind::Address, oursPath);
                                 ApplyParsedDocument(target, *read.Document);
                             },
                             [&] {
                                 ObjectReader reader(ReadAll(plainPath));
                                 // Skips the JPEG, using the length stored in front of it.
                                 reader.readBytes(reader.readInt32());
                                 for (const TDrawClass *drawClass : classes) {
                                     // The drawing-order index is read and dropped; only the
                                     // records are loaded into new objects of the listed classes.
                                     reader.readInt32();
                                     std::unique_ptr<TDrawRect> object = CreateDrawObject(*drawClass);
                                     object->LoadFromStream(reader);
                                     fresh.push_back(std::move(object));
                                 }
                             },
                             Rounds, 1,
                             [&] {
                                 // Runs between rounds: it clears the target and drops the plainly
                                 // loaded objects, so every round loads into an empty layout and
                                 // fresh does not grow.
                                 ClearLayout(target);
                                 fresh.clear();
                             }}),
                    1.5);

    std::vector<double> ms;
    // Every round, including the first, both renders and encodes, and each is timed in
    // milliseconds.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(EncodeJpeg(RenderThumbnail(document)));
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    PrintTime(QStringLiteral("thumbnail, 200 objects, rendered and encoded"), SpreadOf(ms), Rounds, 0);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is always forced here, so QGuiApplication can render the thumbnail
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PrintComparisonHeader();
    SaveAndLoad();
    return 0;
}
