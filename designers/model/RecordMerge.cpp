/*
 * Turns customer and sender rows into the texts a layout prints: name lines by the person, company
 * and sender rules, postal and address lines, telephone and contact lines, and label items. Each
 * text is made full width first and then passed through the conversions its TMergeStyle asks for,
 * in the order each converter fixes. The name rules only fill a TNameMerge; ConvertNameLines is
 * then run on the result to convert every text in it. The functions keep no state, and today's
 * date is passed in.
 */
#include "designers/model/RecordMerge.h"

#include "common/text/CorpTypes.h"
#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/text/WidthConversion.h"
#include "dictionary/Dlhyp.h"
#include "drawing/model/LayoutDetail.h"
#include "drawing/model/PersonName.h"

#include <utility>

namespace {

// Mode arguments to ReplaceDashW: LongVowelDash is used for vertical writing and NoDash for
// HyphenToNo.
constexpr int LongVowelDash = 0;
constexpr int NoDash = 1;

// A person's name split at its first half-width blank: the family part keeps the blank.
struct NameSplit
{
    QString Family;
    QString Given;
};

NameSplit Split(const QString &name)
{
    // Only the half-width blank splits, so a full-width blank does not. With a half-width blank,
    // "山田 太郎" gives family "山田 " and given "太郎". A name without a blank gives an empty family, and
    // the whole name becomes the given part.
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return {QString(), name};
    return {name.left(blank + 1), name.mid(blank + 1)};
}

QString MemberName(const TCustomerMergeRow &row, int member)
{
    // member runs from 1 to 5 and indexes FamilyKanji from 0; callers keep it in that range.
    return NormalizePersonName(CustomerNameText(row.FamilyKanji[std::size_t(member - 1)]));
}

// The numerals and vertical dashes of an address line, also used for numbers and contact values.
QString NumeralsAndDashes(QString text, const TMergeStyle &style)
{
    if (style.KanjiNumerals)
        text = DigitsToKanjiW(text);
    if (style.Vertical)
        text = ReplaceDashW(text, LongVowelDash);
    return text;
}

QString ConvertedNameLine(QString text, const TMergeStyle &style, bool companyLine)
{
    // The flag is true for name lines and false for company lines.
    if (style.CompanyNotation == 1)
        text = ConvertCorpTypeW(text, !companyLine);
    else if (style.CompanyNotation == 2)
        text = NormalizeCorpTypeW(text);
    return NumeralsAndDashes(text, style);
}

bool IsTelephoneHead(const QString &head)
{
    // The Latin heads compare without regard to case; "携帯" must match exactly.
    for (const char *word : {"TEL", "FAX", "TEL/FAX"})
        if (head.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return head == QStringLiteral("携帯");
}

// Mail, home-page and URL lines keep their text as stored.
bool IsLinkHead(const QString &head)
{
    if (head.contains(QStringLiteral("メール")) || head.contains(QStringLiteral("E-Mail")))
        return true;
    // Uppercasing lets "mail", "Hp" or "url" match. The test is by substring, so any head
    // containing these letters counts.
    const QString upper = head.toUpper();
    return upper.contains(QStringLiteral("MAIL")) || upper.contains(QStringLiteral("HP")) ||
           upper.contains(QStringLiteral("URL"));
}

QString ReversedNumber(const QString &number)
{
    // An empty number stays empty without calling ReverseString.
    return number.isEmpty() ? QString() : ReverseString(number);
}

QString DateItem(const QDate &today)
{
    // Eight digits: year, then month and day, each zero padded.
    return today.toString(QStringLiteral("yyyyMMdd"));
}

// The addressee moves up from the lowest non-empty company line of the name object.
void MoveAddresseeUp(TNameMerge &merge, const QString &postHonorific, const QString &corpHonorific)
{
    // The post wins over the department and the company. It gets the post honorific, while the
    // other two get the corporate one. With every line empty, the honorific is cleared so that it
    // does not print alone.
    if (!merge.Post.isEmpty()) {
        // std::exchange moves the line into Name and leaves the line empty, so the same text does
        // not print twice.
        merge.Name = std::exchange(merge.Post, QString());
        merge.Honorific = postHonorific;
        return;
    }
    merge.Honorific = corpHonorific;
    if (!merge.Department.isEmpty())
        merge.Name = std::exchange(merge.Department, QString());
    else if (!merge.Company.isEmpty())
        merge.Name = std::exchange(merge.Company, QString());
    else
        merge.Honorific.clear();
}

} // namespace

TMergeStyle TMergeStyle::From(const TLayoutDetail &detail, bool vertical)
{
    // The braced list must follow the field order of TMergeStyle.
    return {detail.HidePrefecture(), detail.KanjiNumerals(), detail.HyphenToNo(), detail.CompanyNotation(), vertical};
}

THonorifics THonorifics::From(const TLayoutDetail &detail, bool card)
{
    // A card gets default-constructed, empty honorifics.
    if (card)
        return {};
    return {detail.Honorific(), detail.CorpHonorific(), detail.PostHonorific(), detail.SenderHonorific()};
}

QString MergedPostalCode(const QString &stored, qint32 mark)
{
    QString text = ToFullWidth(stored);
    // Empty input, and any mark other than 1 or 2, returns only the full-width digits.
    if (text.isEmpty() || (mark != 1 && mark != 2))
        return text;
    // The hyphen goes in only when more than three characters exist. "1000001" becomes "100-0001",
    // and with mark 1 it becomes "〒100-0001", all in full width.
    if (text.size() > 3)
        text.insert(3, u'-');
    if (mark == 1)
        text.prepend(u'〒');
    return text;
}

std::array<QString, 3> MergedAddressLines(const QString &tdfkn, const QString &adrs1, const QString &adrs2,
                                          const TMergeStyle &style)
{
    // The prefecture is joined to the first part before conversion, so RemovePrefectureW sees it
    // at the start of line one.
    return {ConvertedAddressLine(ToFullWidth(tdfkn + adrs1), style), ConvertedAddressLine(ToFullWidth(adrs2), style),
            QString()};
}

QString ConvertedAddressLine(const QString &line, const TMergeStyle &style)
{
    QString text = line;
    // HyphenToNo runs before the vertical replacement, so with both flags set the NoDash mode gets
    // the dashes first.
    if (style.HidePrefecture)
        text = RemovePrefectureW(text);
    if (style.KanjiNumerals)
        text = DigitsToKanjiW(text);
    if (style.HyphenToNo)
        text = ReplaceDashW(text, NoDash);
    if (style.Vertical)
        text = ReplaceDashW(text, LongVowelDash);
    return text;
}

QString CustomerNameText(const QString &stored)
{
    return ToFullWidthW(DecodeWideNameText(stored));
}

TNameMerge PersonName(const TCustomerMergeRow &row, const THonorifics &honorifics)
{
    TNameMerge merge;
    // h stays empty when the name is empty, so an unnamed customer never puts a lone honorific on
    // a line.
    const QString n = NormalizePersonName(CustomerNameText(row.NameKanji));
    const QString h = n.isEmpty() ? QString() : honorifics.Person;
    // Only JointPrint 1 prints the customer; any other value leaves him off.
    const bool customerPrinted = row.JointPrint == 1;
    auto [family, given] = Split(n);
    const auto setName = [&](const QString &name, const QString &honorific) {
        merge.Name = name;
        merge.Honorific = honorific;
    };

    // JointOwner 0 makes the customer the addressee, and 1 to 5 makes that member the addressee.
    // Other values set no addressee here, so the loop below may pick the first printed member.
    const int owner = row.JointOwner;
    if (owner == 0) {
        if (customerPrinted)
            setName(family + given, h);
    } else if (owner >= 1 && owner <= 5) {
        const QString m = MemberName(row, owner);
        if (!m.isEmpty()) {
            const NameSplit member = Split(m);
            QString jointText;
            // A member whose own family part differs from the customer's becomes the addressee in
            // full. The customer then goes to a joint line in full, and family switches to the
            // member's for the members below. Otherwise the member shares the customer's family.
            // For example, customer "山田 太郎" with owner "花子" gives "山田 花子" and the joint line "太郎".
            if (!member.Family.trimmed().isEmpty() && member.Family != family) {
                setName(member.Family + member.Given, honorifics.Person);
                jointText = family + given;
                family = member.Family;
            } else {
                setName(family + member.Given, honorifics.Person);
                jointText = given;
            }
            // A customer without a name of his own adds no empty joint line.
            if (customerPrinted && !jointText.isEmpty())
                merge.Joints.append({jointText, h});
        } else if (customerPrinted) {
            // An empty owner member falls back to the customer as addressee, but only when the
            // customer is printed.
            setName(family + given, h);
        }
    }

    for (int k = 1; k <= 5; ++k) {
        // The owner is already placed, and unmarked members are skipped.
        if (k == owner || row.JointPrintMember[std::size_t(k - 1)] == 0)
            continue;
        const QString m = MemberName(row, k);
        if (m.isEmpty())
            continue;
        const NameSplit member = Split(m);
        QString text;
        // A different family prints in full. A shared family prints as a blank and the given name
        // when an addressee is already set. With no addressee yet, the member takes the current
        // family.
        if (!member.Family.trimmed().isEmpty() && member.Family != family)
            text = member.Family + member.Given;
        else if (!merge.Name.isEmpty())
            text = u' ' + member.Given;
        else
            text = family + member.Given;
        // The first printed member takes the addressee when none was set, and the later ones
        // become joint lines. With owner 0, no customer print and members "次郎" and "三郎", the
        // result is the addressee "山田 次郎" and the joint " 三郎".
        if (merge.Name.isEmpty())
            setName(text, honorifics.Person);
        else
            merge.Joints.append({text, honorifics.Person});
    }
    return merge;
}

TNameMerge CompanyName(const TCustomerMergeRow &row, const THonorifics &honorifics, const TCompanyFrames &frames)
{
    TNameMerge merge;
    // Unlike the person rules, the name is not passed through NormalizePersonName.
    merge.Name = CustomerNameText(row.NameKanji);
    merge.Honorific = merge.Name.isEmpty() ? QString() : honorifics.Person;
    merge.Company = ToFullWidthW(row.CorpKanji);
    merge.Department = ToFullWidthW(row.Dptmnt);
    merge.Post = ToFullWidthW(row.Post);
    if (!frames.Split) {
        // NameIsCompany records that the addressee came from a company line, or that no name
        // existed.
        merge.NameIsCompany = merge.Name.isEmpty();
        if (merge.NameIsCompany)
            MoveAddresseeUp(merge, honorifics.Post, honorifics.Corp);
        return merge;
    }
    // In the split set, a shown name keeps the customer honorific and no line honorific.
    if (!merge.Name.isEmpty() && frames.NameShown)
        return merge;
    // Only one line honorific is given. It goes to the first of post, department and company that
    // is both shown and filled, and to none if no line qualifies.
    merge.Honorific.clear();
    if (frames.LineShown[2] && !merge.Post.isEmpty())
        merge.PostHonorific = honorifics.Post;
    else if (frames.LineShown[1] && !merge.Department.isEmpty())
        merge.DepartmentHonorific = honorifics.Corp;
    else if (frames.LineShown[0] && !merge.Company.isEmpty())
        merge.CompanyHonorific = honorifics.Corp;
    return merge;
}

TNameMerge SenderName(const TSenderRow &row, bool split, const QString &honorific)
{
    TNameMerge merge;
    merge.Name = CustomerNameText(row.Name);
    merge.Honorific = honorific;
    merge.Company = ToFullWidthW(row.Corp);
    merge.Department = ToFullWidthW(row.Dptmnt);
    merge.Post = ToFullWidthW(row.Post);
    // In the split set, every line stays in its frame, and the honorific stays as given even when
    // the name is empty.
    if (split)
        return merge;
    merge.NameIsCompany = merge.Name.isEmpty();
    if (merge.NameIsCompany) {
        // Unlike MoveAddresseeUp, the moved line keeps the one honorific given, with no post or
        // corporate variant.
        for (QString *line : {&merge.Post, &merge.Department, &merge.Company})
            if (!line->isEmpty()) {
                merge.Name = std::exchange(*line, QString());
                break;
            }
    }
    // The honorific goes only when no line had text to move up.
    if (merge.Name.isEmpty())
        merge.Honorific.clear();
    return merge;
}

void ConvertNameLines(TNameMerge &merge, const TMergeStyle &style)
{
    // companyLine is false for the name and the joints and true for the three company lines.
    merge.Name = ConvertedNameLine(merge.Name, style, false);
    for (TJointName &joint : merge.Joints)
        joint.Name = ConvertedNameLine(joint.Name, style, false);
    for (QString *line : {&merge.Company, &merge.Department, &merge.Post})
        *line = ConvertedNameLine(*line, style, true);
}

QString MergedTelNo(const QString &number, const TMergeStyle &style)
{
    // The number is formatted as given and widened afterwards.
    return NumeralsAndDashes(ToFullWidth(FormatTelNo(number)), style);
}

TLineText MergedContact(const QString &head, const QString &value, const TMergeStyle &style)
{
    // An empty value drops the head too, so no bare heading prints.
    if (value.isEmpty())
        return {};
    // Only telephone heads are hyphenated; other values keep their characters.
    TLineText line{head, IsTelephoneHead(head) ? FormatTelNo(value) : value};
    // Link lines keep both head and value as stored, without widening or conversion.
    if (!IsLinkHead(head)) {
        line.Head = ToFullWidth(line.Head);
        line.Value = NumeralsAndDashes(ToFullWidth(line.Value), style);
    }
    return line;
}

std::optional<TLineText> CustomerItem(quint8 code, const TCustomerMergeRow &row, const TMergeStyle &style,
                                      const QDate &today)
{
    // Codes 9 to 12, and 17 and above, fall to the default and give an empty line.
    switch (code) {
    case 0:
        return std::nullopt;
    case 1:
    case 2:
    case 3:
        // Codes 1 to 3 map to Tel[0..2] by code - 1, reversed.
        return TLineText{QString(), ReversedNumber(row.Tel[code - 1])};
    case 4:
        return TLineText{QString(), DateItem(today)};
    case 5:
    case 6:
    case 7:
        // Codes 5 to 7 map to Tel[0..2] by code - 5, each with a full-width head.
        return TLineText{QStringLiteral("ＴＥＬ"), MergedTelNo(row.Tel[code - 5], style)};
    case 8:
        // The fax is reduced to digits before formatting; the telephone numbers are not.
        return TLineText{QStringLiteral("ＦＡＸ"), MergedTelNo(FilterChars(row.Fax, FILTER_DIGITS), style)};
    case 13:
    case 14:
        // E-Mail values skip every width and numeral conversion.
        return TLineText{QStringLiteral("E-Mail"), row.EMail[code - 13]};
    case 15:
    case 16:
        return TLineText{QString(), row.Memo[code - 15]};
    default:
        return TLineText{};
    }
}

std::optional<TLineText> SenderItem(quint8 code, const TSenderRow &row, const TMergeStyle &style, const QDate &today)
{
    switch (code) {
    case 0:
        return std::nullopt;
    case 1:
        // A sender has one Tel, so only code 1 gives a reversed number.
        return TLineText{QString(), ReversedNumber(row.Tel)};
    case 4:
        return TLineText{QString(), DateItem(today)};
    case 23:
    case 24:
    case 25:
    case 26:
        // Codes 23 to 26 read head and value 0 to 3, and an empty value yields an empty line.
        return MergedContact(row.Head[code - 23], row.Addition[code - 23], style);
    default:
        return TLineText{};
    }
}
