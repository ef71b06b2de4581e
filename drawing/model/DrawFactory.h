// The class of a layout object, and the one factory that creates objects by class (documents, undo)
// or by the kind byte of a free object (the clipboard). Each object class registers itself in
// DrawFactory.cpp's BuiltInClasses.
#pragma once

#include "drawing/model/DrawRect.h"

#include <QString>

#include <memory>

// A class reference: the name it is known by and how to create an empty object of it.
struct TDrawClass
{
    const char *name;
    std::unique_ptr<TDrawRect> (*create)();
};

// A new empty object of that class.
std::unique_ptr<TDrawRect> CreateDrawObject(const TDrawClass &drawClass);
// The registered class of that name, or nullptr.
const TDrawClass *FindDrawClass(const QString &name);
// A new free object (illustration 10, free text 11, figure 12, QR code 13) for a kind byte; nullptr
// for any other byte or a kind whose class is not registered.
std::unique_ptr<TDrawRect> CreateFreeObject(quint8 kind);
