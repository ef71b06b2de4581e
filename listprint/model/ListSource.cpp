/*
 * Holds the fixed description of each list source in one table, indexed by TListSource.
 */
#include "listprint/model/ListSource.h"

#include <array>

const ListSourceInfo &ListSourceAt(int source)
{
    static const std::array<ListSourceInfo, ListSourceCount> sources{{
        {QStringLiteral("お客様名簿"), QStringLiteral("LIST PRINT CSMMEIBO"), QStringLiteral("LPCsm.tpl"), 44,
         RecordListKind::Customers},
        {QStringLiteral("予約履歴"), QStringLiteral("LIST PRINT RSVHIS"), QStringLiteral("LPRsv.tpl"), 47,
         RecordListKind::Reservations},
        {QStringLiteral("着信履歴"), QStringLiteral("LIST PRINT RECVHIS"), QStringLiteral("LPRecv.tpl"), 6,
         RecordListKind::CallHistory},
    }};
    // at() throws std::out_of_range for an index outside 0 to 2 rather than reading past the
    // table.
    return sources.at(static_cast<std::size_t>(source));
}
