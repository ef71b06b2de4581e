/*
 * Builds the dialogs' list entries from the paper records and the custom papers; each entry pairs
 * its text with a record number or a custom id. CategoryEntries gives each category's first
 * record, and FillPaperList takes that record as its start. The direction helpers map a paper's
 * direction to the buttons and back to a record offset, and the barcode fit leaves the choice of
 * size to ChooseBarcodeSize.
 */
#include "designers/model/PaperLists.h"

#include "common/text/WidthConversion.h"
#include "drawing/model/BarRect.h"

#include <algorithm>

int IndexOfEntry(const QVector<TPaperListEntry> &entries, const QString &text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].Text == text)
            return i;
    return -1;
}

QVector<TPaperListEntry> CategoryEntries(const QVector<TPaperFormat> &papers, uint8_t kind)
{
    QVector<TPaperListEntry> entries;
    QString previous;
    for (int i = 0; i < papers.size(); ++i) {
        const QString category = papers[i].Category();
        // previous is updated for records of every kind, so a category only counts as changed
        // against the record right before it; IndexOfEntry keeps a category that appears in
        // separate runs from being listed twice.
        if (papers[i].Kind() == kind && (i == 0 || category != previous) && IndexOfEntry(entries, category) < 0)
            entries.append({category, i});
        previous = category;
    }
    return entries;
}

QVector<TPaperListEntry> FillPaperList(const QVector<TPaperFormat> &papers, int first)
{
    QVector<TPaperListEntry> entries;
    if (first < 0 || first >= papers.size())
        return entries;
    const QString category = papers[first].Category();
    const QString separator = QStringLiteral("－");
    QString previous;
    bool listedAny = false;
    for (int i = first; i < papers.size(); ++i) {
        const QString name = papers[i].Name();
        // Other categories are skipped without ending the loop. listedAny lets the first record
        // through even when its name equals the empty previous.
        if (papers[i].Category() != category || (listedAny && name == previous))
            continue;
        const int at = IndexOfEntry(entries, name);
        if (at < 0) {
            entries.append({name, i});
        } else {
            // Counting the numbered forms too, so a third record of the name gets 3, not 2 again.
            const auto same = std::count_if(entries.cbegin(), entries.cend(), [&](const TPaperListEntry &e) {
                return e.Text == name || e.Text.startsWith(name + separator);
            });
            // For the names A, B, A, B, A the list becomes A, A－３, A－２, B, B－２: each repeat counts
            // the entries of its name and is inserted right after the first one, ahead of earlier
            // repeats.
            entries.insert(at + 1, {name + separator + ToFullWidth(QString::number(same + 1)), i});
        }
        previous = name;
        listedAny = true;
    }
    return entries;
}

QVector<TPaperListEntry> FillCustomPaperList(const TCustomPapers &customs, uint8_t kind)
{
    QVector<TPaperListEntry> entries;
    for (const TCustomPaper &custom : customs.Papers) {
        const TPaperFormat paper = custom.Paper();
        if (paper.Kind() == kind)
            entries.append({paper.Name(), custom.Id()});
    }
    return entries;
}

QVector<TPaperListEntry> SinglePostcardEntries(const QVector<TPaperFormat> &papers)
{
    QVector<TPaperListEntry> entries;
    for (int i = 0; i < papers.size(); ++i) {
        const TPaperFormat &paper = papers[i];
        // Only consecutive duplicates are dropped; a name seen earlier comes back when another
        // name came in between.
        if (paper.Kind() == PaperPostcard && paper.SheetIndex() == 0 &&
            (entries.isEmpty() || entries.last().Text != paper.Name()))
            entries.append({paper.Name(), i});
    }
    return entries;
}

TDirectionChoice AddressDirectionChoice(uint8_t kind, int32_t direction)
{
    // For envelopes, direction 1 sets horizontal writing and direction 2 or more sets both
    // buttons; for other kinds, any nonzero direction means horizontal writing.
    if (kind == PaperEnvelope)
        return {direction >= 1, direction >= 2};
    return {direction != 0, false};
}

int32_t AddressPaperIndex(uint8_t kind, int32_t number, TDirectionChoice choice)
{
    // For example, envelope entry 10 with both buttons set chooses record 12.
    int32_t index = number + (choice.HorizontalWriting ? 1 : 0);
    if (kind == PaperEnvelope && choice.Sideways)
        ++index;
    return index;
}

TBarcodeFit BarcodeFitFor(TenthMm length)
{
    TBarcodeFit fit;
    // Size keeps whatever ChooseBarcodeSize wrote; NoBarcode is set when that call reports
    // failure.
    fit.NoBarcode = !ChooseBarcodeSize(length.value(), fit.Size);
    return fit;
}

TBarcodeFit AddressBarcodeFit(const TPaperFormat &paper)
{
    return BarcodeFitFor(paper.Direction() != 0 ? paper.Width() : paper.Height());
}
