/*
 * Clears and refills the list, then saves it; when Save returns false or EHistoryDataError is
 * thrown, the copy taken first is put back and the reason returned.
 */
#include "registry/model/ListRewrite.h"

QString RewriteHistoryList(THistoryData &list, const QList<THistoryStruct> &entries)
{
    const THistoryData before = list;
    QString failure;
    try {
        list.Clear();
        for (const THistoryStruct &entry : entries)
            list.Add(entry.Text, entry.Date);
        if (list.Save())
            return QString();
        failure = list.FileName() + QStringLiteral("\r\n") + QStringLiteral("データが書き込めませんでした");
    } catch (const EHistoryDataError &error) {
        failure = error.message();
    }
    list = before;
    return failure;
}
