/*
 * A horizontal slider with ticks below that reports through callbacks. OnChanged fires when a
 * thumb drag is released, or once a key that moved the value is released. A left press off the
 * thumb goes to OnMouseDown instead of paging the slider.
 */
#include "objectdialogs/ExTrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TExTrackBar::TExTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    // sliderReleased comes only after dragging the thumb; presses elsewhere are handled in
    // mousePressEvent.
    connect(this, &QSlider::sliderReleased, this, [this] { Changed(); });
}

void TExTrackBar::SetDownIsLeft(bool value)
{
    setInvertedAppearance(value);
    setInvertedControls(value);
}

// The style computes the rectangle from the current value and geometry, so it follows any change
// of either.
QRect TExTrackBar::part(int subControl) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, static_cast<QStyle::SubControl>(subControl), this);
}

QRect TExTrackBar::ChannelRect() const
{
    return part(QStyle::SC_SliderGroove);
}

QRect TExTrackBar::ThumbRect() const
{
    return part(QStyle::SC_SliderHandle);
}

void TExTrackBar::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

void TExTrackBar::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and presses on the thumb, keep the slider's own handling, including dragging.
    if (event->button() != Qt::LeftButton || ThumbRect().contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Not calling the base class stops the slider from paging toward the press.
    event->accept();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TExTrackBar::keyPressEvent(QKeyEvent *event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    // Only a real change counts; Left at the minimum, for example, sets nothing.
    if (value() != before)
        movedByKey = true;
}

void TExTrackBar::keyReleaseEvent(QKeyEvent *event)
{
    QSlider::keyReleaseEvent(event);
    // Auto-repeat releases are skipped, so holding an arrow key yields a single OnChanged when the
    // key finally comes up.
    if (movedByKey && !event->isAutoRepeat()) {
        movedByKey = false;
        Changed();
    }
}
