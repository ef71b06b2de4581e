/*
 * Builds a source's item table as the two fixed items followed by the source's own columns. The
 * reservation source also appends a chosen subset of the customer columns, each name marked with
 * MeiboMark. The memo columns take their names from the pairs given, at indices 1 and 2, so
 * renaming a memo changes the table. The item order must match the rule tables that format each
 * item's value, which map item N to their entry N minus 2.
 */
#include "listprint/model/ItemTable.h"

#include "listprint/model/ListSource.h"

namespace {

// Appended to a customer column's name in the reservation table, so a joined column such as the
// customer's note differs from the reservation's own column of the same name.
const QString MeiboMark = QStringLiteral("（名簿）");

// The customer columns that the reservation source repeats, marked with MeiboMark.
TItemTable CustomerItems(const MemoNamePair &csmMemoName)
{
    // Forty-two columns in item order; indices 38 and 39 are the memo columns, named from
    // csmMemoName.
    return {
        {QStringLiteral("電話番号１"), 13},
        {QStringLiteral("電話番号２"), 13},
        {QStringLiteral("電話番号３"), 13},
        {QStringLiteral("FAX番号"), 13},
        {QStringLiteral("郵便番号"), 8},
        {QStringLiteral("住所"), 50},
        {QStringLiteral("住所メモ"), 50},
        {QStringLiteral("住所コード"), 5},
        {QStringLiteral("フリー住所１"), 50},
        {QStringLiteral("フリー住所２"), 50},
        {QStringLiteral("顧客区分"), 4},
        {QStringLiteral("ランク"), 4},
        {QStringLiteral("会社名"), 50},
        {QStringLiteral("会社名カナ"), 30},
        {QStringLiteral("部署"), 40},
        {QStringLiteral("役職"), 30},
        {QStringLiteral("名前"), 14},
        {QStringLiteral("名前カナ"), 14},
        {QStringLiteral("生年月日"), 10},
        {QStringLiteral("家族名１"), 14},
        {QStringLiteral("家族名カナ１"), 14},
        {QStringLiteral("家族生年月日１"), 10},
        {QStringLiteral("家族名２"), 14},
        {QStringLiteral("家族名カナ２"), 14},
        {QStringLiteral("家族生年月日２"), 10},
        {QStringLiteral("家族名３"), 14},
        {QStringLiteral("家族名カナ３"), 14},
        {QStringLiteral("家族生年月日３"), 10},
        {QStringLiteral("家族名４"), 14},
        {QStringLiteral("家族名カナ４"), 14},
        {QStringLiteral("家族生年月日４"), 10},
        {QStringLiteral("家族名５"), 14},
        {QStringLiteral("家族名カナ５"), 14},
        {QStringLiteral("家族生年月日５"), 10},
        {QStringLiteral("メールアドレス１"), 30},
        {QStringLiteral("メールアドレス２"), 30},
        {QStringLiteral("利用回数"), 4},
        {QStringLiteral("トラブル"), 60},
        {csmMemoName[1], 30},
        {csmMemoName[2], 30},
        {QStringLiteral("備考"), 60},
        {QStringLiteral("登録日"), 10},
    };
}

TItemTable ReservationItems(const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName)
{
    TItemTable items{
        {QStringLiteral("受付日付"), 10},
        {QStringLiteral("受付時刻"), 8},
        {QStringLiteral("予約日付"), 10},
        {QStringLiteral("予約時刻"), 8},
        {QStringLiteral("前日確認"), 4},
        {QStringLiteral("利用内容"), 12},
        {QStringLiteral("利用目的"), 30},
        {QStringLiteral("人数"), 4},
        {QStringLiteral("上座数"), 4},
        {QStringLiteral("下座数"), 4},
        {QStringLiteral("料理メニュー"), 30},
        {QStringLiteral("料金"), 6},
        {QStringLiteral("会計金額"), 7},
        {QStringLiteral("支払方法"), 4},
        {QStringLiteral("予約名称"), 30},
        {QStringLiteral("幹事"), 14},
        {QStringLiteral("連絡先"), 13},
        {rsvMemoName[1], 30},
        {rsvMemoName[2], 30},
        {QStringLiteral("備考"), 60},
        {QStringLiteral("予約担当"), 14},
        {QStringLiteral("接客担当"), 14},
    };
    // The customer's columns that a reservation prints: all but the address code, the family, the
    // mail addresses and the registration date.
    const TItemTable customer = CustomerItems(csmMemoName);
    // Indices 7, 19 to 35 and 41 are skipped. The 23 columns taken follow the 22 reservation
    // columns, so with the two fixed items the reservation table holds 47 items.
    for (const int index : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 36, 37, 38, 39, 40})
        items.append({customer[index].Name + MeiboMark, customer[index].Width});
    return items;
}

} // namespace

TItemTable BuildItemTable(int source, const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName)
{
    // The fixed items come first for every source, so the blank item is always 0 and the running
    // number is always 1, with widths 2 and 4.
    TItemTable table{{QStringLiteral("＜空白＞"), 2}, {QStringLiteral("＜通番＞"), 4}};
    switch (source) {
    case lsCsmMeibo:
        table += CustomerItems(csmMemoName);
        break;
    case lsRsvHis:
        table += ReservationItems(csmMemoName, rsvMemoName);
        break;
    case lsRecvHis:
        table += TItemTable{{QStringLiteral("着信日付"), 10},
                            {QStringLiteral("着信時刻"), 8},
                            {QStringLiteral("電話番号"), 13},
                            {QStringLiteral("新規既存区分"), 4}};
        break;
    // An unknown source gets only the two fixed items.
    default:
        break;
    }
    return table;
}
