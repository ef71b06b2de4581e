/*
 * Encodes the content with libqrencode into a one-bit module picture with a four-module light
 * border, and derives the picture's physical size from the cell pitch. The pitch is stored in
 * inches, so CellPitch and SetCellPitch only convert through the current CellUnit.
 */
#include "drawing/model/QRControl.h"

#include "common/units/Rounding.h"

#include <cerrno>

#include <qrencode.h>

namespace {

constexpr int QuietModules = 4;
constexpr int Version1Side = 21;

} // namespace

void QRControl::SetCellUnit(quint16 value)
{
    // A zero unit is ignored, so SetCellPitch never divides by zero.
    if (value > 0)
        cellUnit = value;
}

quint16 QRControl::CellPitch() const
{
    return quint16(RoundOff(pitchInches * cellUnit));
}

void QRControl::SetCellPitch(quint16 value)
{
    pitchInches = double(value) / cellUnit;
}

void QRControl::Refresh()
{
    modules = QImage();
    int side = Version1Side + 2 * QuietModules;
    errno = 0;
    QRcode *code = text.isEmpty() ? nullptr : QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1);
    if (code) {
        side = code->width + 2 * QuietModules;
        modules = QImage(side, side, QImage::Format_Mono);
        modules.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        modules.fill(0);
        for (int y = 0; y < code->width; ++y)
            for (int x = 0; x < code->width; ++x)
                if (code->data[y * code->width + x] & 1)
                    modules.setPixel(x + QuietModules, y + QuietModules, 1);
        QRcode_free(code);
    } else if (text.isEmpty()) {
        // The library refuses empty content: a light symbol of the smallest version instead.
        modules = QImage(side, side, QImage::Format_Mono);
        modules.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        modules.fill(0);
    }
    // Example: a version-1 symbol is 21 + 8 = 29 modules; at a pitch of 1/96 inch that is 29 / 96
    // × 25.4 ≈ 7.67 mm.
    imageSide = float(side * pitchInches * 25.4);
}
