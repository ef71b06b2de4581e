// The address designer's surface with a postcard of 200 objects (50 texts, 50 names, 50 figures, 50
// illustrations) at 100 %: one drag-over step of 10 selected objects (the outlines moved and the part
// of the panel they changed painted again) and a full repaint of the panel (the page drawn anew from
// every object's cache, then the marks), against the plain QPainter replay of the same 200 objects
// recorded once as pictures, in alternating rounds.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/database/DBInfo.h"
#include "designers/layout/Layout.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/NameRect.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int EachKind = 50;
constexpr int Selected = 10;

DesignRectangle Place(int n)
{
    const qint32 left = 5 + (n * 7) % 300, top = 8 + (n * 13) % 500;
    return {left, top, left + 40 + n % 20, top + 30 + n % 15};
}

// 200 objects in the drawing order, owned by the document's lists (and, for the names, by Names).
void Fill(TDesignDocument &document, std::vector<std::unique_ptr<TNameRect>> &names)
{
    document.ZOrder.clear();
    QImage picture(64, 48, QImage::Format_RGB888);
    picture.fill(QColor(180, 90, 40));
    TLoadedImage graphic;
    graphic.kind = 1;
    graphic.image = picture;
    const auto place = [&](TDrawRect &object, int n) {
        object.SetDesignRect(Place(n));
        document.ZOrder.prepend(&object);
    };
    int n = 0;
    for (int i = 0; i < EachKind; ++i) {
        auto illust = std::make_unique<TIllustRect>();
        illust->SetGraphic(&graphic);
        place(*illust, ++n);
        document.Illusts.push_back(std::move(illust));
        auto word = std::make_unique<TWordRect>();
        word->SetLineCount(2);
        word->SetLine(0, QStringLiteral("季節のご挨拶 %1").arg(i));
        word->SetLine(1, QStringLiteral("本年もよろしくお願い申し上げます"));
        place(*word, ++n);
        document.Words.push_back(std::move(word));
        auto figure = std::make_unique<TFigureRect>();
        figure->SetKind(fkEllipse);
        figure->SetFill(true);
        place(*figure, ++n);
        document.Figures.push_back(std::move(figure));
        auto name = std::make_unique<TNameRect>();
        name->SetName(QStringLiteral("山田　太郎%1").arg(i));
        name->SetHonorific(QStringLiteral("様"));
        place(*name, ++n);
        names.push_back(std::move(name));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;

    TLayoutForm form;
    form.resize(900, 800);
    TDesignDocument &document = form.Document;
    std::vector<std::unique_ptr<TNameRect>> names;
    Fill(document, names);
    document.PaperPixelWidth = 378;
    document.PaperPixelHeight = 559;
    document.PrintableRect = {0, 0, 378, 559};
    document.DocumentOpen = true;
    form.ui.sbxPreview->resize(800, 700);
    form.cbxRatioClick(5);
    TPaintPanel &panel = *form.ui.pnlCard;
    if (document.ZoomRatio != 1.0 || panel.size() != QSize(378, 559)) {
        std::fprintf(stderr, "the surface is not laid out at 100 %%\n");
        return 1;
    }
    QImage frame(panel.size(), QImage::Format_RGB32);
    panel.render(&frame); // every object's cache is made here, before the timing

    // Ten objects selected, the first primary; a press on it starts the drag.
    for (int z = 0; z < Selected; ++z)
        document.Selection.append(z * 19);
    document.PrimaryIndex = 0;
    const ViewRectangle first = document.ZOrder[0]->GetViewRect();
    const QPoint press((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), QPointF(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    form.pnlCardMouseDown(&down);
    QMouseEvent begin(QEvent::MouseMove, QPointF(press + QPoint(1, 1)), QPointF(press + QPoint(1, 1)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    form.pnlCardMouseMove(&begin);
    if (!form.Surface.Dragging) {
        std::fprintf(stderr, "the drag did not begin\n");
        return 1;
    }

    // The reference: each object's drawing recorded once, replayed onto a white page.
    std::vector<QPicture> pictures(size_t(document.ZOrder.size()));
    for (qsizetype i = document.ZOrder.size() - 1; i >= 0; --i) {
        QPainter recorder(&pictures[size_t(i)]);
        document.ZOrder[i]->Draw(recorder, 0, 0);
    }
    QImage plain(panel.size(), QImage::Format_RGB32);
    const auto replay = [&] {
        plain.fill(Qt::white);
        QPainter painter(&plain);
        for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture)
            painter.drawPicture(0, 0, *picture);
    };
    const auto repaint = [&] {
        form.RepaintSurface();
        panel.render(&frame);
    };
    int step = 0;
    const auto dragStep = [&] {
        const QPoint to = press + QPoint(5 + step % 7, 3 + step % 5);
        ++step;
        const QRegion changed = form.DragOutlines(to);
        panel.render(&frame, changed.boundingRect().topLeft(), changed);
    };

    PrintComparisonHeader();
    const BenchFigures drag =
        Compare({QStringLiteral("drag step, 10 of 200 objects / full repaint"), dragStep, repaint});
    PrintComparison(drag, 0.1);
    const BenchFigures full = Compare({QStringLiteral("full repaint / plain replay of 200 pictures"), repaint, replay});
    PrintComparison(full, 1.5);
    std::printf("load %s\n", qPrintable(MachineLoad()));
    document.Selection.clear();
    document.PrimaryIndex = -1;
    document.ZOrder.clear();
    return 0;
}
