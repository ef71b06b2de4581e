// The customer card's reservation history without widgets: the list statement, the texts of a
// list row, the code tables of the detail group, and the read and the delete of a reservation.
#pragma once

#include "common/records/DataInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDMQVDiner;

// The view keys of the history list (the item data of the card's view-key combo).
enum TRsvHisViewKey : int { vkRecvTel = 0, vkMeibo = 1, vkTel1 = 2, vkTel2 = 3, vkTel3 = 4 };

// " FROM RsvHis", the key condition (:MeiboRecNo or :Tel) and the filter's clause list joined right
// after it when there is one.
QString RsvHisListFrom(bool byMeibo, const QString &clauseList);
// "SELECT RecNo, RsvDateTime" from there, newest reservation first.
QString RsvHisListStatement(bool byMeibo, const QString &clauseList);

// Persons × price; 999 × 99,999,999 does not fit in 32 bits.
qint64 RsvHisAmount(qint32 persons, qint32 price);
// The texts of the use-type and payment codes; empty for a code outside the tables.
QString UseTypeText(qint32 code);
QString PaymentText(qint32 code);

// Database work on the data module's statement for reservations. Each throws FbError on a
// database failure and leaves no transaction open.

// The six texts of a list row: note mark, reservation date-time, manager, persons, price, amount;
// nothing when the reservation is gone.
std::optional<QStringList> RsvHisRowTexts(TDMQVDiner &dm, qint32 recNo);
// The reservation, texts trimmed and cut to their columns, the note only when not empty; nothing
// when it is gone.
std::optional<TRsvHisData> ReadRsvHis(TDMQVDiner &dm, qint32 recNo);
void DeleteRsvHis(TDMQVDiner &dm, qint32 recNo);
