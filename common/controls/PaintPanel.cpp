// Painting and auto-sizing of the bitmap panel.
#include "common/controls/PaintPanel.h"

#include <QPainter>

namespace {

// Draws width rings of the two colours (top and left, then bottom and right), narrowing the
// rectangle by one pixel per ring.
void Frame3D(QPainter &painter, QRect &rect, const QColor &topLeft, const QColor &bottomRight, int width)
{
    // The rectangle is taken by reference, so the caller gets it back narrowed. The loop stops
    // early once it turns invalid: a 4x4 rectangle asked for 3 rings gets 2, going 4x4, then 2x2,
    // then 0x0.
    for (; width > 0 && rect.isValid(); --width) {
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        // The bottom and right edges are drawn after the top and left ones. So the top-right and
        // bottom-left corner pixels take the bottomRight colour.
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

// The panel's colour starts as the palette's button colour.
TPaintPanel::TPaintPanel(QWidget *parent) : QWidget(parent), color(palette().color(QPalette::Button))
{
    // A click gives it the focus, so its owner can take the arrow keys.
    setFocusPolicy(Qt::ClickFocus);
}

void TPaintPanel::SetImage(const QImage &value)
{
    image = value;
    imageChanged();
}

void TPaintPanel::imageChanged()
{
    if (autoSize && !image.isNull()) {
        // For example, with border 1 and both bevels raised at width 2, the frame is 5. A 100x50
        // image then makes the panel 110x60. A null image leaves the size alone.
        const int frames = 2 * frameWidth();
        resize(image.width() + frames, image.height() + frames);
    }
    update();
}

void TPaintPanel::SetCenter(bool value)
{
    center = value;
    update();
}

void TPaintPanel::SetColor(const QColor &value)
{
    color = value;
    update();
}

void TPaintPanel::SetBevelOuter(TPanelBevel value)
{
    bevelOuter = value;
    update();
}

void TPaintPanel::SetBevelInner(TPanelBevel value)
{
    bevelInner = value;
    update();
}

void TPaintPanel::SetBevelWidth(int value)
{
    bevelWidth = value;
    update();
}

void TPaintPanel::SetBorderWidth(int value)
{
    borderWidth = value;
    update();
}

void TPaintPanel::SetCaption(const QString &value)
{
    caption = value;
    update();
}

void TPaintPanel::SetAlignment(TAlignment value)
{
    alignment = value;
    update();
}

void TPaintPanel::SetAutoSize(bool value)
{
    autoSize = value;
    // CanAutoSize overwrites only the sides that the alignment leaves free. With alTop the width
    // stays and the height becomes the image's height plus both frames.
    int width = this->width();
    int height = this->height();
    if (autoSize && CanAutoSize(width, height))
        resize(width, height);
}

int TPaintPanel::frameWidth() const
{
    return borderWidth + (bevelOuter != bvNone ? bevelWidth : 0) + (bevelInner != bvNone ? bevelWidth : 0);
}

bool TPaintPanel::CanAutoSize(int &NewWidth, int &NewHeight) const
{
    if (image.isNull())
        return false;
    const int frames = 2 * frameWidth();
    if (align == alNone || align == alLeft || align == alRight)
        NewWidth = image.width() + frames;
    if (align == alNone || align == alTop || align == alBottom)
        NewHeight = image.height() + frames;
    return true;
}

void TPaintPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect = this->rect();
    painter.fillRect(rect, color);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const auto bevel = [&](TPanelBevel kind) {
        if (kind == bvLowered)
            Frame3D(painter, rect, shadow, highlight, bevelWidth);
        else if (kind != bvNone)
            Frame3D(painter, rect, highlight, shadow, bevelWidth);
    };
    // The outer bevel, then a border in the panel colour, then the inner bevel each narrow rect in
    // turn. What is left is the interior used by the image, OnPaint and the caption.
    bevel(bevelOuter);
    Frame3D(painter, rect, color, color, borderWidth);
    bevel(bevelInner);

    if (!image.isNull() && rect.isValid()) {
        // The rectangle's size of the image, from its top-left corner or around its centre; the
        // parts outside the image keep the panel's colour.
        const QPoint origin =
            center ? QPoint((image.width() - rect.width()) / 2, (image.height() - rect.height()) / 2) : QPoint(0, 0);
        const QRect source = QRect(origin, rect.size()).intersected(image.rect());
        if (!source.isEmpty())
            painter.drawImage(rect.topLeft() + (source.topLeft() - origin), image, source);
    }
    // The handler gets the interior rectangle after the image is drawn, so the caption is painted
    // over whatever it draws.
    if (OnPaint)
        OnPaint(this, painter, rect);
    if (!caption.isEmpty()) {
        const int lineHeight = fontMetrics().height(); // the height of "W" in the panel's font
        // The line is centred in the interior: top 5, bottom 54 and a line height of 14 give y =
        // (5 + 55 - 14) / 2 = 23.
        const QRect line(rect.left(), (rect.top() + rect.bottom() + 1 - lineHeight) / 2, rect.width(), lineHeight);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(line, ToQtAlignment(alignment) | Qt::TextExpandTabs, caption);
    }
}
