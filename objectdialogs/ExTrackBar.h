// TExTrackBar: the track bar of the size levels. A press off the thumb is the owner's to handle
// (OnMouseDown; the slider does not page), and OnChanged comes once when a drag or a key move ends.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSlider>

#include <functional>

class TExTrackBar : public QSlider
{
    Q_OBJECT

public:
    using TMouseEvent =
        std::function<void(TExTrackBar *Sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>;

    explicit TExTrackBar(QWidget *parent = nullptr);

    // The minimum at the right (horizontal) or at the bottom (vertical), keys turned likewise.
    bool DownIsLeft() const { return invertedAppearance(); }
    void SetDownIsLeft(bool value);

    // The channel the thumb runs in and the thumb, in the control's coordinates.
    QRect ChannelRect() const;
    QRect ThumbRect() const;

    std::function<void(TExTrackBar *Sender)> OnChanged;
    TMouseEvent OnMouseDown;

protected:
    virtual void Changed();

    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QRect part(int subControl) const;

    bool movedByKey = false; // a key moved the thumb; OnChanged waits for its release
};
