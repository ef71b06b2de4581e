// What each exportable item of the three sources writes: the column it reads and how its value is
// formatted, and the statement that fetches one record of a source.
#pragma once

#include <QString>

#include <span>

// How an item's column becomes text.
enum class TExportRule {
    Text,        // trimmed of blanks and control characters at either end
    Lines,       // every CR LF pair removed, not trimmed
    Name,        // trimmed, then decoded from the wide-name form
    Tel,         // trimmed; hyphenated with the telephone option
    Pos,         // trimmed; "123-4567" with the postal-code option
    Date,        // "yyyy/mm/dd" with the date option, else "yyyymmdd"
    Birth,       // as Date, empty for a date never entered
    Time,        // "hh:nn:ss" with the time option, else "hhnnss"
    Integer,     // the decimal number
    Money,       // "1,234,567" with the money option, else the decimal number
    Amount,      // persons times price, as Money
    Customer,    // "個人", "会社"
    JointOwner,  // the name of the customer (0) or of family member 1 to 5
    JointPrint,  // "印刷" for 1
    BeforeCheck, // "なし", "あり"
    UseType,     // "来店", "出前・ケータリング"
    Payment,     // "現金", "カード", "振込"
    RecvTel,     // the text of a no-number letter, else as Tel
    NewRecv,     // "新規", "既存"
};

struct TExportItemRule
{
    TExportRule Rule;
    const char *Column;
    // A reservation's item read from its customer's row: empty when the customer is gone.
    bool OfCustomer = false;
};

// The items of a source (0 customers, 1 reservations, 2 calls) by item index; empty for another.
std::span<const TExportItemRule> ExportItemRules(int source);

// The statement that fetches one record of the source by its :RecNo.
QString ExportFetchStatement(int source);

// The columns JointOwner 0 to 5 name.
inline constexpr const char *JointOwnerColumns[6] = {"NameKanji",     "Family1_Kanji", "Family2_Kanji",
                                                     "Family3_Kanji", "Family4_Kanji", "Family5_Kanji"};
