/*
 * TextRecorder collects the texts sent to the sink while the painting goes into a QPicture. Record
 * clears the cache first, then stores the picture, the texts, the kept rectangle, the dpi and the
 * size. Draw maps the recorded pixels onto a target rectangle, plays the picture, and then draws
 * the texts again through PainterText, clipped to the kept part.
 */
#include "drawing/model/MetafileEx.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

class TextRecorder : public DrawSink
{
public:
    // Holds a reference to the list owned by Record; the recorder lives only inside Record's
    // painting scope.
    explicit TextRecorder(QList<TextOutput> &texts) : texts(texts) {}
    void Output(const TextOutput &output) override { texts.append(output); }

private:
    QList<TextOutput> &texts;
};

} // namespace

void TMetafileEx::Clear()
{
    picture = QPicture();
    texts.clear();
    kept = QRect();
    width = 0;
    height = 0;
}

void TMetafileEx::Record(int Width, int Height, const std::function<void(QPainter &)> &Paint)
{
    // Keeps the whole area at 96 × 96 dpi; anything sent to the sink is not passed to Paint.
    Record(Width, Height, QRect(0, 0, Width, Height), 96, 96, [&](QPainter &painter, DrawSink &) { Paint(painter); });
}

void TMetafileEx::Record(int Width, int Height, const QRect &Kept, int DpiX, int DpiY,
                         const std::function<void(QPainter &, DrawSink &)> &Paint)
{
    // Clearing first means a zero or negative size leaves an empty cache, for which IsEmpty is
    // true.
    Clear();
    if (Width <= 0 || Height <= 0)
        return;
    const QRect whole(0, 0, Width, Height);
    QPicture recording;
    QList<TextOutput> outputs;
    {
        // The painter ends with this scope, which completes the picture before it is read below.
        QPainter painter(&recording);
        painter.setClipRect(whole);
        // The painting is clipped to the kept part here; texts are not clipped when recorded, so
        // Draw clips them later.
        if (Kept != whole)
            painter.setClipRect(Kept, Qt::IntersectClip);
        TextRecorder recorder(outputs);
        Paint(painter, recorder);
    }
    // The picture's own bounding rectangle grows only with what was painted inside the clip.
    if (recording.boundingRect().isValid()) {
        recording.setBoundingRect(whole);
        picture = recording;
    }
    texts = outputs;
    // Kept is held within the recorded size, so a Kept reaching past it replays only the overlap.
    kept = Kept.intersected(whole);
    dpiX = DpiX;
    dpiY = DpiY;
    width = Width;
    height = Height;
}

void TMetafileEx::Draw(QPainter &Canvas, const QRect &Rect) const
{
    if (IsEmpty() || Rect.isEmpty())
        return;
    Canvas.save();
    Canvas.translate(Rect.topLeft());
    // Maps recorded pixels onto the target: 400 × 200 pixels drawn into 100 × 50 scale by 0.25
    // each way.
    Canvas.scale(double(Rect.width()) / width, double(Rect.height()) / height);
    if (!picture.isNull()) {
        Canvas.save();
        // A picture replays scaled by the target's logical dpi over its own: undone here, so that one
        // recorded pixel is one unit of the canvas.
        if (const QPaintDevice *device = Canvas.device()) {
            Canvas.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                         double(picture.logicalDpiY()) / device->logicalDpiY());
        }
        Canvas.drawPicture(0, 0, picture);
        Canvas.restore();
    }
    if (!texts.isEmpty() && !kept.isEmpty()) {
        // Clips the texts to the kept part, as the painting was clipped at recording.
        Canvas.setClipRect(kept, Qt::IntersectClip);
        PainterText text(Canvas, dpiX, dpiY);
        for (const TextOutput &output : texts)
            text.Output(output);
    }
    Canvas.restore();
}
