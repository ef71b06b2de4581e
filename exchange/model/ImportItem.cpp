/*
 * Builds the item tables a text import fills and matches a file's header values against item
 * names. Each item carries its name, one or more look-up lists of aliases, and the character limit
 * of a fixed text. ImportItems returns the call history's four items or the customer registry's
 * items, built afresh on every call. In the customer items, the memo captions name the two memo
 * items and also serve as their aliases. ImportAliasMatches is the comparison that decides whether
 * one header value names one alias.
 */
#include "exchange/model/ImportItem.h"

#include "common/text/WidthConversion.h"

namespace {

// An item with one look-up holding only its own name, so only that name in the header selects its
// column.
TImportItem Own(const QString &name, int limit)
{
    return {name, {{name}}, limit};
}

// All aliases go into a single look-up list, so any one of them may name the item's column.
TImportItem Named(const QString &name, const QStringList &aliases, int limit)
{
    return {name, {aliases}, limit};
}

// Offsets from the full-width zero, so 3 gives "３"; only 1 to 5 are passed here.
QString Digit(int n)
{
    return QString(QChar(u'０' + n));
}

// The list order fixes the rows: row r is index r - 1. 住所１ alone has two look-ups, a prefecture
// column first and then an address column.
QList<TImportItem> CustomerItems(const QString &memo1, const QString &memo2)
{
    QList<TImportItem> items = {
        Named(QStringLiteral("電話番号１"),
              {QStringLiteral("電話番号１"), QStringLiteral("電話番号"), QStringLiteral("電話"), QStringLiteral("TEL1"),
               QStringLiteral("TEL")},
              13),
        Named(QStringLiteral("電話番号２"), {QStringLiteral("電話番号２"), QStringLiteral("TEL2")}, 13),
        Named(QStringLiteral("電話番号３"), {QStringLiteral("電話番号３"), QStringLiteral("TEL3")}, 13),
        Named(QStringLiteral("FAX番号"), {QStringLiteral("FAX番号"), QStringLiteral("FAX")}, 13),
        Named(QStringLiteral("郵便番号"), {QStringLiteral("郵便番号"), QStringLiteral("〒")}, 8),
        {QStringLiteral("住所１"),
         {{QStringLiteral("都道府県")}, {QStringLiteral("住所１"), QStringLiteral("住所")}},
         40},
        Named(QStringLiteral("住所２"), {QStringLiteral("住所２"), QStringLiteral("残り住所")}, 152),
        Own(QStringLiteral("住所メモ"), 50),
        Named(QStringLiteral("住所コード"), {QStringLiteral("住所コード"), QStringLiteral("市区郡町村コード")}, 5),
        Named(QStringLiteral("緯度"), {QStringLiteral("緯度"), QStringLiteral("緯度(msec)")}, 10),
        Named(QStringLiteral("経度"), {QStringLiteral("経度"), QStringLiteral("経度(msec)")}, 10),
        Own(QStringLiteral("フリー住所１"), 1000),
        Own(QStringLiteral("フリー住所２"), 1000),
        Named(QStringLiteral("顧客区分"),
              {QStringLiteral("顧客区分"), QStringLiteral("個人法人区分"), QStringLiteral("個人会社区分")}, 4),
        Own(QStringLiteral("ランク"), 10),
        Named(QStringLiteral("会社名"),
              {QStringLiteral("会社名"), QStringLiteral("会社名漢字"), QStringLiteral("名称"),
               QStringLiteral("名称漢字")},
              112),
        Named(QStringLiteral("会社名カナ"),
              {QStringLiteral("会社名カナ"), QStringLiteral("会社名フリガナ"), QStringLiteral("名称カナ"),
               QStringLiteral("フリガナ（会社）")},
              80),
        Named(QStringLiteral("部署"),
              {QStringLiteral("部署"), QStringLiteral("部署１"), QStringLiteral("部署名"), QStringLiteral("部署名１")},
              100),
        Named(QStringLiteral("役職"), {QStringLiteral("役職"), QStringLiteral("役職名")}, 50),
        Named(QStringLiteral("名前"),
              {QStringLiteral("名前"), QStringLiteral("名前漢字"), QStringLiteral("氏名"), QStringLiteral("氏名漢字")},
              15),
        Named(QStringLiteral("名前カナ"),
              {QStringLiteral("名前カナ"), QStringLiteral("名前フリガナ"), QStringLiteral("氏名カナ"),
               QStringLiteral("フリガナ（名前）")},
              25),
        Named(QStringLiteral("生年月日"), {QStringLiteral("生年月日"), QStringLiteral("誕生日")}, 10),
    };
    // The five family members get three adjacent rows each: name, kana, then birthday.
    for (int n = 1; n <= 5; ++n) {
        items.append(Own(QStringLiteral("家族名") + Digit(n), 15));
        items.append(Own(QStringLiteral("家族名カナ") + Digit(n), 25));
        items.append(Named(QStringLiteral("家族生年月日") + Digit(n),
                           {QStringLiteral("家族生年月日") + Digit(n), QStringLiteral("家族誕生日") + Digit(n)}, 10));
    }
    items.append(Own(QStringLiteral("連名主"), 25));
    items.append(Own(QStringLiteral("連名印刷対象"), 4));
    // The unnumbered 連名印刷対象 comes before the five numbered ones.
    for (int n = 1; n <= 5; ++n)
        items.append(Own(QStringLiteral("連名印刷対象") + Digit(n), 4));
    items.append(Named(QStringLiteral("メールアドレス１"),
                       {QStringLiteral("メールアドレス１"), QStringLiteral("メールアドレス"), QStringLiteral("メール"),
                        QStringLiteral("E-MAIL1"), QStringLiteral("E-MAIL"), QStringLiteral("MAIL")},
                       64));
    items.append(
        Named(QStringLiteral("メールアドレス２"), {QStringLiteral("メールアドレス２"), QStringLiteral("E-MAIL2")}, 64));
    items.append(Named(QStringLiteral("利用回数"), {QStringLiteral("利用回数"), QStringLiteral("回数")}, 5));
    items.append(Own(QStringLiteral("トラブル"), 1000));
    // The caption passed in is both the item's name and its last alias, so a header showing the
    // caption also selects the memo column.
    items.append(
        Named(memo1, {QStringLiteral("メモ１"), QStringLiteral("メモ"), QStringLiteral("名簿メモ１"), memo1}, 100));
    items.append(Named(memo2, {QStringLiteral("メモ２"), QStringLiteral("名簿メモ２"), memo2}, 100));
    items.append(Own(QStringLiteral("備考"), 1000));
    items.append(Own(QStringLiteral("登録日"), 10));
    return items;
}

// Date, time, telephone number and the new or existing flag, in row order.
QList<TImportItem> CallItems()
{
    return {
        Named(QStringLiteral("着信日付"), {QStringLiteral("着信日付"), QStringLiteral("日付")}, 10),
        Named(QStringLiteral("着信時刻"), {QStringLiteral("着信時刻"), QStringLiteral("時刻")}, 8),
        Named(QStringLiteral("電話番号"), {QStringLiteral("電話番号")}, 13),
        Named(QStringLiteral("新規既存区分"),
              {QStringLiteral("新規既存区分"), QStringLiteral("新規既存"), QStringLiteral("区分")}, 4),
    };
}

} // namespace

// Any dest other than ImportDestCall gives the customer items; memo1 and memo2 are used only
// there.
QList<TImportItem> ImportItems(int dest, const QString &memo1, const QString &memo2)
{
    return dest == ImportDestCall ? CallItems() : CustomerItems(memo1, memo2);
}

// The index of each name equals its TImportDest value: 0 for the customer registry, 1 for the call
// history.
QStringList ImportDestNames()
{
    return {QStringLiteral("お客様名簿"), QStringLiteral("着信履歴")};
}

bool ImportAliasMatches(const QString &value, const QString &alias)
{
    // Spreadsheets and our own export quote every field of the header line; the name is inside.
    QString name = value.trimmed();
    // The size check keeps a lone quote from being stripped. Only one enclosing pair is removed,
    // and the name is trimmed again, so ' "ＴＥＬ" ' becomes ＴＥＬ and, in half-width form, matches
    // "tel".
    if (name.size() > 1 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    return QString::compare(ToHalfWidth(name), ToHalfWidth(alias.trimmed()), Qt::CaseInsensitive) == 0;
}
