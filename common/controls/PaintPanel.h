// TPaintPanel: a panel with bevels and a caption that paints a bitmap, whole or from its centre,
// and lets its owner paint over it.
#pragma once

#include "common/controls/Alignment.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
// Where a panel is docked in its parent; it decides which sides AutoSize may change.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TPaintPanel;

// Called while the panel paints, after the image and before the caption; Rect is the area
// inside the bevels and the border.
using TPaintEvent = std::function<void(TPaintPanel *Sender, QPainter &Painter, const QRect &Rect)>;

class TPaintPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintPanel(QWidget *parent = nullptr);

    // The bitmap; setting one stores a copy, setting a null image frees it.
    const QImage &Image() const { return image; }
    void SetImage(const QImage &value);

    // Shows the middle of an image larger than the panel instead of its top-left corner.
    bool Center() const { return center; }
    void SetCenter(bool value);

    QColor Color() const { return color; }
    void SetColor(const QColor &value);
    TPanelBevel BevelOuter() const { return bevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return bevelInner; }
    void SetBevelInner(TPanelBevel value);
    int BevelWidth() const { return bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth; }
    void SetBorderWidth(int value);
    QString Caption() const { return caption; }
    void SetCaption(const QString &value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value);
    TAlign Align() const { return align; }
    void SetAlign(TAlign value) { align = value; }
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);

    // The size the panel takes to fit its image: false without an image; otherwise the width
    // (unless docked at the top or bottom or filling the parent) and the height (unless docked at
    // the left or right or filling the parent) become the image's plus the frames.
    bool CanAutoSize(int &NewWidth, int &NewHeight) const;

    TPaintEvent OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int frameWidth() const; // bevels and border on one side
    void imageChanged();

    QImage image;
    bool center = false;
    QColor color;
    TPanelBevel bevelOuter = bvRaised;
    TPanelBevel bevelInner = bvNone;
    int bevelWidth = 1;
    int borderWidth = 0;
    QString caption;
    TAlignment alignment = taCenter;
    TAlign align = alNone;
    bool autoSize = false;
};
