// The gallery: every window of the program made once on sample data, to be saved as a picture.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

struct GalleryWindow
{
    QString name;                    // the picture's file name, the window's class as a rule
    std::function<QWidget *()> make; // a top-level window, not yet shown; the gallery deletes it
};

// The windows, one line each (GalleryWindows.cpp).
const QList<GalleryWindow> &GalleryWindows();

struct GalleryDrawing
{
    QString name;                 // the picture's file name
    std::function<QImage()> make; // the drawn objects; a null image when they cannot be drawn
};

// Pictures of drawn layout objects, one line each (GalleryDrawings.cpp).
const QList<GalleryDrawing> &GalleryDrawings();
