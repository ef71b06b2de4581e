// The text rules of the record merge, shared by both designers and by customer and sender rows:
// postal code, address lines, the name lines with the person and company rules, telephone numbers,
// contact lines and the label's additional-information items. Pure: rows in, texts out.
#pragma once

#include "designers/model/MergeSource.h"
#include "drawing/model/NameRect.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TLayoutDetail;

// What the layout-detail block and the writing direction ask of the merged texts.
struct TMergeStyle
{
    bool HidePrefecture = false;
    bool KanjiNumerals = false;
    bool HyphenToNo = false;
    qint32 CompanyNotation = 0; // 1 long company forms shortened, 2 short forms spelt out
    bool Vertical = false;

    static TMergeStyle From(const TLayoutDetail &detail, bool vertical);
};

// The stored digits full width; mark 1: hyphen after the third of more than three characters and
// "〒" in front, 2: only the hyphen, 0: the digits.
QString MergedPostalCode(const QString &stored, qint32 mark);

// Prefecture with the first address part, the second part, and an always empty third line, each
// full width and converted as an address line.
std::array<QString, 3> MergedAddressLines(const QString &tdfkn, const QString &adrs1, const QString &adrs2,
                                          const TMergeStyle &style);
// Prefectures removed, kanji numerals, dashes to "の", dashes to "ー" in vertical writing, as asked.
QString ConvertedAddressLine(const QString &line, const TMergeStyle &style);

// What the name object (and, in the split set, the three company-line frames) receive.
struct TNameMerge
{
    QString Name;
    QString Honorific;
    QList<TJointName> Joints;
    bool NameIsCompany = false;
    // Normal set: the company lines of the name object; split set: the three frames' texts.
    QString Company;
    QString Department;
    QString Post;
    // Split set only: the one honorific of the lowest shown company line.
    QString CompanyHonorific;
    QString DepartmentHonorific;
    QString PostHonorific;
};

// The honorifics a merge gives; all empty on a business-card paper.
struct THonorifics
{
    QString Person; // Honorific
    QString Corp;   // CorpHonorific
    QString Post;   // PostHonorific
    QString Sender; // SenderHonorific

    static THonorifics From(const TLayoutDetail &detail, bool card);
};

// The customer's name text: decoded and full width.
QString CustomerNameText(const QString &stored);

// The person rules: the main addressee by JointOwner, the customer and the members printed jointly.
TNameMerge PersonName(const TCustomerMergeRow &row, const THonorifics &honorifics);

// The company rules: the name with the customer's honorific; normal set: the lines in the name
// object, the addressee moving up from the lowest line when the name is empty; split set: the lines
// in their frames, one honorific on the lowest shown line with text when the name is empty or hidden.
struct TCompanyFrames
{
    bool Split = false;
    bool NameShown = true;
    std::array<bool, 3> LineShown{true, true, true}; // company, department, post
};
TNameMerge CompanyName(const TCustomerMergeRow &row, const THonorifics &honorifics, const TCompanyFrames &frames);

// The sender as a company without honorific (its frames) or with `honorific` (the addressee of the
// main frames, which loses it when the normal set's name stays empty).
TNameMerge SenderName(const TSenderRow &row, bool split, const QString &honorific);

// The name-line rules on every text of the merge: company notation (full-width brackets in names,
// half-width ones in company lines), kanji numerals, dashes to "ー" in vertical writing.
void ConvertNameLines(TNameMerge &merge, const TMergeStyle &style);

// A telephone number hyphenated, full width, then kanji numerals and vertical dashes as asked.
QString MergedTelNo(const QString &number, const TMergeStyle &style);

struct TLineText
{
    QString Head;
    QString Value;

    bool operator==(const TLineText &) const = default;
};

// A sender contact line: nothing without a value; telephone heads hyphenate the value; lines other
// than mail, home page and URL go full width with kanji numerals and vertical dashes.
TLineText MergedContact(const QString &head, const QString &value, const TMergeStyle &style);

// A label line of a customer merge by its item code; nothing for the fixed text (code 0), which keeps
// what it holds; empty for codes without data.
std::optional<TLineText> CustomerItem(quint8 code, const TCustomerMergeRow &row, const TMergeStyle &style,
                                      const QDate &today);
// The same for a sender merge of the label designer.
std::optional<TLineText> SenderItem(quint8 code, const TSenderRow &row, const TMergeStyle &style, const QDate &today);
