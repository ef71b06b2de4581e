// The reservation entry of the customer card without widgets: what the reservation tab holds, how
// that compares with and is written to an RsvHis row, the contact check, the key number and the
// rules that tie persons, seats, price and amount together.
#pragma once

#include "common/records/DataInfo.h"

#include <QDateTime>
#include <QString>

#include <optional>

class TDMQVDiner;

// The reservation as the tab's controls hold it, texts as typed.
struct TRsvInput
{
    QDateTime AcptDateTime, RsvDateTime;
    bool BeforeCheck = false;
    int UseType = 0; // item index of the use-type combo
    QString Purpose;
    int Persons = 1, BetterSeat = 0, WorseSeat = 0;
    QString Menu;
    QString Price;   // the price edit's text, with or without separators
    int Payment = 0; // item index of the payment combo
    QString RsvName;
    QString Manager; // Unicode
    QString Contact;
    QString Memo1, Memo2;
    QString Note;           // lines separated by "\n"
    QString RsvPIC, SvcPIC; // Unicode
};

// The price of a price text: its digits as a number, 0 when they do not make one.
qint32 RsvPrice(const QString &priceText);
// Price × persons, exact beyond 32 bits; nothing when the price text holds no valid number.
std::optional<qint64> RsvAmount(const QString &priceText, int persons);

// True at the first difference between the controls and the stored reservation: date-times to the
// minute, texts trimmed and exact, the contact by its digits, names against their decoded form.
bool CompareRsv(const TRsvInput &input, const TRsvHisData &record);

// What an untouched new reservation holds: the two default date-times, one person, the key number
// as contact.
TRsvHisData EmptyRsvRecord(const QDateTime &acptDateTime, const QDateTime &rsvDateTime, const QString &keyTel);

// The reservation's checks: nothing when the input is fine, else the message, the object name of
// the control to focus and whether its text is selected (a text that is there but wrong). The
// contact comes first, then a contact longer than its column (one as stored may stay), then texts
// with a character the database cannot hold.
struct TRsvInputError
{
    QString message;
    QString control;
    bool selectText = false;
};
std::optional<TRsvInputError> CheckRsvInput(const TRsvInput &input, const TRsvHisData *stored = nullptr);

// View keys of the reservation history: 0 the call's number, 1 the customer, 2-4 telephone 1-3.
// The number a new reservation is filed under: digits only, possibly empty.
QString RsvKeyTel(int viewKey, const QString &recvTel, const QString &tel1, const QString &tel2, const QString &tel3);

// Persons and seats: the seats never exceed the persons together.
struct TRsvSeats
{
    int persons = 1, better = 0, worse = 0;
};
// A new number of persons: the better seats stay within it, the worse seats give way.
TRsvSeats SeatsForPersons(TRsvSeats seats, int persons);
// New better seats lower the worse seats when both exceed the persons; new worse seats the better.
TRsvSeats SeatsForBetter(TRsvSeats seats, int better);
TRsvSeats SeatsForWorse(TRsvSeats seats, int worse);

// Database work on the data module's reservation statement. Each throws FbError on a database
// failure and leaves no transaction open.

// Inserts the reservation under the next record number and returns it. The key number goes to
// Tel, "@" when there is none.
qint32 InsertRsvHis(TDMQVDiner &dm, const TRsvInput &input, qint32 meiboRecNo, const QString &keyTel);
// Writes every column but RecNo, MeiboRecNo and Tel.
void UpdateRsvHis(TDMQVDiner &dm, const TRsvInput &input, qint32 recNo);
