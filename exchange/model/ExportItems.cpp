/*
 * Holds a table of export rules in item number order for each export source, and the statement
 * that fetches one record by its :RecNo parameter. Each rule pairs a rule kind with the result
 * column it reads, and several items can read one column under different kinds. The table sizes
 * 51, 45 and 4 match ExportItemCount, so an entry's ItemNo indexes the span that ExportItemRules
 * returns.
 */
#include "exchange/model/ExportItems.h"

#include "listprint/model/ListSource.h"

#include <array>

namespace {

using R = TExportRule;

// Same order as the customer names; Memo1 and Memo2 carry the names given in csmMemoName.
constexpr std::array<TExportItemRule, 51> CsmMeiboItems{{
    {R::Tel, "Tel1"},
    {R::Tel, "Tel2"},
    {R::Tel, "Tel3"},
    {R::Tel, "Fax"},
    {R::Pos, "Pos"},
    {R::Text, "Tdfkn"},
    {R::Text, "Adrs1"},
    {R::Text, "Adrs2"},
    {R::Text, "AdrsMemo"},
    {R::Text, "JisCode"},
    {R::Lines, "FreeAdrs1"},
    {R::Lines, "FreeAdrs2"},
    {R::Customer, "Customer"},
    {R::Text, "Rank"},
    {R::Text, "CorpKanji"},
    {R::Text, "CorpKana"},
    {R::Text, "Dptmnt"},
    {R::Text, "Post"},
    {R::Name, "NameKanji"},
    {R::Text, "NameKana"},
    {R::Birth, "Birth"},
    {R::Name, "Family1_Kanji"},
    {R::Text, "Family1_Kana"},
    {R::Birth, "Family1_Birth"},
    {R::Name, "Family2_Kanji"},
    {R::Text, "Family2_Kana"},
    {R::Birth, "Family2_Birth"},
    {R::Name, "Family3_Kanji"},
    {R::Text, "Family3_Kana"},
    {R::Birth, "Family3_Birth"},
    {R::Name, "Family4_Kanji"},
    {R::Text, "Family4_Kana"},
    {R::Birth, "Family4_Birth"},
    {R::Name, "Family5_Kanji"},
    {R::Text, "Family5_Kana"},
    {R::Birth, "Family5_Birth"},
    {R::JointOwner, "JointOwner"},
    {R::JointPrint, "JointPrint"},
    {R::JointPrint, "JointPrint1"},
    {R::JointPrint, "JointPrint2"},
    {R::JointPrint, "JointPrint3"},
    {R::JointPrint, "JointPrint4"},
    {R::JointPrint, "JointPrint5"},
    {R::Text, "EMail1"},
    {R::Text, "EMail2"},
    {R::Integer, "UseCount"},
    {R::Lines, "Trouble"},
    {R::Text, "Memo1"},
    {R::Text, "Memo2"},
    {R::Lines, "Note"},
    {R::Date, "AddDate"},
}};

// AcptDateTime and RsvDateTime each feed a date item and a time item, and Price feeds both a Money
// and an Amount item. The entries marked true read registry columns, which come from the joined
// CsmMeibo row.
constexpr std::array<TExportItemRule, 45> RsvHisItems{{
    {R::Date, "AcptDateTime"},
    {R::Time, "AcptDateTime"},
    {R::Date, "RsvDateTime"},
    {R::Time, "RsvDateTime"},
    {R::BeforeCheck, "BeforeCheck"},
    {R::UseType, "UseType"},
    {R::Text, "Purpose"},
    {R::Integer, "Persons"},
    {R::Integer, "BetterSeat"},
    {R::Integer, "WorseSeat"},
    {R::Text, "Menu"},
    {R::Money, "Price"},
    {R::Amount, "Price"},
    {R::Payment, "Payment"},
    {R::Text, "RsvName"},
    {R::Name, "Manager"},
    {R::Tel, "Contact"},
    {R::Text, "Memo1"},
    {R::Text, "Memo2"},
    {R::Lines, "Note"},
    {R::Name, "RsvPIC"},
    {R::Name, "SvcPIC"},
    {R::Tel, "Tel1", true},
    {R::Tel, "Tel2", true},
    {R::Tel, "Tel3", true},
    {R::Pos, "Pos", true},
    {R::Text, "Tdfkn", true},
    {R::Text, "Adrs1", true},
    {R::Text, "Adrs2", true},
    {R::Text, "AdrsMemo", true},
    {R::Text, "JisCode", true},
    {R::Customer, "Customer", true},
    {R::Text, "Rank", true},
    {R::Text, "CorpKanji", true},
    {R::Text, "CorpKana", true},
    {R::Text, "Dptmnt", true},
    {R::Text, "Post", true},
    {R::Name, "NameKanji", true},
    {R::Text, "NameKana", true},
    {R::Birth, "Birth", true},
    {R::Integer, "UseCount", true},
    {R::Lines, "Trouble", true},
    {R::Text, "CSMMemo1", true},
    {R::Text, "CSMMemo2", true},
    {R::Lines, "CSMNote", true},
}};

// RecvDateTime feeds both the date item and the time item.
constexpr std::array<TExportItemRule, 4> RecvHisItems{{
    {R::Date, "RecvDateTime"},
    {R::Time, "RecvDateTime"},
    {R::RecvTel, "Tel"},
    {R::NewRecv, "NewRecv"},
}};

} // namespace

// The spans view constexpr arrays that live for the whole program; any other source gets an empty
// span.
std::span<const TExportItemRule> ExportItemRules(int source)
{
    switch (source) {
    case lsCsmMeibo:
        return CsmMeiboItems;
    case lsRsvHis:
        return RsvHisItems;
    case lsRecvHis:
        return RecvHisItems;
    default:
        return {};
    }
}

QString ExportFetchStatement(int source)
{
    switch (source) {
    case lsCsmMeibo:
        // SELECT * brings every customer column, the columns named in the rules among them.
        return QStringLiteral("SELECT   * FROM CsmMeibo CSM WHERE CSM.RecNo = :RecNo");
    case lsRsvHis:
        // LEFT JOIN keeps a reservation that has no matching registry row, and its customer
        // columns are then null. The registry's Memo1, Memo2 and Note are renamed CSMMemo1,
        // CSMMemo2 and CSMNote so they do not clash with the reservation's columns of the same
        // names, matching the rule names above.
        return QStringLiteral(
            "SELECT   RSV.AcptDateTime, RSV.RsvDateTime, RSV.BeforeCheck,   RSV.UseType, RSV.Purpose, RSV.Persons, "
            "RSV.BetterSeat, RSV.WorseSeat,   RSV.Menu, RSV.Price, RSV.Payment, RSV.RsvName, RSV.Manager, "
            "RSV.Contact,   RSV.Memo1, RSV.Memo2, RSV.Note, RSV.RsvPIC, RSV.SvcPIC,   CSM.Tel1, CSM.Tel2, "
            "CSM.Tel3,   CSM.Pos, CSM.Tdfkn, CSM.Adrs1, CSM.Adrs2, CSM.AdrsMemo, CSM.JisCode,   CSM.Customer, "
            "CSM.Rank, CSM.CorpKanji, CSM.CorpKana, CSM.Dptmnt, CSM.Post,   CSM.NameKanji, CSM.NameKana, "
            "CSM.Birth,   CSM.UseCount, CSM.Trouble,   CSM.Memo1 AS CSMMemo1, CSM.Memo2 AS CSMMemo2, CSM.Note "
            "AS CSMNote FROM RsvHis RSV LEFT JOIN CsmMeibo CSM    ON RSV.MeiboRecNo = CSM.RecNo WHERE RSV.RecNo = "
            ":RecNo");
    case lsRecvHis:
        // Only the three columns that the four receive-history rules read.
        return QStringLiteral(
            "SELECT   RECV.RecvDateTime, RECV.Tel, RECV.NewRecv FROM RecvHis RECV WHERE RECV.RecNo = :RecNo");
    default:
        return {};
    }
}
