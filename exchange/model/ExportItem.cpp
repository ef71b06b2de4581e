/*
 * Supplies the item names of each export source and keeps the ordered list of export entries valid
 * under every edit. The name tables are indexed the same way as the item numbers stored in the
 * entries, and the reservation table ends with a selection of the customer names. Each edit of
 * TExportItemList inserts, removes or swaps entries and then renumbers the column starts, so
 * callers never set column numbers themselves. layoutLines and fromLayoutLines convert the list to
 * and from the settings' lines.
 */
#include "exchange/model/ExportItem.h"

#include "listprint/model/ListSource.h"

#include <algorithm>
#include <utility>

namespace {

// 0xFF10 is the full-width digit zero, so 1 gives the full-width １ used in the family and joint
// names.
QString FullWidthDigit(int n)
{
    return QString(QChar(0xFF10 + n));
}

// 21 fixed names, 15 family names, 7 joint names and 8 closing ones make the 51 that
// ExportItemCount reports for the customer source; the memo names come from entries 1 and 2 of
// csmMemoName.
QStringList CustomerNames(const MemoNamePair &csmMemoName)
{
    QStringList names{
        QStringLiteral("電話番号１"), QStringLiteral("電話番号２"),   QStringLiteral("電話番号３"),
        QStringLiteral("FAX番号"),    QStringLiteral("郵便番号"),     QStringLiteral("都道府県"),
        QStringLiteral("住所１"),     QStringLiteral("住所２"),       QStringLiteral("住所メモ"),
        QStringLiteral("住所コード"), QStringLiteral("フリー住所１"), QStringLiteral("フリー住所２"),
        QStringLiteral("顧客区分"),   QStringLiteral("ランク"),       QStringLiteral("会社名"),
        QStringLiteral("会社名カナ"), QStringLiteral("部署"),         QStringLiteral("役職"),
        QStringLiteral("名前"),       QStringLiteral("名前カナ"),     QStringLiteral("生年月日"),
    };
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("家族名") + FullWidthDigit(n) << QStringLiteral("家族名カナ") + FullWidthDigit(n)
              << QStringLiteral("家族生年月日") + FullWidthDigit(n);
    names << QStringLiteral("連名主") << QStringLiteral("連名印刷対象");
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("連名印刷対象") + FullWidthDigit(n);
    names << QStringLiteral("メールアドレス１") << QStringLiteral("メールアドレス２") << QStringLiteral("利用回数")
          << QStringLiteral("トラブル") << csmMemoName[1] << csmMemoName[2] << QStringLiteral("備考")
          << QStringLiteral("登録日");
    return names;
}

QStringList ReservationNames(const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName)
{
    QStringList names{
        QStringLiteral("受付日付"),
        QStringLiteral("受付時刻"),
        QStringLiteral("予約日付"),
        QStringLiteral("予約時刻"),
        QStringLiteral("前日確認"),
        QStringLiteral("利用内容"),
        QStringLiteral("利用目的"),
        QStringLiteral("人数"),
        QStringLiteral("上座数"),
        QStringLiteral("下座数"),
        QStringLiteral("料理メニュー"),
        QStringLiteral("料金"),
        QStringLiteral("会計金額"),
        QStringLiteral("支払方法"),
        QStringLiteral("予約名称"),
        QStringLiteral("幹事"),
        QStringLiteral("連絡先"),
        rsvMemoName[1],
        rsvMemoName[2],
        QStringLiteral("備考"),
        QStringLiteral("予約担当"),
        QStringLiteral("接客担当"),
    };
    // The customer's items that a reservation carries, marked as coming from the registry.
    const QStringList customer = CustomerNames(csmMemoName);
    // These 23 indices into the customer names, added to the 22 reservation names, make the 45
    // items of the reservation source; fax, free addresses, family, joint, mail and registration
    // date are left out.
    for (const int index : {0, 1, 2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 45, 46, 47, 48, 49})
        names << customer[index] + QStringLiteral("（名簿）");
    return names;
}

// A decimal item number of the table, or -1.
int ParseItemNo(const QString &text, int itemCount)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return -1;
    // Only ASCII digits pass, so a sign, an inner space or a full-width digit refuses the field;
    // an overflowing number (toInt fails) or one at or past itemCount also gives -1, while leading
    // zeros as in "007" give 7.
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok && value < itemCount ? value : -1;
}

} // namespace

QStringList ExportItemNames(int source, const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName)
{
    switch (source) {
    case lsCsmMeibo:
        return CustomerNames(csmMemoName);
    case lsRsvHis:
        return ReservationNames(csmMemoName, rsvMemoName);
    case lsRecvHis:
        return {QStringLiteral("着信日付"), QStringLiteral("着信時刻"), QStringLiteral("電話番号"),
                QStringLiteral("新規既存区分")};
    default:
        return {};
    }
}

int ExportItemCount(int source)
{
    switch (source) {
    case lsCsmMeibo:
        return 51;
    case lsRsvHis:
        return 45;
    case lsRecvHis:
        return 4;
    default:
        return 0;
    }
}

bool TExportItemList::startsColumn(int row) const
{
    return row >= 0 && row < size() && list[row].ColNo != 0;
}

void TExportItemList::renumber()
{
    // E.g. column numbers 1,0,5,0,3 become 1,0,2,0,3.
    int next = 1;
    for (TExportItem &entry : list)
        if (entry.ColNo != 0)
            entry.ColNo = next++;
}

bool TExportItemList::set(int row, int itemNo)
{
    if (isFull())
        return false;
    // E.g. in A(1),B(0), setting C at row 1 gives A,C,B numbered 1,2,0: the concatenated B now
    // joins C's column.
    row = std::clamp(row, 0, size());
    // Any non-zero number: the renumbering gives the new column its place.
    list.insert(row, {1, itemNo});
    renumber();
    return true;
}

bool TExportItemList::add(int row, int itemNo)
{
    if (isFull())
        return false;
    if (list.isEmpty()) {
        list.append({1, itemNo});
        return true;
    }
    // An in-range row puts the item right after it, joining that entry's column; any other row
    // appends it at the end.
    const int at = row >= 0 && row < size() ? row + 1 : size();
    list.insert(at, {0, itemNo});
    return true;
}

void TExportItemList::setAll(int itemCount)
{
    list.clear();
    // Numbers are handed out in order, so no renumbering is needed; items past MaxItems are
    // dropped.
    for (int item = 0; item < itemCount && item < MaxItems; ++item)
        list.append({item + 1, item});
}

bool TExportItemList::remove(int row)
{
    if (list.isEmpty())
        return false;
    if (row < 0 || row >= size())
        row = size() - 1;
    const bool started = list[row].ColNo != 0;
    list.removeAt(row);
    // E.g. removing A from A(1),B(0),C(2) promotes B and gives B(1),C(2); this keeps the first
    // entry a column start.
    if (started && row < size() && list[row].ColNo == 0)
        list[row].ColNo = 1;
    renumber();
    return true;
}

bool TExportItemList::canUp(int row) const
{
    // Row 1 with number 0 may not move up, since it would become a concatenated first entry.
    return row > 0 && row < size() && !(row == 1 && list[row].ColNo == 0);
}

bool TExportItemList::canDown(int row) const
{
    return row >= 0 && row < size() - 1;
}

bool TExportItemList::up(int row)
{
    if (!canUp(row))
        return false;
    // Numbers travel with the entries, so a move can change columns: moving C up in A(1),B(2),C(0)
    // gives A(1),C(0),B(2), and C joins A's column.
    list.swapItemsAt(row, row - 1);
    renumber();
    return true;
}

bool TExportItemList::down(int row)
{
    if (!canDown(row))
        return false;
    list.swapItemsAt(row, row + 1);
    // A concatenated entry that reaches the top is promoted: moving A down in A(1),B(0) gives
    // B(1),A(1), renumbered 1,2, so A and B become two columns.
    if (list[0].ColNo == 0)
        list[0].ColNo = 1;
    renumber();
    return true;
}

QStringList TExportItemList::layoutLines() const
{
    QStringList lines;
    for (const TExportItem &entry : list) {
        // The first entry opens a line even with number 0, since entries loaded through the
        // constructor are not checked. E.g. 3(1),5(0),7(2) gives "3,5" and "7".
        if (entry.ColNo != 0 || lines.isEmpty())
            lines.append(QString::number(entry.ItemNo));
        else
            lines.last() += u',' + QString::number(entry.ItemNo);
    }
    return lines;
}

TExportItemList TExportItemList::fromLayoutLines(const QStringList &lines, int itemCount)
{
    TExportItems entries;
    for (int n = 0; n < lines.size(); ++n) {
        bool started = false;
        for (const QString &field : lines[n].split(u',')) {
            const int itemNo = ParseItemNo(field, itemCount);
            if (itemNo < 0)
                continue;
            // The first valid item of line n starts column n + 1 and the rest join it. E.g.
            // "3,x,5", "", "7" gives 3(1),5(0), and the empty line stops the read, so 7 is
            // dropped; MaxItems is not applied.
            entries.append({started ? 0 : n + 1, itemNo});
            started = true;
        }
        if (!started)
            break;
    }
    return TExportItemList(std::move(entries));
}
