// Reservations for the reservation list's tests: one customer and the reservations of it.
#pragma once

#include "common/text/WideNameText.h"
#include "support/DatabaseFixture.h"

#include <QString>

// One reservation row for reservation(); everything but recNo and rsvDateTime has a default, so a
// test names only the columns it checks.
struct RsvRow
{
    int recNo;
    QString rsvDateTime; // "yyyy-MM-dd hh:mm:ss"
    int persons = 2;
    QString menu = QString();
    int price = 1000;
    QString memo1 = QString();
};

class RsvHisRowsFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The customer is inserted only when the base setup did not fail fatally; every
        // reservation below points at it through MeiboRecNo 1 and the same telephone number.
        if (!HasFatalFailure())
            exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    }
    void reservation(const RsvRow &r)
    {
        // Each field is placed into the statement text by arg, and text fields sit inside quotes;
        // the acceptance time is the same fixed value for every row.
        exec(QStringLiteral(
                 "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, Persons, Menu, "
                 "Price, Memo1) VALUES (%1, 1, '0311112222', '2024-05-01 09:30:00', '%2', %3, '%4', %5, '%6')")
                 .arg(r.recNo)
                 .arg(r.rsvDateTime)
                 .arg(r.persons)
                 .arg(r.menu)
                 .arg(r.price)
                 .arg(r.memo1));
    }
    // Every column filled, for the cell texts.
    void fullReservation(int recNo)
    {
        // No column list is given, so the values must follow RsvHis's column order one to one. The
        // multi-argument arg fills %2, %3 and %4 in order with the three names in
        // EncodeWideNameText form, after %1 took recNo.
        exec(QStringLiteral("INSERT INTO RsvHis VALUES (%1, 1, '0311112222', '2024-05-01 09:30:05', "
                            "'2024-06-10 18:45:00', '1', '1', ' 歓迎会 ', 10, 6, 4, 'コース ', 1234567, '2', "
                            "'山田様ご一行', '%2', '0311112222', 'メモ一', 'メモ二', '備考あり', '%3', '%4')")
                 .arg(recNo)
                 .arg(EncodeWideNameText("山田"), EncodeWideNameText("佐藤"), EncodeWideNameText("鈴木")));
    }
};
