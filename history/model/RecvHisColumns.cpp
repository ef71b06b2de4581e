/*
 * Holds the call-history list's eight column definitions and converts their widths to and from a
 * stored comma list. Reading is all or nothing: a wrong count or any entry that is not an integer
 * returns the given defaults whole, so stored and default widths are never mixed.
 */
#include "history/model/RecvHisColumns.h"

#include "common/records/TypicalCells.h"

#include <QStringList>

// The array order is the list's column order: number, date, time, weekday, phone, type, company,
// name.
const std::array<RecvHisColumn, RecvHisColumnCount> RecvHisColumns = {{
    {u"No.", 56, Qt::AlignRight, Qt::AlignLeft, u""},
    {u"日付", 92, Qt::AlignLeft, Qt::AlignLeft, TypicalCell::Date},
    {u"時刻", 66, Qt::AlignLeft, Qt::AlignLeft, TypicalCell::Time},
    {u"曜日", 48, Qt::AlignLeft, Qt::AlignHCenter, u""},
    {u"電話番号", 116, Qt::AlignLeft, Qt::AlignLeft, TypicalCell::Telephone},
    {u"区分", 52, Qt::AlignLeft, Qt::AlignHCenter, u""},
    {u"会社名", 232, Qt::AlignLeft, Qt::AlignLeft, u""},
    {u"名前", 112, Qt::AlignLeft, Qt::AlignLeft, u""},
}};

RecvHisWidths DefaultRecvHisWidths(const std::function<int(const RecvHisColumn &)> &defaultWidth)
{
    RecvHisWidths widths{};
    for (int i = 0; i < RecvHisColumnCount; ++i)
        widths[i] = defaultWidth(RecvHisColumns[i]);
    return widths;
}

RecvHisWidths RecvHisWidthsFromText(const QString &text, const std::function<int(int)> &toScreen,
                                    const RecvHisWidths &defaults)
{
    // Text such as "56,92" splits into two entries, not eight, so it falls back to the defaults;
    // an empty text splits into one entry.
    const QStringList entries = text.split(u',');
    if (entries.size() != RecvHisColumnCount)
        return defaults;
    RecvHisWidths widths{};
    for (int i = 0; i < RecvHisColumnCount; ++i) {
        bool ok = false;
        // Entries are trimmed, so " 92" reads as 92.
        const int width = entries[i].trimmed().toInt(&ok);
        if (!ok)
            return defaults;
        widths[i] = toScreen(width);
    }
    return widths;
}

QString RecvHisWidthsToText(const RecvHisWidths &widths, const std::function<int(int)> &toStored)
{
    QStringList entries;
    for (const int width : widths)
        entries << QString::number(toStored(width));
    return entries.join(u',');
}
