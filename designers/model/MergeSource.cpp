/*
 * Reads one customer or sender record by record number for merging into a layout. Each public
 * method picks one of the SQL texts by the column kind asked for. ReadRow then runs it in its own
 * transaction and hands a Columns reader to a lambda that fills the row. The lambda must take the
 * columns in exactly the order the chosen SELECT lists them, because Columns only counts forward.
 * When no record matches, the lambda is not called and the row is returned as default-constructed.
 */
#include "designers/model/MergeSource.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"

namespace {

const QString CustomerAddressSql = QStringLiteral(
    "SELECT   Pos, Tdfkn, Adrs1, Adrs2,   Customer, CorpKanji, Dptmnt, Post, NameKanji,   Family1_Kanji, "
    "Family2_Kanji, Family3_Kanji, Family4_Kanji, Family5_Kanji,   JointOwner, JointPrint,   JointPrint1, "
    "JointPrint2, JointPrint3, JointPrint4, JointPrint5 FROM CsmMeibo WHERE RecNo = :RecNo");
const QString CustomerLabelSql = QStringLiteral(
    "SELECT   Tel1, Tel2, Tel3, Fax, Pos, Tdfkn, Adrs1, Adrs2,   Customer, CorpKanji, Dptmnt, Post, NameKanji,   "
    "Family1_Kanji, Family2_Kanji, Family3_Kanji, Family4_Kanji, Family5_Kanji,   JointOwner, JointPrint,   "
    "JointPrint1, JointPrint2, JointPrint3, JointPrint4, JointPrint5,   EMail1, EMail2, Memo1, Memo2 FROM CsmMeibo "
    "WHERE RecNo = :RecNo");
const QString SenderFramesSql = QStringLiteral(
    "SELECT   Corp, Dptmnt, Post, Name, Pos, Tdfkn, Adrs1, Adrs2,   Head1, Head2, Head3, Head4,   Addition1, "
    "Addition2, Addition3, Addition4,   AdditionPrint1, AdditionPrint2, AdditionPrint3, AdditionPrint4 FROM Sender "
    "WHERE RecNo = :RecNo");
const QString SenderMainFramesSql =
    QStringLiteral("SELECT   Corp, Dptmnt, Post, Name, Pos, Tdfkn, Adrs1, Adrs2 FROM Sender WHERE RecNo = :RecNo");
const QString SenderLabelSql = QStringLiteral(
    "SELECT   Corp, Dptmnt, Post, Name, Tel, Pos, Tdfkn, Adrs1, Adrs2,   Head1, Head2, Head3, Head4,   Addition1, "
    "Addition2, Addition3, Addition4 FROM Sender WHERE RecNo = :RecNo");

// Reads the columns of the statement's row in their order.
class Columns
{
public:
    explicit Columns(const FbStatement &sql) : sql(sql) {}
    // Each call advances the column number, so the sequence of text() and number() calls, not a
    // column name, decides which field is read.
    QString text() { return sql.field(next++).asString(); }
    qint32 number() { return qint32(sql.field(next++).asInteger()); }

private:
    const FbStatement &sql;
    int next = 0;
};

// Runs the statement for one record number in a transaction of its own; read sees the row when there
// is one. The statement is closed and the transaction rolled back however it ends (ending the
// transaction closes the statement's rows after an error too).
template <class Read>
void ReadRow(FbStatement &sql, const QString &text, qint32 recNo, Read read)
{
    // The transaction opens before the statement runs and stays in scope until the function
    // returns.
    FbTransaction transaction(*sql.connection());
    sql.setSql(text);
    sql.param(QStringLiteral("RecNo")).setInteger(recNo);
    sql.execute();
    if (!sql.atEnd()) {
        Columns columns(sql);
        read(columns);
    }
    sql.close();
}

} // namespace

TCustomerMergeRow TDataModuleMergeSource::ReadCustomer(qint32 RecNo, TCustomerColumns Kind)
{
    const bool label = Kind == TCustomerColumns::Label;
    TCustomerMergeRow row;
    ReadRow(*dm.SQLCsmMeibo, label ? CustomerLabelSql : CustomerAddressSql, RecNo, [&](Columns &c) {
        // Tel and Fax come first only in the label query, so they are read before Pos only for
        // that kind.
        if (label) {
            // The loops rely on each array having as many elements as its group has columns in the
            // SELECT: three Tel, five Family, five JointPrint, and two each of EMail and Memo. A
            // mismatch shifts every later field.
            for (QString &tel : row.Tel)
                tel = c.text();
            row.Fax = c.text();
        }
        row.Pos = c.text();
        row.Tdfkn = c.text();
        row.Adrs1 = c.text();
        row.Adrs2 = c.text();
        row.Customer = c.number();
        row.CorpKanji = c.text();
        row.Dptmnt = c.text();
        row.Post = c.text();
        row.NameKanji = c.text();
        for (QString &member : row.FamilyKanji)
            member = c.text();
        row.JointOwner = c.number();
        row.JointPrint = c.number();
        for (qint32 &print : row.JointPrintMember)
            print = c.number();
        if (label) {
            for (QString &mail : row.EMail)
                mail = c.text();
            for (QString &memo : row.Memo)
                memo = c.text();
        }
    });
    return row;
}

QList<qint32> TDataModuleMergeSource::ReadSenderRecNos()
{
    // The global-scope qualifier calls the free function of the same name rather than this member.
    return ::ReadSenderRecNos(*dm.SQLSender);
}

TSenderRow TDataModuleMergeSource::ReadSender(qint32 RecNo, TSenderColumns Kind)
{
    const QString &text = Kind == TSenderColumns::SenderFrames ? SenderFramesSql
                          : Kind == TSenderColumns::Label      ? SenderLabelSql
                                                               : SenderMainFramesSql;
    TSenderRow row;
    ReadRow(*dm.SQLSender, text, RecNo, [&](Columns &c) {
        row.Corp = c.text();
        row.Dptmnt = c.text();
        row.Post = c.text();
        row.Name = c.text();
        // Only the label query has Tel, placed between Name and Pos.
        if (Kind == TSenderColumns::Label)
            row.Tel = c.text();
        row.Pos = c.text();
        row.Tdfkn = c.text();
        row.Adrs1 = c.text();
        row.Adrs2 = c.text();
        // The main-frames query ends at Adrs2, so reading stops there.
        if (Kind == TSenderColumns::MainFrames)
            return;
        for (QString &head : row.Head)
            head = c.text();
        for (QString &addition : row.Addition)
            addition = c.text();
        if (Kind == TSenderColumns::SenderFrames)
            for (bool &print : row.AdditionPrint)
                print = c.number() == 1;
    });
    return row;
}
