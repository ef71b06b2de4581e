/*
 * Turns the items of a source into headers and printed text. Each source has a rule table that
 * runs parallel to its item table from item 2 on. RuleOf maps an item to its rule, and Value
 * formats one fetched column, or several, according to the rule's kind. ListFetchStatement gives
 * the query that fetches one record by RecNo. For the reservation and call sources, a column that
 * a rule reads must also be selected there. Items without a rule, such as the blank and the
 * running number, print as empty text.
 */
#include "listprint/model/ItemValue.h"

#include "common/records/DayNumbers.h"
#include "common/records/NoNumberReason.h"
#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "dictionary/Dlhyp.h"
#include "listprint/model/ListSource.h"

#include <array>
#include <span>

namespace {

// How a column becomes text; IsNumericItem treats some of these kinds as numeric.
enum class Kind {
    Text,
    Lines,
    Name,
    Telephone,
    Date,
    Time,
    BirthDate,
    PostalCode,
    Address,
    FreeAddress,
    Number,
    Customer,
    BeforeCheck,
    UseType,
    Price,
    Amount,
    Payment,
    CallTel,
    NewRecv,
};

// A memo item's header is the memo name itself.
enum class Memo { None, Csm1, Csm2, Rsv1, Rsv2 };

// The header, formatting kind and column name of one item; the rule's position in its array fixes
// which item it serves.
struct ItemRule
{
    const char16_t *header; // nullptr: the item table's name, or the memo name
    Kind kind;
    // Column name in the fetched row. It is empty for the address and amount kinds, which read
    // fixed columns instead.
    const char *column;
    bool fromMeibo = false; // a column of the joined customer: empty without one
    Memo memo = Memo::None;
};

// Items 2 onwards of each source, in item order.
const std::array CustomerRules{
    ItemRule{u"TEL1", Kind::Telephone, "Tel1"},
    ItemRule{u"TEL2", Kind::Telephone, "Tel2"},
    ItemRule{u"TEL3", Kind::Telephone, "Tel3"},
    ItemRule{u"FAX", Kind::Telephone, "Fax"},
    ItemRule{u"〒", Kind::PostalCode, "Pos"},
    ItemRule{nullptr, Kind::Address, ""},
    ItemRule{nullptr, Kind::Text, "AdrsMemo"},
    ItemRule{u"住CD", Kind::Text, "JisCode"},
    ItemRule{u"FREE住1", Kind::FreeAddress, "FreeAdrs1"},
    ItemRule{u"FREE住2", Kind::FreeAddress, "FreeAdrs2"},
    ItemRule{u"顧客", Kind::Customer, "Customer"},
    ItemRule{u"RANK", Kind::Text, "Rank"},
    ItemRule{nullptr, Kind::Text, "CorpKanji"},
    ItemRule{nullptr, Kind::Text, "CorpKana"},
    ItemRule{nullptr, Kind::Text, "Dptmnt"},
    ItemRule{nullptr, Kind::Text, "Post"},
    ItemRule{nullptr, Kind::Name, "NameKanji"},
    ItemRule{nullptr, Kind::Text, "NameKana"},
    ItemRule{nullptr, Kind::BirthDate, "Birth"},
    ItemRule{u"家族名1", Kind::Name, "Family1_Kanji"},
    ItemRule{u"家族ｶﾅ1", Kind::Text, "Family1_Kana"},
    ItemRule{u"家族生年月日1", Kind::BirthDate, "Family1_Birth"},
    ItemRule{u"家族名2", Kind::Name, "Family2_Kanji"},
    ItemRule{u"家族ｶﾅ2", Kind::Text, "Family2_Kana"},
    ItemRule{u"家族生年月日2", Kind::BirthDate, "Family2_Birth"},
    ItemRule{u"家族名3", Kind::Name, "Family3_Kanji"},
    ItemRule{u"家族ｶﾅ3", Kind::Text, "Family3_Kana"},
    ItemRule{u"家族生年月日3", Kind::BirthDate, "Family3_Birth"},
    ItemRule{u"家族名4", Kind::Name, "Family4_Kanji"},
    ItemRule{u"家族ｶﾅ4", Kind::Text, "Family4_Kana"},
    ItemRule{u"家族生年月日4", Kind::BirthDate, "Family4_Birth"},
    ItemRule{u"家族名5", Kind::Name, "Family5_Kanji"},
    ItemRule{u"家族ｶﾅ5", Kind::Text, "Family5_Kana"},
    ItemRule{u"家族生年月日5", Kind::BirthDate, "Family5_Birth"},
    ItemRule{u"E-Mail1", Kind::Text, "EMail1"},
    ItemRule{u"E-Mail2", Kind::Text, "EMail2"},
    ItemRule{u"回数", Kind::Number, "UseCount"},
    ItemRule{nullptr, Kind::Lines, "Trouble"},
    ItemRule{nullptr, Kind::Text, "Memo1", false, Memo::Csm1},
    ItemRule{nullptr, Kind::Text, "Memo2", false, Memo::Csm2},
    ItemRule{nullptr, Kind::Lines, "Note"},
    ItemRule{nullptr, Kind::Date, "AddDate"},
};

// The 22 reservation columns, then the 23 joined customer columns. The customer memos and note are
// read under the CSM-prefixed aliases that the statement gives them, because the reservation has
// columns with the same names.
const std::array ReservationRules{
    ItemRule{nullptr, Kind::Date, "AcptDateTime"},
    ItemRule{nullptr, Kind::Time, "AcptDateTime"},
    ItemRule{nullptr, Kind::Date, "RsvDateTime"},
    ItemRule{nullptr, Kind::Time, "RsvDateTime"},
    ItemRule{u"確認", Kind::BeforeCheck, "BeforeCheck"},
    ItemRule{nullptr, Kind::UseType, "UseType"},
    ItemRule{nullptr, Kind::Text, "Purpose"},
    ItemRule{nullptr, Kind::Number, "Persons"},
    ItemRule{u"上座", Kind::Number, "BetterSeat"},
    ItemRule{u"下座", Kind::Number, "WorseSeat"},
    ItemRule{nullptr, Kind::Text, "Menu"},
    ItemRule{nullptr, Kind::Price, "Price"},
    ItemRule{u"金額", Kind::Amount, ""},
    ItemRule{u"支払", Kind::Payment, "Payment"},
    ItemRule{nullptr, Kind::Text, "RsvName"},
    ItemRule{nullptr, Kind::Name, "Manager"},
    ItemRule{nullptr, Kind::Telephone, "Contact"},
    ItemRule{nullptr, Kind::Text, "Memo1", false, Memo::Rsv1},
    ItemRule{nullptr, Kind::Text, "Memo2", false, Memo::Rsv2},
    ItemRule{nullptr, Kind::Lines, "Note"},
    ItemRule{nullptr, Kind::Name, "RsvPIC"},
    ItemRule{nullptr, Kind::Name, "SvcPIC"},
    ItemRule{u"TEL1", Kind::Telephone, "Tel1", true},
    ItemRule{u"TEL2", Kind::Telephone, "Tel2", true},
    ItemRule{u"TEL3", Kind::Telephone, "Tel3", true},
    ItemRule{u"FAX", Kind::Telephone, "Fax", true},
    ItemRule{u"〒", Kind::PostalCode, "Pos", true},
    ItemRule{u"住所", Kind::Address, "", true},
    ItemRule{u"住所メモ", Kind::Text, "AdrsMemo", true},
    ItemRule{u"FREE住1", Kind::FreeAddress, "FreeAdrs1", true},
    ItemRule{u"FREE住2", Kind::FreeAddress, "FreeAdrs2", true},
    ItemRule{u"顧客", Kind::Customer, "Customer", true},
    ItemRule{u"RANK", Kind::Text, "Rank", true},
    ItemRule{u"会社名", Kind::Text, "CorpKanji", true},
    ItemRule{u"会社名カナ", Kind::Text, "CorpKana", true},
    ItemRule{u"部署", Kind::Text, "Dptmnt", true},
    ItemRule{u"役職", Kind::Text, "Post", true},
    ItemRule{u"名前", Kind::Name, "NameKanji", true},
    ItemRule{u"名前カナ", Kind::Text, "NameKana", true},
    ItemRule{u"生年月日", Kind::BirthDate, "Birth", true},
    ItemRule{u"回数", Kind::Number, "UseCount", true},
    ItemRule{u"トラブル", Kind::Lines, "Trouble", true},
    ItemRule{nullptr, Kind::Text, "CSMMemo1", true, Memo::Csm1},
    ItemRule{nullptr, Kind::Text, "CSMMemo2", true, Memo::Csm2},
    ItemRule{u"備考(名簿)", Kind::Lines, "CSMNote", true},
};

// The Date and Time rules share one column and print its two halves.
const std::array CallRules{
    ItemRule{nullptr, Kind::Date, "RecvDateTime"},
    ItemRule{nullptr, Kind::Time, "RecvDateTime"},
    ItemRule{u"TEL", Kind::CallTel, "Tel"},
    ItemRule{u"新既", Kind::NewRecv, "NewRecv"},
};

// Items 0 and 1 come before the rules, so item 2 is rule 0; for the customer source, that is the
// first telephone column.
constexpr int FirstRuleItem = 2;

std::span<const ItemRule> RulesOf(int source)
{
    switch (source) {
    case lsCsmMeibo:
        return CustomerRules;
    case lsRsvHis:
        return ReservationRules;
    case lsRecvHis:
        return CallRules;
    default:
        // An unknown source has no rules, so none of its items finds a rule.
        return {};
    }
}

const ItemRule *RuleOf(int source, int item)
{
    const std::span<const ItemRule> rules = RulesOf(source);
    const int index = item - FirstRuleItem;
    // Items below 2 or past the end of the table give nullptr, and callers treat that as an item
    // with no value.
    return index >= 0 && index < static_cast<int>(rules.size()) ? &rules[index] : nullptr;
}

QString Lines(const QString &text)
{
    QString lines = text;
    // Only CR LF pairs become a space each, so two lines A and B print as "A B". A lone CR or LF
    // stays as it is, and the text is not trimmed.
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString DateText(const QDateTime &value)
{
    // An invalid date-time prints empty; otherwise only the date prints, as year/month/day with
    // four, two and two digits.
    return value.isValid() ? value.date().toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString PostalCode(const QString &code)
{
    // Five or seven characters get a hyphen after the third: 1234567 gives 123-4567, and 12345
    // gives 123-45. Other lengths print as stored.
    if (code.size() == 5 || code.size() == 7)
        return code.left(3) + u'-' + code.mid(3, 4);
    return code;
}

// One of the texts by the stored code, empty for another code.
QString Coded(const QString &code, std::initializer_list<const char16_t *> texts)
{
    bool ok = false;
    // The code is a zero-based index into texts. With two texts, 1 picks the second, while 2, -1
    // or a non-number give empty text.
    const int value = code.toInt(&ok);
    if (!ok || value < 0 || value >= static_cast<int>(texts.size()))
        return {};
    return QString::fromUtf16(texts.begin()[value]);
}

QString Value(const ItemRule &rule, const IRecordFields &fields, bool ignoreTdfkn)
{
    const QString column = QString::fromLatin1(rule.column);
    // Most kinds read the column trimmed; the Lines handling reads it untrimmed.
    const auto text = [&](const QString &name) { return TrimText(fields.text(name)); };
    switch (rule.kind) {
    case Kind::Text:
        return text(column);
    case Kind::Lines:
        return Lines(fields.text(column));
    case Kind::Name:
        return DecodeWideNameText(text(column));
    case Kind::Telephone:
        return FormatTelNo(text(column));
    case Kind::Date:
        return DateText(fields.dateTime(column));
    case Kind::Time: {
        const QDateTime value = fields.dateTime(column);
        return value.isValid() ? value.time().toString(QStringLiteral("HH:mm:ss")) : QString();
    }
    case Kind::BirthDate: {
        const QDateTime value = fields.dateTime(column);
        // A valid date equal to the NotSetDate day prints empty, as does an invalid one; any other
        // date prints as it does for Date.
        return value.isValid() && value.date() == DayNumberToDate(NotSetDate) ? QString() : DateText(value);
    }
    case Kind::PostalCode:
        return PostalCode(text(column));
    case Kind::Address:
        // Built from the prefecture column and the two address columns, not from rule.column;
        // ignoreTdfkn drops the prefecture part.
        return (ignoreTdfkn ? QString() : text(QStringLiteral("Tdfkn"))) + text(QStringLiteral("Adrs1")) +
               text(QStringLiteral("Adrs2"));
    case Kind::FreeAddress: {
        const QString lines = Lines(fields.text(column));
        QString prefecture, rest;
        // With ignoreTdfkn set, the prefecture is cut only when SplitPrefecture succeeds, and the
        // rest prints. Otherwise the whole text prints.
        return ignoreTdfkn && SplitPrefecture(lines, prefecture, rest) ? rest : lines;
    }
    case Kind::Number:
        return QString::number(fields.integer(column));
    case Kind::Customer:
        return Coded(text(column), {u"個人", u"会社"});
    case Kind::BeforeCheck:
        // Only the code 1 prints the mark; any other value prints nothing.
        return text(column) == u"1" ? QStringLiteral("○") : QString();
    case Kind::UseType:
        return Coded(text(column), {u"来店", u"出前･ｹｰﾀﾘﾝｸﾞ"});
    case Kind::Price:
        return FormatThousands(fields.integer(column));
    case Kind::Amount:
        // Persons times Price from the same row; for example, 4 and 3500 give 14000 before
        // FormatThousands.
        return FormatThousands(fields.integer(QStringLiteral("Persons")) * fields.integer(QStringLiteral("Price")));
    case Kind::Payment:
        return Coded(text(column), {u"現金", u"ｶｰﾄﾞ", u"振込"});
    case Kind::CallTel: {
        const QString number = text(column);
        const QString reason = NoNumberReasonText(number);
        // When NoNumberReasonText gives a reason for the stored number, the reason prints in place
        // of a telephone number.
        return reason.isEmpty() ? FormatTelNo(number) : reason;
    }
    case Kind::NewRecv:
        return Coded(text(column), {u"新規", u"既存"});
    }
    return {};
}

} // namespace

QString ListFetchStatement(int source)
{
    switch (source) {
    case lsCsmMeibo:
        // The customer source selects every column, so its rules may name any column of the table.
        return QStringLiteral("SELECT   * FROM CsmMeibo CSM WHERE CSM.RecNo = :RecNo");
    case lsRsvHis:
        // The customer columns come by LEFT JOIN, so a reservation without a matching customer
        // still returns its row, with those columns null. The customer's memos and note are
        // renamed to keep them apart from the reservation's own.
        return QStringLiteral(
            "SELECT   RSV.AcptDateTime, RSV.RsvDateTime, RSV.BeforeCheck,   RSV.UseType, RSV.Purpose, "
            "RSV.Persons, RSV.BetterSeat, RSV.WorseSeat,   RSV.Menu, RSV.Price, RSV.Payment, RSV.RsvName, "
            "RSV.Manager, RSV.Contact,   RSV.Memo1, RSV.Memo2, RSV.Note, RSV.RsvPIC, RSV.SvcPIC,   CSM.Tel1, "
            "CSM.Tel2, CSM.Tel3, CSM.Fax,   CSM.Pos, CSM.Tdfkn, CSM.Adrs1, CSM.Adrs2,   CSM.AdrsMemo, "
            "CSM.FreeAdrs1, CSM.FreeAdrs2,   CSM.Customer, CSM.Rank, CSM.CorpKanji, CSM.CorpKana, CSM.Dptmnt, "
            "CSM.Post,   CSM.NameKanji, CSM.NameKana, CSM.Birth,   CSM.UseCount, CSM.Trouble,   CSM.Memo1 AS "
            "CSMMemo1, CSM.Memo2 AS CSMMemo2, CSM.Note AS CSMNote FROM RsvHis RSV LEFT JOIN CsmMeibo CSM    ON "
            "RSV.MeiboRecNo = CSM.RecNo WHERE RSV.RecNo = :RecNo");
    case lsRecvHis:
        return QStringLiteral(
            "SELECT   RECV.RecvDateTime, RECV.Tel, RECV.NewRecv FROM RecvHis RECV WHERE RECV.RecNo = :RecNo");
    default:
        // An unknown source has no statement and gets empty text.
        return {};
    }
}

QString ListItemHeader(int source, int item, const TItemTable &table, const MemoNamePair &csmMemoName,
                       const MemoNamePair &rsvMemoName)
{
    // The running number has no rule, so its fixed header is returned before any rule lookup.
    if (item == SerialItemNo)
        return QStringLiteral("No.");
    const ItemRule *rule = RuleOf(source, item);
    if (!rule)
        return {};
    // Headers are chosen in this order: the rule's own header, then a memo name from the pairs,
    // then the item table's name, trimmed. An item past the table's end gives empty text.
    if (rule->header)
        return QString::fromUtf16(rule->header);
    switch (rule->memo) {
    case Memo::Csm1:
        return csmMemoName[1];
    case Memo::Csm2:
        return csmMemoName[2];
    case Memo::Rsv1:
        return rsvMemoName[1];
    case Memo::Rsv2:
        return rsvMemoName[2];
    case Memo::None:
        break;
    }
    if (item >= table.size())
        return {};
    return TrimText(table[item].Name);
}

bool IsNumericItem(int source, int item)
{
    // The running number and the kinds that print digits, dates or times count as numeric; items
    // with no rule do not.
    if (item == SerialItemNo)
        return true;
    const ItemRule *rule = RuleOf(source, item);
    if (!rule)
        return false;
    switch (rule->kind) {
    case Kind::Telephone:
    case Kind::Date:
    case Kind::Time:
    case Kind::BirthDate:
    case Kind::PostalCode:
    case Kind::Number:
    case Kind::Price:
    case Kind::Amount:
    case Kind::CallTel:
        return true;
    default:
        return false;
    }
}

QString FormatItemValue(int source, int item, const IRecordFields &fields, bool ignoreTdfkn)
{
    const ItemRule *rule = RuleOf(source, item);
    if (!rule)
        return {};
    // For a joined customer column, a null Tel1 is taken to mean there is no customer, so every
    // such column prints empty.
    if (rule->fromMeibo && fields.isNull(QStringLiteral("Tel1")))
        return {};
    return Value(*rule, fields, ignoreTdfkn);
}
