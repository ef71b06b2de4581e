// The database side of an incoming call and the start-up's small rules, apart from the menu window.
#pragma once

#include "common/records/RecvInfo.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class TDMQVDiner;

// The number of a caller text as the library delivers it (code page 932 bytes): of a text of
// exactly 33 bytes (three fields of 11) the first field trimmed, else the whole text; then its
// first 11 bytes, never splitting a character.
QString CallerTel(const QByteArray &text);

// The port number handed to the library: the digit after "COM", 0 for anything else (USB, TAPI).
int LinePortNumber(const QString &port);

// Day of the week as the call history stores it: 1 Sunday to 7 Saturday.
int RecvWeek(const QDate &date);

// Midnight of the date `months` calendar months before today (a day past the month's end taking
// the month's last day).
QDateTime RecvHisCutOff(const QDate &today, int months);

// Whether some customer has the number as Tel1, Tel2 or Tel3, compared exactly. Runs in a
// transaction of its own, rolled back. Throws FbError.
bool IsRegisteredCaller(TDMQVDiner &dm, const QString &tel);

// Stores one call: RecNo becomes the next record number, or -1 when the row could not be stored,
// also when the database's file was deleted or replaced under the program (nothing is left open;
// no error is shown or passed on).
void InsertRecvHis(TDMQVDiner &dm, TRecvInfo &info);

// Deletes the calls up to the cut-off, but only when one is older than it; errors are rolled back
// silently.
void DeleteRecvHisUpTo(TDMQVDiner &dm, const QDateTime &cutOff);
