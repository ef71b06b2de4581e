// One incoming call as the call road and the call-history list hand it to the customer card.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

struct TRecvInfo
{
    std::uint8_t Kind = 0;       // 1 a live call, 0 a call taken from the call-history list
    std::int32_t RecNo = 0;      // RecNo of the call's RecvHis row, -1 when the row could not be stored
    QDateTime RecvDateTime;      // local date and time at which the call was taken from the queue
    QString Tel;                 // at most 11 characters: the number as delivered, or a no-number letter
    std::int32_t Registered = 0; // 1 when some customer has this number as Tel1, Tel2 or Tel3
};
