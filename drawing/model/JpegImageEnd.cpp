#include "drawing/model/JpegImageEnd.h"

namespace {

constexpr uchar MarkerByte = 0xff;
constexpr uchar StartOfImage = 0xd8;
constexpr uchar EndOfImage = 0xd9;
constexpr uchar StartOfScan = 0xda;

bool Restart(uchar code)
{
    return code >= 0xd0 && code <= 0xd7;
}

// Markers that stand alone, without a length: the restarts and TEM.
bool Standalone(uchar code)
{
    return code == 0x01 || Restart(code);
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
        while (pos < bytes.size()) {
            if (at(pos) != MarkerByte)
                return bytes.size(); // no marker where one must stand: a damaged file, kept whole
            // Any number of fill bytes may precede a marker's code.
            while (pos < bytes.size() && at(pos) == MarkerByte)
                ++pos;
            if (pos >= bytes.size())
                break;
            const uchar code = at(pos++);
            if (code == EndOfImage)
                return pos;
            if (Standalone(code))
                continue;
            if (code == 0x00 || code == StartOfImage || pos + 2 > bytes.size())
                break;
            const qsizetype length = (qsizetype(at(pos)) << 8) | at(pos + 1);
            if (length < 2)
                break;
            pos += length;
            if (code == StartOfScan)
                skipEntropyCodedData();
        }
        return bytes.size();
    }

private:
    uchar at(qsizetype i) const { return uchar(bytes[i]); }

    // Leaves pos at the marker that ends the scan's data. Inside the data an FF is followed by a
    // stuffed zero or a restart marker, neither of which ends it.
    void skipEntropyCodedData()
    {
        while (pos < bytes.size()) {
            pos = bytes.indexOf(char(MarkerByte), pos);
            if (pos < 0) {
                pos = bytes.size();
                return;
            }
            qsizetype next = pos + 1;
            while (next < bytes.size() && at(next) == MarkerByte)
                ++next;
            if (next >= bytes.size()) {
                pos = bytes.size();
                return;
            }
            const uchar code = at(next);
            if (code != 0x00 && !Restart(code))
                return;
            pos = next + 1;
        }
    }

    QByteArrayView bytes;
    qsizetype pos = 0;
};

} // namespace

qsizetype JpegImageEnd(QByteArrayView bytes)
{
    return Walk(bytes).imageEnd();
}
