// The gallery: every window of the program made once on sample data, to be saved as a picture.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

struct GalleryWindow
{
    QString name;                    // the picture's file name, the window's class as a rule
    std::function<QWidget *()> make; // a top-level window, not yet shown; the gallery deletes it
};

// A window shown with its context menu open carries the menu (a QObject *) and the point it pops up
// at, in the window's coordinates, in these properties.
inline constexpr char GalleryMenuProperty[] = "galleryMenu";
inline constexpr char GalleryMenuAtProperty[] = "galleryMenuAt";

// The windows, one line each (GalleryWindows.cpp).
const QList<GalleryWindow> &GalleryWindows();
