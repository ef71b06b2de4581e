// The background bitmaps of the shipped papers with postal-code boxes, made by us: the paper's
// outline and its rows of boxes in the red of the postal rule. They go into Common/Format beside
// Lyt.fmt; the papers name them, the designers show them and never print them.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>

struct TShippedBackground
{
    QString Name;  // the file name the papers store (at most 15 bytes)
    int32_t Width; // the paper in 0.1 mm
    int32_t Height;
    bool SenderBoxes; // postcards: the sender's row at the bottom left too
};

// The red the rule asks the boxes to be printed in.
inline const QColor PostalBoxRed(230, 0, 18);

// Postcards, long envelopes No. 3 and No. 4.
const QList<TShippedBackground> &ShippedBackgrounds();
// The bitmap file of a background.
QByteArray BackgroundBitmapFile(const TShippedBackground &background);
