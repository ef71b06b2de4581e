// The bytes an object writes into a layout file.
#pragma once

#include "drawing/model/DrawRect.h"
#include "drawing/model/ObjectStream.h"

#include <QByteArray>

inline QByteArray SavedBytes(const TDrawRect &object)
{
    ObjectWriter writer;
    object.SaveToStream(writer);
    return writer.bytes();
}
