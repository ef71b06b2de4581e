// Helpers of the text-object tests: the outputs of one layout on the fake text canvas, and the base
// record of a text object as streams of older versions hold it.
#pragma once

#include "drawing/model/MetaRect.h"
#include "drawing/model/ObjectStream.h"
#include "support/FakeText.h"

#include <QImage>
#include <QPainter>

inline QList<TextOutput> LayoutOf(TMetaRect &object, QSize size)
{
    FakeText fake;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    object.DrawContents(painter, fake, fake, size);
    return fake.outputs;
}

// The TMetaRect record of a new object: up to version 200 without the Visible byte of the base
// record, before 200 without UpsideDown either.
inline QByteArray MetaRecordOf(const TMetaRect &object, qint32 version)
{
    ObjectWriter writer;
    object.TMetaRect::SaveToStream(writer);
    QByteArray bytes = writer.bytes();
    if (version <= 200)
        bytes.remove(16, 1);
    if (version < 200)
        bytes.chop(1);
    return bytes;
}
