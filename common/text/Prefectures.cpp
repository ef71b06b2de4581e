/*
 * Keeps names and readings as two parallel tables in code order, and finds or strips them in text
 * by plain prefix and substring matching.
 */
#include "common/text/Prefectures.h"

namespace {

template <typename Table>
bool SplitAtStart(const Table &table, const QString &text, QString &head, QString &rest)
{
    // The same matcher serves names and readings, and the first table entry that prefixes the text
    // wins: "東京都千代田区" gives "東京都" and "千代田区".
    for (const QString &entry : table) {
        if (text.startsWith(entry)) {
            head = entry;
            // Skips the name's length in UTF-16 units, so "神奈川県横浜市" leaves "横浜市".
            rest = text.mid(entry.size());
            return true;
        }
    }
    // Both outputs are always set, so older contents of the caller's strings never survive a miss.
    head.clear();
    rest = text;
    return false;
}

} // namespace

// Index i holds the prefecture with code i + 1, and PrefectureReadings[i] holds its reading.
const std::array<QString, PrefectureCount> PrefectureNames = {
    QStringLiteral(u"北海道"), QStringLiteral(u"青森県"),   QStringLiteral(u"岩手県"), QStringLiteral(u"宮城県"),
    QStringLiteral(u"秋田県"), QStringLiteral(u"山形県"),   QStringLiteral(u"福島県"), QStringLiteral(u"茨城県"),
    QStringLiteral(u"栃木県"), QStringLiteral(u"群馬県"),   QStringLiteral(u"埼玉県"), QStringLiteral(u"千葉県"),
    QStringLiteral(u"東京都"), QStringLiteral(u"神奈川県"), QStringLiteral(u"新潟県"), QStringLiteral(u"富山県"),
    QStringLiteral(u"石川県"), QStringLiteral(u"福井県"),   QStringLiteral(u"山梨県"), QStringLiteral(u"長野県"),
    QStringLiteral(u"岐阜県"), QStringLiteral(u"静岡県"),   QStringLiteral(u"愛知県"), QStringLiteral(u"三重県"),
    QStringLiteral(u"滋賀県"), QStringLiteral(u"京都府"),   QStringLiteral(u"大阪府"), QStringLiteral(u"兵庫県"),
    QStringLiteral(u"奈良県"), QStringLiteral(u"和歌山県"), QStringLiteral(u"鳥取県"), QStringLiteral(u"島根県"),
    QStringLiteral(u"岡山県"), QStringLiteral(u"広島県"),   QStringLiteral(u"山口県"), QStringLiteral(u"徳島県"),
    QStringLiteral(u"香川県"), QStringLiteral(u"愛媛県"),   QStringLiteral(u"高知県"), QStringLiteral(u"福岡県"),
    QStringLiteral(u"佐賀県"), QStringLiteral(u"長崎県"),   QStringLiteral(u"熊本県"), QStringLiteral(u"大分県"),
    QStringLiteral(u"宮崎県"), QStringLiteral(u"鹿児島県"), QStringLiteral(u"沖縄県"),
};

// Voiced marks are separate characters and matching is exact, so a reading typed as "ﾎｯｶｲﾄﾞｳ" with
// a small ｯ does not match "ﾎﾂｶｲﾄﾞｳ".
const std::array<QString, PrefectureCount> PrefectureReadings = {
    QStringLiteral(u"ﾎﾂｶｲﾄﾞｳ"), QStringLiteral(u"ｱｵﾓﾘｹﾝ"),  QStringLiteral(u"ｲﾜﾃｹﾝ"),   QStringLiteral(u"ﾐﾔｷﾞｹﾝ"),
    QStringLiteral(u"ｱｷﾀｹﾝ"),   QStringLiteral(u"ﾔﾏｶﾞﾀｹﾝ"), QStringLiteral(u"ﾌｸｼﾏｹﾝ"),  QStringLiteral(u"ｲﾊﾞﾗｷｹﾝ"),
    QStringLiteral(u"ﾄﾁｷﾞｹﾝ"),  QStringLiteral(u"ｸﾞﾝﾏｹﾝ"),  QStringLiteral(u"ｻｲﾀﾏｹﾝ"),  QStringLiteral(u"ﾁﾊﾞｹﾝ"),
    QStringLiteral(u"ﾄｳｷﾖｳﾄ"),  QStringLiteral(u"ｶﾅｶﾞﾜｹﾝ"), QStringLiteral(u"ﾆｲｶﾞﾀｹﾝ"), QStringLiteral(u"ﾄﾔﾏｹﾝ"),
    QStringLiteral(u"ｲｼｶﾜｹﾝ"),  QStringLiteral(u"ﾌｸｲｹﾝ"),   QStringLiteral(u"ﾔﾏﾅｼｹﾝ"),  QStringLiteral(u"ﾅｶﾞﾉｹﾝ"),
    QStringLiteral(u"ｷﾞﾌｹﾝ"),   QStringLiteral(u"ｼｽﾞｵｶｹﾝ"), QStringLiteral(u"ｱｲﾁｹﾝ"),   QStringLiteral(u"ﾐｴｹﾝ"),
    QStringLiteral(u"ｼｶﾞｹﾝ"),   QStringLiteral(u"ｷﾖｳﾄﾌ"),   QStringLiteral(u"ｵｵｻｶﾌ"),   QStringLiteral(u"ﾋﾖｳｺﾞｹﾝ"),
    QStringLiteral(u"ﾅﾗｹﾝ"),    QStringLiteral(u"ﾜｶﾔﾏｹﾝ"),  QStringLiteral(u"ﾄﾂﾄﾘｹﾝ"),  QStringLiteral(u"ｼﾏﾈｹﾝ"),
    QStringLiteral(u"ｵｶﾔﾏｹﾝ"),  QStringLiteral(u"ﾋﾛｼﾏｹﾝ"),  QStringLiteral(u"ﾔﾏｸﾞﾁｹﾝ"), QStringLiteral(u"ﾄｸｼﾏｹﾝ"),
    QStringLiteral(u"ｶｶﾞﾜｹﾝ"),  QStringLiteral(u"ｴﾋﾒｹﾝ"),   QStringLiteral(u"ｺｳﾁｹﾝ"),   QStringLiteral(u"ﾌｸｵｶｹﾝ"),
    QStringLiteral(u"ｻｶﾞｹﾝ"),   QStringLiteral(u"ﾅｶﾞｻｷｹﾝ"), QStringLiteral(u"ｸﾏﾓﾄｹﾝ"),  QStringLiteral(u"ｵｵｲﾀｹﾝ"),
    QStringLiteral(u"ﾐﾔｻﾞｷｹﾝ"), QStringLiteral(u"ｶｺﾞｼﾏｹﾝ"), QStringLiteral(u"ｵｷﾅﾜｹﾝ"),
};

bool SplitPrefecture(const QString &address, QString &prefecture, QString &rest)
{
    // Matches only at the very start, so an address with a leading blank finds nothing.
    return SplitAtStart(PrefectureNames, address, prefecture, rest);
}

bool SplitPrefectureKana(const QString &reading, QString &prefecture, QString &rest)
{
    // Readings are compared as half-width katakana only, so full-width input never matches.
    return SplitAtStart(PrefectureReadings, reading, prefecture, rest);
}

QString RemovePrefectureW(const QString &text)
{
    QString out = text;
    // Every occurrence anywhere is removed, not only a leading one: "大阪府大阪市" gives "大阪市", and
    // "東京都と大阪府" gives "と".
    for (const QString &name : PrefectureNames)
        out.remove(name);
    return out;
}
