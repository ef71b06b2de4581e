#include "drawing/model/MetafileEx.h"

#include <QPaintDevice>
#include <QPainter>

void TMetafileEx::Clear()
{
    picture = QPicture();
    width = 0;
    height = 0;
}

void TMetafileEx::Record(int Width, int Height, const std::function<void(QPainter &)> &Paint)
{
    Clear();
    if (Width <= 0 || Height <= 0)
        return;
    QPicture recording;
    {
        QPainter painter(&recording);
        painter.setClipRect(0, 0, Width, Height);
        Paint(painter);
    }
    recording.setBoundingRect(QRect(0, 0, Width, Height));
    picture = recording;
    width = Width;
    height = Height;
}

void TMetafileEx::Draw(QPainter &Canvas, const QRect &Rect) const
{
    if (IsEmpty() || Rect.isEmpty())
        return;
    Canvas.save();
    Canvas.translate(Rect.topLeft());
    Canvas.scale(double(Rect.width()) / width, double(Rect.height()) / height);
    // A picture replays scaled by the target's logical dpi over its own: undone here, so that one
    // recorded pixel is one unit of the canvas.
    if (const QPaintDevice *device = Canvas.device()) {
        Canvas.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                     double(picture.logicalDpiY()) / device->logicalDpiY());
    }
    Canvas.drawPicture(0, 0, picture);
    Canvas.restore();
}
