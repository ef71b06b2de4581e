// The QR-code control shared by the QR objects: the cell pitch in the resolution last given, the
// colours and the content go in; Refresh encodes, and the symbol's modules and physical size come out.
// Content is code page 932 (kanji in kanji mode), error correction M, the smallest version, four
// quiet modules around.
#pragma once

#include <QByteArray>
#include <QImage>

class QRControl
{
public:
    // Resolution (dots per inch) in which the pitch is given; the physical pitch is kept.
    quint16 CellUnit() const { return cellUnit; }
    void SetCellUnit(quint16 value);
    // Pitch of one cell in CellUnit dots.
    quint16 CellPitch() const;
    void SetCellPitch(quint16 value);
    qint32 ForeBColor = 0;        // dark cells
    qint32 ForeWColor = 0xFFFFFF; // light cells
    void SetContent(const QByteArray &content) { text = content; }
    const QByteArray &Content() const { return text; }

    // Encodes the content. Empty content gives a light version-1 symbol; content no symbol holds
    // gives no modules, but the empty symbol's size.
    void Refresh();
    // One pixel per module, quiet zone included, entry 1 dark; null when the content fit no symbol.
    const QImage &Modules() const { return modules; }
    // Size of the symbol picture in millimetres.
    float ImageWidth() const { return imageSide; }
    float ImageHeight() const { return imageSide; }

private:
    quint16 cellUnit = 96;
    double pitchInches = 1.0 / 96; // kept exact, so that the size never depends on the resolution
    QByteArray text;
    QImage modules;
    float imageSide = 0;
};
