// Customer barcodes and QR codes for the gallery's drawn pictures (GalleryDrawings.cpp). scale: pixels
// per 96-dpi pixel; above 1 the objects print at 600 dpi.
#pragma once

class QPainter;

// The four sizes horizontal and vertical, turned, and one address the library cannot place.
void BarcodeObjects(QPainter &painter, double scale);
// One QR code of each content kind, cell sizes 1 to 5, colours, upside down and empty.
void QRCodeObjects(QPainter &painter, double scale);
