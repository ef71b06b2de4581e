/*
 * Implements the object record reader and writer. The reader checks every fixed or counted read
 * against the remaining bytes before advancing its position, and the writer appends to a growing
 * byte array. The string helpers add a count prefix and bitwise inversion on top of these
 * primitives, and each read must mirror its write field for field. StreamVersion supplies the gate
 * version that readers take by default.
 */
#include "drawing/model/ObjectStream.h"

#include "platform/Cp932.h"

#include <QtEndian>

// It starts at the current version, so readers created before any file sets it gate fields as for
// freshly written data.
qint32 StreamVersion = CurrentStreamVersion;

EObjectStreamError::EObjectStreamError() : EAppError(QStringLiteral("このファイルは有効な形式ではありません  ")) {}

ObjectReader::ObjectReader(const QByteArray &bytes, qint32 version) : data(bytes), streamVersion(version) {}

void ObjectReader::need(qsizetype count) const
{
    // A negative count is rejected as well, so a corrupt length can never move the position
    // backwards.
    if (count < 0 || count > bytesLeft())
        throw EObjectStreamError();
}

quint8 ObjectReader::readByte()
{
    need(1);
    return static_cast<quint8>(data[position++]);
}

bool ObjectReader::readBool()
{
    return readByte() != 0;
}

qint32 ObjectReader::readInt32()
{
    need(4);
    const qint32 value = qFromLittleEndian<qint32>(data.constData() + position);
    position += 4;
    return value;
}

DesignRectangle ObjectReader::readRect()
{
    // Fields are read as Left, Top, Right, Bottom, the order writeRect uses.
    DesignRectangle rect;
    rect.Left = readInt32();
    rect.Top = readInt32();
    rect.Right = readInt32();
    rect.Bottom = readInt32();
    return rect;
}

QByteArray ObjectReader::readBytes(qsizetype count)
{
    need(count);
    const QByteArray bytes = data.mid(position, count);
    position += count;
    return bytes;
}

void ObjectWriter::writeByte(quint8 value)
{
    data.append(static_cast<char>(value));
}

void ObjectWriter::writeBool(bool value)
{
    writeByte(value ? 1 : 0);
}

void ObjectWriter::writeInt32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

void ObjectWriter::writeRect(const DesignRectangle &rect)
{
    writeInt32(rect.Left);
    writeInt32(rect.Top);
    writeInt32(rect.Right);
    writeInt32(rect.Bottom);
}

void ObjectWriter::writeBytes(const QByteArray &bytes)
{
    data.append(bytes);
}

void WriteInvertedString(const QString &text, ObjectWriter &stream)
{
    // The count written is the CP932 byte count, not the character count, so a double-byte
    // character counts 2; ~b equals XOR 0xFF.
    QByteArray bytes = Cp932::FromUnicode(text);
    for (char &b : bytes)
        b = static_cast<char>(~b);
    stream.writeInt32(static_cast<qint32>(bytes.size()));
    stream.writeBytes(bytes);
}

void ReadInvertedString(ObjectReader &stream, QString &text)
{
    const qint32 count = stream.readInt32();
    if (count <= 0) {
        text.clear();
        return;
    }
    // readBytes throws when fewer than count bytes remain, before anything is decoded.
    QByteArray bytes = stream.readBytes(count);
    for (char &b : bytes)
        b = static_cast<char>(~b);
    text = Cp932::ToUnicode(bytes);
}

void WriteInvertedWideString(const QString &text, ObjectWriter &stream)
{
    stream.writeInt32(static_cast<qint32>(text.size()));
    // Each UTF-16 unit is stored on its own, so a surrogate pair stays two units and counts 2.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(static_cast<quint16>(~text[i].unicode()), bytes.data() + 2 * i);
    stream.writeBytes(bytes);
}

void ReadInvertedWideString(ObjectReader &stream, QString &text)
{
    const qint32 count = stream.readInt32();
    if (count <= 0) {
        text.clear();
        return;
    }
    // The byte count is formed in qsizetype so that count · 2 cannot overflow, and readBytes
    // checks it before the QString of count units is allocated.
    const QByteArray bytes = stream.readBytes(qsizetype(count) * 2);
    QString result(count, Qt::Uninitialized);
    for (qint32 i = 0; i < count; ++i)
        result[i] = QChar(static_cast<char16_t>(~qFromLittleEndian<quint16>(bytes.constData() + 2 * i)));
    text = result;
}
