/*
 * Fills the data frames of the document's current frame set from customer or sender rows. PartyOf
 * gathers one party's frames by slot, Clear empties them, and the Fill helpers write the postal
 * code, address, names and additional lines through the frames' setters. The barcode is made last,
 * from the row's postal code and its joined address fields. TRecordMerger's load methods choose
 * which party and which row to use, while ReloadRecordData and RefreshRecordData choose between
 * the loads by designer kind, paper, print target and data source. SenderRecNo and
 * CurrentSenderRecNo carry the chosen sender row from one call to the next.
 */
#include "designers/model/FrameMerge.h"

#include "common/app/Peers.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/RecordMerge.h"
#include "designers/model/SenderTable.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/UndoList.h"

#include <array>

namespace {

// A paper with fewer normal frames shows the sender as its addressee.
constexpr int CustomerPaperFrames = 5;
// The sender's contact lines show contact N under item code 22 + N.
constexpr quint8 ContactItemBase = 22;

// The frames of one party in the document's current set.
struct Party
{
    TPosRect *PostCode = nullptr;
    std::array<TAddressRect *, 3> Address{}; // the normal set's one address object first
    std::array<TCorpRect *, 3> Lines{};      // split set: company, department, post
    TNameRect *Name = nullptr;
    TBarcodeRect *Barcode = nullptr;
    std::array<TAdditionRect *, 4> Additions{};
    // Set from the current set. It decides whether the address lines and company lines go to
    // separate frames.
    bool Split = false;
};

template <class T>
T *As(TDrawRect *object)
{
    // A frame of another class gives nullptr, so its field stays null and every fill skips it.
    return dynamic_cast<T *>(object);
}

Party PartyOf(const TDesignDocument &document, bool sender)
{
    Party party;
    party.Split = document.frames().currentIsSplit();
    // FrameSetSlots gives the barcode slot Sender false, so only the recipient party ever gets a
    // Barcode.
    for (const TFrame &frame : document.frames().Current()) {
        if (frame.Slot.Sender != sender)
            continue;
        const auto at = std::size_t(frame.Slot.Line);
        switch (frame.Slot.Role) {
        case TFrameRole::PostCode:
            party.PostCode = As<TPosRect>(frame.Object);
            break;
        case TFrameRole::Address:
            party.Address[at] = As<TAddressRect>(frame.Object);
            break;
        case TFrameRole::Company:
            party.Lines[0] = As<TCorpRect>(frame.Object);
            break;
        case TFrameRole::Department:
            party.Lines[1] = As<TCorpRect>(frame.Object);
            break;
        case TFrameRole::Post:
            party.Lines[2] = As<TCorpRect>(frame.Object);
            break;
        case TFrameRole::Name:
            party.Name = As<TNameRect>(frame.Object);
            break;
        case TFrameRole::Barcode:
            party.Barcode = As<TBarcodeRect>(frame.Object);
            break;
        case TFrameRole::Addition:
            party.Additions[at] = As<TAdditionRect>(frame.Object);
            break;
        }
    }
    return party;
}

// Empties the party's texts, its additional lines and its barcode's picture.
void Clear(const Party &party)
{
    // Frames the current set lacks stay null and are skipped; for example, the normal set has no
    // Lines and no Address[1] or Address[2].
    std::array<TMetaRect *, 12> texts = {party.PostCode,     party.Address[0],   party.Address[1],
                                         party.Address[2],   party.Lines[0],     party.Lines[1],
                                         party.Lines[2],     party.Name,         party.Additions[0],
                                         party.Additions[1], party.Additions[2], party.Additions[3]};
    for (TMetaRect *text : texts)
        if (text)
            text->ClearData();
    if (party.Barcode)
        party.Barcode->ClearImage();
}

void FillAddress(const Party &party, const QString &postCode, const std::array<QString, 3> &lines)
{
    if (party.PostCode)
        party.PostCode->SetText(postCode);
    for (int line = 0; line < 3; ++line) {
        TAddressRect *frame = party.Split ? party.Address[std::size_t(line)] : party.Address[0];
        if (frame)
            frame->SetLine(party.Split ? 0 : line, lines[std::size_t(line)]);
    }
}

// The name object and the company lines; customerKind 1 a person, 2 a company.
void FillName(const Party &party, const TNameMerge &merge, quint8 customerKind, const TLayoutDetail &detail)
{
    if (TNameRect *name = party.Name) {
        name->SetCustomerKind(customerKind);
        name->SetNameIsCompany(merge.NameIsCompany);
        name->SetName(merge.Name);
        name->SetHonorific(merge.Honorific);
        // The joint count is set before the joint names and honorifics are written by index.
        name->SetJointNameCount(int(merge.Joints.size()));
        for (int i = 0; i < merge.Joints.size(); ++i) {
            name->SetJointName(i, merge.Joints[i].Name);
            name->SetJointHonorific(i, merge.Joints[i].Honorific);
        }
        // In the normal set the company lines live in the name object. In the split set they go to
        // the TCorpRect frames below.
        if (!party.Split) {
            name->SetCompany(merge.Company);
            name->SetSubLine(0, merge.Department);
            name->SetPost(merge.Post);
            name->SetCompanyBreak(detail.CompanyBreak());
        }
        // The name alignment is applied only to persons (kind 1).
        if (customerKind == 1)
            name->SetNameAlign(detail.NameAlign());
        name->SetCharSpacing(detail.CharSpacing());
    }
    if (!party.Split)
        return;
    // Both arrays follow the Lines order of company, department and post, so index i pairs each
    // frame with its text and honorific.
    const std::array<const QString *, 3> texts = {&merge.Company, &merge.Department, &merge.Post};
    const std::array<const QString *, 3> honorifics = {&merge.CompanyHonorific, &merge.DepartmentHonorific,
                                                       &merge.PostHonorific};
    for (std::size_t i = 0; i < 3; ++i) {
        if (TCorpRect *line = party.Lines[i]) {
            line->SetText(*texts[i]);
            line->SetHonorific(*honorifics[i]);
            line->SetCompanyBreak(detail.CompanyBreak());
        }
    }
}

void FillLine(TAdditionRect *line, const std::optional<TLineText> &text)
{
    // A missing frame, or an item that yields no text, leaves the line as Clear left it.
    if (!line || !text)
        return;
    line->SetHead(text->Head);
    line->SetValue(text->Value);
}

bool HasRows(const IRecordList *list)
{
    return list && list->Count() > 0;
}

void MakeBarcode(const TMergeContext &context, const Party &party, const QString &postCode, const QString &address)
{
    // The barcode is made only for a shown frame and a non-empty joined address. The dictionary
    // path is ProgramFolder with Dic/ appended directly.
    if (party.Barcode && party.Barcode->visible() && !address.isEmpty())
        party.Barcode->Make(postCode, address, context.ProgramFolder, context.ProgramFolder + QStringLiteral("Dic/"),
                            context.SettingsFolder);
}

TMergeStyle StyleOf(const TDesignDocument &document)
{
    // The merge style takes the vertical flag, which is the opposite of horizontal writing.
    return TMergeStyle::From(document.Detail, !WritesHorizontally(document));
}

// The normal set's two contact lines take the contacts marked for printing, at most two, and are
// shown by their number; placed or taken away with the document open, which empties the undo history.
void ShowContactLines(TDesignDocument &document, const TMergeContext &context, const Party &party,
                      const TSenderRow &row)
{
    int found = 0;
    for (int n = 1; n <= 4 && found < 2; ++n) {
        if (!row.AdditionPrint[std::size_t(n - 1)])
            continue;
        if (TAdditionRect *line = party.Additions[std::size_t(found)])
            line->SetItemKind(quint8(ContactItemBase + n));
        // The count goes up even when that line's frame is null.
        ++found;
    }
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        TAdditionRect *line = party.Additions[std::size_t(i)];
        if (!line)
            continue;
        line->setVisible(i < found);
        // Without an open document nothing is placed; a print of the recipient alone places no sender.
        if (!document.DocumentOpen || document.PrintTarget == 1)
            continue;
        // A z-index of 0 or more means the line is already in the drawing order.
        const bool placed = document.ZIndexOf(line) >= 0;
        if (line->visible() && !placed) {
            InsertIntoZOrder(document, -1, line);
            // The zoom ratio is set so that the newly placed line draws at the document's current
            // zoom.
            line->SetRatio(document.ZoomRatio);
            changed = true;
        } else if (!line->visible() && placed) {
            RemovePlaced(document, line);
            changed = true;
        }
    }
    // Undo records hold z-order positions, as the edit commands' AddObject calls do, and placing
    // or removing a line shifts those positions.
    if (changed && context.UndoList)
        context.UndoList->Clear();
}

// The sender as the addressee of the main frames: postal code, address and name with its honorific.
void FillMainFromSender(const TDesignDocument &document, const Party &party, const TSenderRow &row,
                        const QString &honorific)
{
    const TMergeStyle style = StyleOf(document);
    FillAddress(party, MergedPostalCode(row.Pos, document.Detail.PostalMark()),
                MergedAddressLines(row.Tdfkn, row.Adrs1, row.Adrs2, style));
    // Unlike LoadSenderData, this fills the sender's name with the honorific the caller passes in.
    TNameMerge name = SenderName(row, party.Split, honorific);
    ConvertNameLines(name, style);
    // The sender is always merged as a company (kind 2).
    FillName(party, name, 2, document.Detail);
}

} // namespace

bool TRecordMerger::SenderInMainFrames() const
{
    // Example: an address-designer paper with 4 normal frames gives true. The label designer
    // always gives false.
    return Document.isAddress() && Document.Paper.NormalFrameCount() < CustomerPaperFrames;
}

void TRecordMerger::LoadCustomerData(qint32 RecNo)
{
    const Party party = PartyOf(Document, false);
    // The party is cleared first, so each early return leaves the recipient frames empty.
    Clear(party);
    // With print target 2 or more, the address designer shows no recipient.
    if (Document.isAddress() && Document.PrintTarget >= 2)
        return;
    const IRecordList *list = Context.List;
    if (!HasRows(list))
        return;
    // -1 is resolved to the record number of the list's selected row. A negative result stops the
    // load.
    if (RecNo == -1)
        RecNo = list->RecNoAt(list->SelectedIndex());
    if (RecNo < 0)
        return;
    const bool label = !Document.isAddress();
    // The label designer reads the label columns, and the address designer reads the address
    // columns.
    const TCustomerMergeRow row =
        Context.Source->ReadCustomer(RecNo, label ? TCustomerColumns::Label : TCustomerColumns::Address);

    const TLayoutDetail &detail = Document.Detail;
    const TMergeStyle style = StyleOf(Document);
    FillAddress(party, MergedPostalCode(row.Pos, detail.PostalMark()),
                MergedAddressLines(row.Tdfkn, row.Adrs1, row.Adrs2, style));

    // The card-sheet paper flag is passed to the honorific choice.
    const THonorifics honorifics = THonorifics::From(detail, Document.Paper.Kind() == PaperCardSheet);
    TNameMerge name;
    // Customer 0 is merged as a person. Any other value is merged as a company, using whether the
    // name frame and each split company line are shown.
    if (row.Customer == 0) {
        name = PersonName(row, honorifics);
    } else {
        TCompanyFrames shown;
        shown.Split = party.Split;
        shown.NameShown = party.Name && party.Name->visible();
        for (std::size_t i = 0; i < 3; ++i)
            shown.LineShown[i] = party.Lines[i] && party.Lines[i]->visible();
        name = CompanyName(row, honorifics, shown);
    }
    ConvertNameLines(name, style);
    FillName(party, name, row.Customer == 0 ? 1 : 2, detail);

    // Only the label designer fills additional lines, each from its own item code. Today's date is
    // read once for all of them.
    if (label) {
        const QDate today = Context.Today();
        for (TAdditionRect *line : party.Additions)
            if (line)
                FillLine(line, CustomerItem(line->itemKind(), row, style, today));
    }
    MakeBarcode(Context, party, row.Pos, row.Tdfkn + row.Adrs1 + row.Adrs2);
    // After a customer row the sender choice returns to 0. The next LoadSenderData then falls back
    // to CurrentSenderRecNo.
    SenderRecNo = 0;
}

void TRecordMerger::LoadSenderData()
{
    // The sender party's frames are the ones whose slot has Sender true.
    const Party party = PartyOf(Document, true);
    Clear(party);
    const QList<qint32> recNos = Context.Source->ReadSenderRecNos();
    if (recNos.isEmpty())
        return;
    // Print target 2 or more keeps SenderRecNo while it names an existing row, and otherwise takes
    // the first row.
    if (Document.PrintTarget >= 2) {
        if (!recNos.contains(SenderRecNo))
            SenderRecNo = recNos.constFirst();
    } else {
        // Otherwise the sender is filled only while the customer list has rows. Example: with rows
        // {5, 7}, SenderRecNo 0 and CurrentSenderRecNo 9, both become 5.
        if (!HasRows(Context.List))
            return;
        if (!recNos.contains(SenderRecNo)) {
            if (!recNos.contains(CurrentSenderRecNo))
                CurrentSenderRecNo = recNos.constFirst();
            SenderRecNo = CurrentSenderRecNo;
        }
    }
    const TSenderRow row = Context.Source->ReadSender(SenderRecNo, TSenderColumns::SenderFrames);

    const TLayoutDetail &detail = Document.Detail;
    const TMergeStyle style = StyleOf(Document);
    FillAddress(party, MergedPostalCode(row.Pos, detail.SenderPostalMark()),
                MergedAddressLines(row.Tdfkn, row.Adrs1, row.Adrs2, style));
    // The sender's own name is merged with an empty honorific.
    TNameMerge name = SenderName(row, party.Split, QString());
    ConvertNameLines(name, style);
    FillName(party, name, 2, detail);

    // The split set's contact lines keep the fixed item codes 23 to 26 that they were given when
    // the sets were created.
    if (!party.Split)
        ShowContactLines(Document, Context, party, row);
    for (TAdditionRect *line : party.Additions) {
        // Only lines with codes 23 to 26 are filled. Example: code 25 reads Head[2] and
        // Addition[2]. Lines with other codes keep their cleared text.
        if (!line || line->itemKind() <= ContactItemBase || line->itemKind() > ContactItemBase + 4)
            continue;
        const auto contact = std::size_t(line->itemKind() - ContactItemBase - 1);
        FillLine(line, MergedContact(row.Head[contact], row.Addition[contact], style));
    }
}

std::optional<TSenderRow> TRecordMerger::ChosenSenderRow(TSenderColumns Columns)
{
    // Unlike LoadSenderData, this ignores CurrentSenderRecNo and the customer list.
    const QList<qint32> recNos = Context.Source->ReadSenderRecNos();
    if (recNos.isEmpty())
        return std::nullopt;
    if (!recNos.contains(SenderRecNo))
        SenderRecNo = recNos.constFirst();
    return Context.Source->ReadSender(SenderRecNo, Columns);
}

void TRecordMerger::LoadSenderToMainFrames()
{
    // The recipient frames are cleared and then receive the sender row's main-frame columns.
    const Party party = PartyOf(Document, false);
    Clear(party);
    const std::optional<TSenderRow> row = ChosenSenderRow(TSenderColumns::MainFrames);
    if (!row)
        return;
    FillMainFromSender(Document, party, *row, Document.Detail.SenderHonorific());
    MakeBarcode(Context, party, row->Pos, row->Tdfkn + row->Adrs1 + row->Adrs2);
}

void TRecordMerger::LoadLabelSenderData()
{
    const Party party = PartyOf(Document, false);
    Clear(party);
    const std::optional<TSenderRow> row = ChosenSenderRow(TSenderColumns::Label);
    if (!row)
        return;
    const THonorifics honorifics = THonorifics::From(Document.Detail, Document.Paper.Kind() == PaperCardSheet);
    // The label uses the sender honorific from the honorific set, which depends on the paper.
    FillMainFromSender(Document, party, *row, honorifics.Sender);
    const TMergeStyle style = StyleOf(Document);
    const QDate today = Context.Today();
    // Each additional line is filled from its item code for the sender row.
    for (TAdditionRect *line : party.Additions)
        if (line)
            FillLine(line, SenderItem(line->itemKind(), *row, style, today));
    MakeBarcode(Context, party, row->Pos, row->Tdfkn + row->Adrs1 + row->Adrs2);
}

void TRecordMerger::ReloadRecordData()
{
    // The label designer follows its data source: 1 loads customers, and anything else loads the
    // sender.
    if (!Document.isAddress()) {
        if (Document.DataSource == 1)
            LoadCustomerData(-1);
        else
            LoadLabelSenderData();
    } else if (SenderInMainFrames()) {
        LoadSenderToMainFrames();
    } else {
        // The customer load runs first because it resets SenderRecNo to 0, and LoadSenderData then
        // chooses the sender row.
        LoadCustomerData(-1);
        LoadSenderData();
    }
}

bool TRecordMerger::RefreshRecordData()
{
    // The address designer follows the list only when it shows customers, with print target 0 or
    // 1.
    if (Document.isAddress()) {
        if (SenderInMainFrames() || Document.PrintTarget >= 2)
            return false;
        LoadCustomerData(-1);
        LoadSenderData();
        return true;
    }
    // The label designer follows the list only for data source 1.
    if (Document.DataSource != 1)
        return false;
    LoadCustomerData(-1);
    return true;
}
