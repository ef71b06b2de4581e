#include "drawing/model/JpegImageEnd.h"

namespace {

constexpr uchar MarkerByte = 0xff;
constexpr uchar StartOfImage = 0xd8;
constexpr uchar EndOfImage = 0xd9;

// Markers that stand alone, without a length: the restarts and TEM.
bool Standalone(uchar code)
{
    return code == 0x01 || (code >= 0xd0 && code <= 0xd7);
}

class Walk
{
public:
    explicit Walk(QByteArrayView bytes) : bytes(bytes) {}

    qsizetype imageEnd()
    {
        if (bytes.size() < 2 || at(0) != MarkerByte || at(1) != StartOfImage)
            return bytes.size();
        pos = 2;
        uchar code = 0;
        while (nextMarker(code)) {
            if (code == EndOfImage)
                return pos;
            // A scan's data holds restarts between its stuffed bytes; it ends at its first other marker.
            if (Standalone(code))
                continue;
            if (code == StartOfImage || pos + 2 > bytes.size())
                break;
            const qsizetype length = (qsizetype(at(pos)) << 8) | at(pos + 1);
            if (length < 2)
                break;
            pos += length;
        }
        return bytes.size();
    }

private:
    uchar at(qsizetype i) const { return uchar(bytes[i]); }

    // Finds the next marker from pos and leaves pos behind its code. As the decoder does, bytes that
    // are no marker and stuffed zeros (FF 00) are passed over, and fill bytes may precede a code.
    bool nextMarker(uchar &code)
    {
        while (pos < bytes.size()) {
            pos = bytes.indexOf(char(MarkerByte), pos);
            if (pos < 0)
                break;
            while (pos < bytes.size() && at(pos) == MarkerByte)
                ++pos;
            if (pos >= bytes.size())
                break;
            code = at(pos++);
            if (code != 0x00)
                return true;
        }
        pos = bytes.size();
        return false;
    }

    QByteArrayView bytes;
    qsizetype pos = 0;
};

} // namespace

qsizetype JpegImageEnd(QByteArrayView bytes)
{
    return Walk(bytes).imageEnd();
}
