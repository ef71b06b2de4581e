// The object stream: the record format in which layout objects are kept in documents, the
// object-defaults file, undo entries and the clipboard. Little-endian integers, one-byte Booleans,
// strings stored bitwise inverted. Records carry no lengths or tags; gated fields depend on the
// version of the stream being read.
#pragma once

#include "common/app/AppError.h"
#include "common/units/Lengths.h"

#include <QByteArray>
#include <QString>

// The format version that writers write.
constexpr qint32 CurrentStreamVersion = 501;

// The version of the stream being read: set by the document and defaults readers from the file,
// and to CurrentStreamVersion by undo and paste. Window thread only.
extern qint32 StreamVersion;

// A record that ends early or holds a count the bytes cannot hold.
class EObjectStreamError : public EAppError
{
public:
    EObjectStreamError();
};

// Reads records from bytes, never past their end. Each read either succeeds whole or throws
// EObjectStreamError; nothing is allocated from a count before the bytes are known to be there.
class ObjectReader
{
public:
    // version: the gates' version (StreamVersion by default).
    explicit ObjectReader(const QByteArray &bytes, qint32 version = StreamVersion);

    qint32 version() const { return streamVersion; }
    qsizetype pos() const { return position; }
    qsizetype bytesLeft() const { return data.size() - position; }
    bool atEnd() const { return bytesLeft() == 0; }

    quint8 readByte();
    bool readBool(); // non-zero is True
    qint32 readInt32();
    DesignRectangle readRect();
    QByteArray readBytes(qsizetype count);

private:
    void need(qsizetype count) const;

    QByteArray data;
    qsizetype position = 0;
    qint32 streamVersion;
};

class ObjectWriter
{
public:
    const QByteArray &bytes() const { return data; }

    void writeByte(quint8 value);
    void writeBool(bool value); // True is 1
    void writeInt32(qint32 value);
    void writeRect(const DesignRectangle &rect);
    void writeBytes(const QByteArray &bytes);

private:
    QByteArray data;
};

// 8-bit string: int32 byte count, then the CP932 bytes each XOR 0xFF. A count of 0 or less reads as
// empty and consumes only the count.
void WriteInvertedString(const QString &text, ObjectWriter &stream);
void ReadInvertedString(ObjectReader &stream, QString &text);

// 16-bit string: int32 count of UTF-16 units, then the units each XOR 0xFFFF, little-endian.
void WriteInvertedWideString(const QString &text, ObjectWriter &stream);
void ReadInvertedWideString(ObjectReader &stream, QString &text);
