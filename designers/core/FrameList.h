// The entries of a designer's frame list: "なし", then the placed data frames by name and the free
// objects numbered per kind, each with its object.
#pragma once

#include <QList>
#include <QString>

class TDesignDocument;
class TDrawRect;

struct TFrameListEntry
{
    QString Name;
    TDrawRect *Object = nullptr; // nullptr for "なし"
};

// The list for the document's current frame set: the address designer's recipient frames for
// PrintTarget 0 and 1 and sender frames for 0 and 2, the label designer's main frames named for its
// DataSource, additional lines and (on label papers) the barcode. Frames that are hidden or not in
// the drawing order are left out, except that the normal set's postal code, address and name are
// listed whenever they are placed.
QList<TFrameListEntry> FrameListEntries(const TDesignDocument &document);
