/*
 * Holds the reservation tab's rules apart from its widgets: price and amount from the price text,
 * the change test against a stored RsvHis row, the input checks, the key number for each view key,
 * the seat arithmetic, and the insert and update. Writes go through InsertRecord and UpdateRecord,
 * with DataColumns as the column list and BindInput as the binder. Every name in that list
 * therefore needs a matching parameter set by BindInput. MeiboRecNo and Tel are bound only on
 * insert.
 */
#include "registry/model/RsvEntry.h"

#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/records/DishMenuEntry.h"
#include "common/text/StorableText.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "registry/model/MeiboRecord.h"
#include "registry/model/RecordWrite.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

QString ToMinute(const QDateTime &dateTime)
{
    // Comparing these texts ignores seconds and milliseconds, so 12:30:59 and 12:30:00 count as
    // the same time.
    return dateTime.toString(QStringLiteral("yyyyMMddHHmm"));
}

bool TrimmedDiffer(const QString &typed, const QString &stored)
{
    return TrimText(typed) != TrimText(stored);
}

bool NameDiffers(const QString &typed, const QString &stored)
{
    // Stored names are in encoded form (BindInput writes them through EncodeWideNameText), so they
    // are decoded before the trimmed comparison.
    return TrimText(typed) != TrimText(DecodeWideNameText(stored));
}

// Every column from AcptDateTime to SvcPIC, in the table's order.
const QStringList &DataColumns()
{
    // Each entry becomes a ":name" parameter in the built INSERT or SET clause, so BindInput has
    // to set a parameter of exactly that name.
    static const QStringList columns = {"AcptDateTime", "RsvDateTime", "BeforeCheck", "UseType", "Purpose",
                                        "Persons",      "BetterSeat",  "WorseSeat",   "Menu",    "Price",
                                        "Payment",      "RsvName",     "Manager",     "Contact", "Memo1",
                                        "Memo2",        "Note",        "RsvPIC",      "SvcPIC"};
    return columns;
}

void BindInput(FbStatement &q, const TRsvInput &in)
{
    const auto text = [&q](const char *column, const QString &value) { q.param(column).setString(value); };
    q.param("AcptDateTime").setDateTime(in.AcptDateTime);
    q.param("RsvDateTime").setDateTime(in.RsvDateTime);
    // BeforeCheck, UseType and Payment are written as text: the flag as "1" or "0", the combo
    // indices as decimal digits.
    text("BeforeCheck", in.BeforeCheck ? QStringLiteral("1") : QStringLiteral("0"));
    text("UseType", QString::number(in.UseType));
    text("Purpose", TrimText(in.Purpose));
    q.param("Persons").setInteger(in.Persons);
    q.param("BetterSeat").setInteger(in.BetterSeat);
    q.param("WorseSeat").setInteger(in.WorseSeat);
    text("Menu", TrimText(in.Menu));
    // A price text that makes no number is stored as 0.
    q.param("Price").setInteger(RsvPrice(in.Price));
    text("Payment", QString::number(in.Payment));
    text("RsvName", in.RsvName);
    text("Manager", EncodeWideNameText(TrimText(in.Manager)));
    // Only the contact's digits are stored, so "03-1234-5678" becomes "0312345678".
    text("Contact", FilterChars(in.Contact, FILTER_DIGITS));
    text("Memo1", TrimText(in.Memo1));
    text("Memo2", TrimText(in.Memo2));
    text("Note", MemoColumnText(in.Note));
    text("RsvPIC", EncodeWideNameText(TrimText(in.RsvPIC)));
    text("SvcPIC", EncodeWideNameText(TrimText(in.SvcPIC)));
}

} // namespace

qint32 RsvPrice(const QString &priceText)
{
    // A missing or invalid price falls back to 0 here, while RsvAmount keeps that case apart as no
    // value.
    return PriceOfText(priceText).value_or(0);
}

std::optional<qint64> RsvAmount(const QString &priceText, int persons)
{
    const std::optional<qint32> price = PriceOfText(priceText);
    if (!price)
        return std::nullopt;
    // Widened before multiplying, because 99,999,999 × 999 is far beyond 32 bits.
    return static_cast<qint64>(*price) * persons;
}

bool CompareRsv(const TRsvInput &in, const TRsvHisData &rec)
{
    // The record holds day numbers, which are turned back into date-times before the minute texts
    // are compared.
    if (ToMinute(in.AcptDateTime) != ToMinute(DayNumberToDateTime(rec.AcptDateTime)) ||
        ToMinute(in.RsvDateTime) != ToMinute(DayNumberToDateTime(rec.RsvDateTime)))
        return true;
    if (in.BeforeCheck != rec.BeforeCheck || in.UseType != rec.UseType || TrimmedDiffer(in.Purpose, rec.Purpose))
        return true;
    if (in.Persons != rec.Persons || in.BetterSeat != rec.BetterSeat || in.WorseSeat != rec.WorseSeat)
        return true;
    // The price counts whether or not the menu is one of the listed dishes: a changed price is
    // never dropped as "nothing changed".
    if (TrimmedDiffer(in.Menu, rec.Menu) || RsvPrice(in.Price) != rec.Price)
        return true;
    if (in.Payment != rec.Payment || TrimmedDiffer(in.RsvName, rec.RsvName) || NameDiffers(in.Manager, rec.Manager))
        return true;
    // Hyphens or other non-digits in either contact do not count as a change.
    if (FilterChars(in.Contact, FILTER_DIGITS) != FilterChars(rec.Contact, FILTER_DIGITS))
        return true;
    if (TrimmedDiffer(in.Memo1, rec.Memo1) || TrimmedDiffer(in.Memo2, rec.Memo2) || MemoDiffers(in.Note, rec.Note))
        return true;
    // Reached only when every earlier field matched, so false means no compared field differs.
    return NameDiffers(in.RsvPIC, rec.RsvPIC) || NameDiffers(in.SvcPIC, rec.SvcPIC);
}

TRsvHisData EmptyRsvRecord(const QDateTime &acptDateTime, const QDateTime &rsvDateTime, const QString &keyTel)
{
    TRsvHisData record;
    record.AcptDateTime = DateTimeToDayNumber(acptDateTime);
    record.RsvDateTime = DateTimeToDayNumber(rsvDateTime);
    // One person, the same default as TRsvInput.Persons, so an untouched tab does not differ on
    // persons.
    record.Persons = 1;
    record.Contact = keyTel;
    return record;
}

std::optional<TRsvInputError> CheckRsvInput(const TRsvInput &input, const TRsvHisData *stored)
{
    const QString contactControl = QStringLiteral("cbxContact");
    const QString contact = TrimText(input.Contact);
    // The checks run in order (empty, characters other than digits and hyphens, no digit at all,
    // then length), and the first failure returns. For example, "--" passes the second check and
    // fails the third.
    if (contact.isEmpty())
        return TRsvInputError{QStringLiteral("連絡先を入力してください  "), contactControl, false};
    if (FilterChars(contact, FILTER_DIGITS | FILTER_HYPHEN) != contact)
        return TRsvInputError{QStringLiteral("連絡先は半角の数字とハイフンで入力してください  "), contactControl, true};
    if (FilterChars(contact, FILTER_DIGITS).isEmpty())
        return TRsvInputError{QStringLiteral("連絡先には半角の数字を含めてください  "), contactControl, true};
    if (const QString message =
            LongNumberMessage(QStringLiteral("連絡先"), contact, stored ? stored->Contact : QString(), MeiboTelDigits);
        !message.isEmpty())
        return TRsvInputError{message, contactControl, true};
    // In the tab's order: item, control, text.
    const std::array<std::array<QString, 3>, 6> texts = {{
        {"利用目的", "cbxPurpose", input.Purpose},
        {"料理メニュー", "cbxMenu", input.Menu},
        {"予約名称", "edtRsvName", input.RsvName},
        {RsvMemoName[1], "cbxRsvMemo1", input.Memo1},
        {RsvMemoName[2], "cbxRsvMemo2", input.Memo2},
        {"備考", "mmoRsvNote", input.Note},
    }};
    // Returns at the first text the database cannot hold, in tab order, so focus goes to the
    // earliest such control.
    for (const auto &[item, control, value] : texts)
        if (const QString message = UnstorableTextMessage(item, value); !message.isEmpty())
            return TRsvInputError{message, control, true};
    return std::nullopt;
}

QString RsvKeyTel(int viewKey, const QString &recvTel, const QString &tel1, const QString &tel2, const QString &tel3)
{
    const auto digits = [](const QString &text) { return FilterChars(text, FILTER_DIGITS); };
    switch (viewKey) {
    case 0:
        return digits(recvTel);
    case 1:
        // Key 1 takes the first of the call's number and telephones 1 to 3 that has any digit. For
        // example, an empty recvTel and tel1 "03-1111" give "031111".
        for (const QString *number : {&recvTel, &tel1, &tel2, &tel3})
            if (!digits(*number).isEmpty())
                return digits(*number);
        return QString();
    case 2:
        return digits(tel1);
    case 3:
        return digits(tel2);
    case 4:
        return digits(tel3);
    default:
        // Any key outside 0 to 4 gives an empty key number.
        return QString();
    }
}

TRsvSeats SeatsForPersons(TRsvSeats seats, int persons)
{
    seats.persons = persons;
    // For example, persons 4, better 3, worse 2, then persons set to 2: better becomes min(3,2) =
    // 2, and since 2 + 2 > 2, worse becomes 0.
    seats.better = std::min(seats.better, persons);
    if (seats.better + seats.worse > persons)
        seats.worse = persons - seats.better;
    return seats;
}

TRsvSeats SeatsForBetter(TRsvSeats seats, int better)
{
    seats.better = better;
    // For example, persons 5, worse 3, new better 4: 7 > 5, so worse becomes 1. The new value
    // itself is not clamped to persons.
    if (seats.better + seats.worse > seats.persons)
        seats.worse = seats.persons - seats.better;
    return seats;
}

TRsvSeats SeatsForWorse(TRsvSeats seats, int worse)
{
    seats.worse = worse;
    // Mirrors SeatsForBetter, but here the better seats give way.
    if (seats.better + seats.worse > seats.persons)
        seats.better = seats.persons - seats.worse;
    return seats;
}

qint32 InsertRsvHis(TDMQVDiner &dm, const TRsvInput &input, qint32 meiboRecNo, const QString &keyTel)
{
    FbStatement &q = *dm.SQLRsvHis;
    return InsertRecord(dm, q, QStringLiteral("RsvHis"), QStringList{"MeiboRecNo", "Tel"} + DataColumns(), [&] {
        q.param(QStringLiteral("MeiboRecNo")).setInteger(meiboRecNo);
        // An empty key number is stored as "@" rather than as empty text.
        q.param(QStringLiteral("Tel")).setString(keyTel.isEmpty() ? QStringLiteral("@") : keyTel);
        BindInput(q, input);
    });
}

void UpdateRsvHis(TDMQVDiner &dm, const TRsvInput &input, qint32 recNo)
{
    FbStatement &q = *dm.SQLRsvHis;
    // RecNo selects the row; MeiboRecNo and Tel are not in DataColumns, so they keep their
    // inserted values.
    UpdateRecord(dm, q, QStringLiteral("RsvHis"), DataColumns(), recNo, [&] { BindInput(q, input); });
}
