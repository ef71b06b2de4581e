// The cut-out shapes of illustrations: the SVG files Common/Mask/Itm01.svg ... Itm13.svg of the program
// folder, black where the image shows.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QSvgRenderer;

constexpr int MaskShapeCount = 13;

// The file of shape Number (1-13) below the program folder.
QString MaskShapeFile(const QString &programFolder, int number);
// The shape files that exist, in number order: a stored mask index is a position in this list.
QStringList ExistingMaskShapeFiles(const QString &programFolder);

// One loaded shape; copies share the drawing.
class TMaskShape
{
public:
    // An absent shape when the file is missing or is no valid drawing.
    static std::unique_ptr<TMaskShape> Load(const QString &path);

    // The same shape given a half turn inside the rectangle it is drawn into.
    TMaskShape halfTurned() const;

    // Draws the shape stretched into Rect (black shape, nothing elsewhere).
    void draw(QPainter &painter, const QRectF &rect) const;
    // A one-bit image of Size, white, with the shape drawn black stretched into Rect (in the image's
    // coordinates). Index 0 of its colour table is black.
    QImage monoMask(QSize size, const QRect &rect) const;

private:
    explicit TMaskShape(std::shared_ptr<QSvgRenderer> renderer);
    std::shared_ptr<QSvgRenderer> renderer;
    bool turned = false;
};
