// What the paper dialogs list and choose, without their widgets: the category and paper lists, the
// paper index that a list entry and the direction buttons choose, and whether a barcode fits.
#pragma once

#include "designers/model/PaperFiles.h"

#include <QString>
#include <QVector>

#include <cstdint>

// A list entry and the number it carries: a record number of Lyt.fmt or a custom paper's id.
struct TPaperListEntry
{
    QString Text;
    int32_t Number = 0;

    bool operator==(const TPaperListEntry &) const = default;
};

// Position of the first entry with the text; -1 when none.
int IndexOfEntry(const QVector<TPaperListEntry> &entries, const QString &text);

// The categories of the kind in record order, each with its first record: a record of the kind
// whose category differs from the previous record's adds it, unless the list has it already.
QVector<TPaperListEntry> CategoryEntries(const QVector<TPaperFormat> &papers, uint8_t kind);

// The papers of record first's category from first on: each record whose name differs from the
// previously listed one, with its record number. A name listed already is listed again as name +
// "－" + its full-width count, right after the first entry of that name.
QVector<TPaperListEntry> FillPaperList(const QVector<TPaperFormat> &papers, int first);

// The custom papers of the kind in file order, with their ids.
QVector<TPaperListEntry> FillCustomPaperList(const TCustomPapers &customs, uint8_t kind);

// The single postcards (sheet index 0) whose name differs from the previously listed one.
QVector<TPaperListEntry> SinglePostcardEntries(const QVector<TPaperFormat> &papers);

// The address papers' direction buttons: "横書き" and, for envelopes, "横" (sideways).
struct TDirectionChoice
{
    bool HorizontalWriting = false;
    bool Sideways = false;

    bool operator==(const TDirectionChoice &) const = default;
};

// The buttons a postcard's or envelope's direction stands for.
TDirectionChoice AddressDirectionChoice(uint8_t kind, int32_t direction);
// The standard record chosen by the list entry's number and the buttons: postcards + 1 for
// "横書き"; envelopes + 1 for "横書き" and + 1 for "横".
int32_t AddressPaperIndex(uint8_t kind, int32_t number, TDirectionChoice choice);

// Whether a customer barcode fits the paper and the largest size that does (0 when none).
struct TBarcodeFit
{
    bool NoBarcode = true;
    quint8 Size = 0;
};
// The barcode runs along the width in horizontal writing (direction != 0), else along the height.
TBarcodeFit AddressBarcodeFit(const TPaperFormat &paper);
TBarcodeFit BarcodeFitFor(TenthMm length);
