// The half turn of a whole layout for printing on the paper the other way up.
#pragma once

class TDesignDocument;

// Turns every placed object by 180 degrees within the paper: its contents (barcode picture,
// illustration, QR code and text upside down, a line figure's diagonal, a sector's direction, a
// gradient's angle) and its place, mirrored through the paper's centre. Turning twice restores the
// layout.
void TurnDocument180(TDesignDocument &document);
