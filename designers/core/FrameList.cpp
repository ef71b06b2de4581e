/*
 * Builds the ordered entries of a designer's frame list from a document: a leading "なし" entry with
 * no object, then the data frames of the current frame set, then the free objects.
 * TFrameListBuilder holds the growing list and the document. Its Add method looks up one data
 * frame by its slot and keeps it only if the frame is in the drawing order and either visible or
 * flagged Always. AddFree numbers each free object of one kind. AddParty and AddLines call Add in
 * a fixed order, and FrameListEntries picks which parties and lines to add from the document's
 * kind, PrintTarget and DataSource.
 */
#include "designers/core/FrameList.h"

#include "designers/model/DesignDocument.h"

namespace {

// One data frame to list: the slot that finds it in the frame set, its display name, and whether
// it is listed even when hidden.
struct TNamedSlot
{
    TFrameSlot Slot;
    QString Name;
    bool Always = false; // listed also when hidden
};

class TFrameListBuilder
{
public:
    explicit TFrameListBuilder(const TDesignDocument &document) : Document(document) {}

    void Add(const TNamedSlot &named)
    {
        // The lookup uses the set currently in use, so the same slot yields the split or the
        // normal frame depending on the document.
        TDrawRect *object = Document.frames().Find(Document.frames().currentIsSplit(), named.Slot);
        // Only placed objects can be selected: the selection holds drawing-order indexes.
        if (!object || Document.ZIndexOf(object) < 0)
            return;
        // AddParty sets Always for the normal set's postal code, address and name, so those are
        // listed even when hidden.
        if (named.Always || object->visible())
            Entries.append({named.Name, object});
    }

    template <class List>
    void AddFree(const List &objects, const QString &name)
    {
        // The number counts every object of the kind, placed or not. With three illustrations of
        // which the second is unplaced, the entries end in 1 and 3.
        int number = 0;
        for (const auto &object : objects) {
            ++number;
            if (Document.ZIndexOf(object.get()) >= 0)
                Entries.append({name + QString::number(number), object.get()});
        }
    }

    // Starts with the "なし" entry, whose null object means no selection, so the list is never
    // empty.
    QList<TFrameListEntry> Entries{{QStringLiteral("なし"), nullptr}};

private:
    const TDesignDocument &Document;
};

// Line-number suffixes for indexes 0 to 3 only, which bounds the counts that AddLines and the
// split address loop may use.
const QString FullWidthDigits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                   QStringLiteral("４")};

// A party's postal code, address and name frames. Split: the address lines and company lines, each
// listed only when shown.
void AddParty(TFrameListBuilder &list, bool sender, bool split, const QString &prefix, const QString &department)
{
    // Always is !split: in the normal set the postal code is listed even when hidden, and in the
    // split set only when shown.
    list.Add({{TFrameRole::PostCode, sender}, prefix + QStringLiteral("郵便番号"), !split});
    if (split) {
        for (int line = 0; line < 3; ++line)
            list.Add({{TFrameRole::Address, sender, line}, prefix + QStringLiteral("住所") + FullWidthDigits[line]});
    } else {
        list.Add({{TFrameRole::Address, sender}, prefix + QStringLiteral("住所"), true});
    }
    list.Add({{TFrameRole::Name, sender}, prefix + QStringLiteral("名前"), !split});
    if (split) {
        list.Add({{TFrameRole::Company, sender}, prefix + QStringLiteral("会社")});
        list.Add({{TFrameRole::Department, sender}, department});
        list.Add({{TFrameRole::Post, sender}, prefix + QStringLiteral("役職")});
    }
}

// Adds Addition frames 0 to count−1 of one party; count must not exceed 4, the size of
// FullWidthDigits.
void AddLines(TFrameListBuilder &list, bool sender, int count, const QString &name)
{
    for (int line = 0; line < count; ++line)
        list.Add({{TFrameRole::Addition, sender, line}, name + FullWidthDigits[line]});
}

} // namespace

QList<TFrameListEntry> FrameListEntries(const TDesignDocument &document)
{
    TFrameListBuilder list(document);
    // A document without frames lists only "なし" and its free objects.
    if (document.hasFrames()) {
        const bool split = document.frames().currentIsSplit();
        if (document.isAddress()) {
            // PrintTarget 0 lists both parties, 1 only the recipient with the barcode, and 2 only
            // the sender.
            if (document.PrintTarget == 0 || document.PrintTarget == 1) {
                AddParty(list, false, split, QString(), QStringLiteral("部署"));
                list.Add({{TFrameRole::Barcode}, QStringLiteral("バーコード")});
            }
            if (document.PrintTarget == 0 || document.PrintTarget == 2) {
                const QString prefix = QStringLiteral("差出人");
                AddParty(list, true, split, prefix, prefix + QStringLiteral("部署"));
                AddLines(list, true, split ? 4 : 2, QStringLiteral("差出人連絡先"));
            }
        } else {
            // DataSource 2 names the main frames as the sender's; any other source leaves them
            // without a prefix.
            const bool senders = document.DataSource == 2;
            const QString prefix = senders ? QStringLiteral("差出人") : QString();
            // The sender's department of the label designer carries a "１" in its name.
            AddParty(list, false, split, prefix, senders ? QStringLiteral("差出人部署１") : QStringLiteral("部署"));
            AddLines(list, false, 4, QStringLiteral("追加情報"));
            if (document.Paper.Kind() == PaperLabelSheet)
                list.Add({{TFrameRole::Barcode}, QStringLiteral("バーコード")});
        }
    }
    // Free objects follow the data frames, kind by kind, whether or not a frame set exists.
    list.AddFree(document.Illusts, QStringLiteral("イラスト"));
    list.AddFree(document.Words, QStringLiteral("文章"));
    list.AddFree(document.Figures, QStringLiteral("図形"));
    list.AddFree(document.QRCodes, QStringLiteral("QRコード"));
    return list.Entries;
}
