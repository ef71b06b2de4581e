// Where the record merge reads its rows: the customer row and the sender rows through the data
// module's shared statements, or a stand-in of the tests. A record number without a row reads as an
// empty row (the customer list may name a row deleted meanwhile); a NULL column reads as empty text.
#pragma once

#include "designers/model/SenderTable.h"

#include <QList>
#include <QString>

#include <array>

class TDMQVDiner;

// The columns of CsmMeibo that a merge reads; the label designer's statement adds the numbers,
// mail addresses and memos.
struct TCustomerMergeRow
{
    QString Pos;
    QString Tdfkn;
    QString Adrs1;
    QString Adrs2;
    qint32 Customer = 0; // 0 a person, any other value a company
    QString CorpKanji;
    QString Dptmnt;
    QString Post;
    QString NameKanji;
    std::array<QString, 5> FamilyKanji;
    qint32 JointOwner = 0; // 0 the customer, 1 to 5 that family member
    qint32 JointPrint = 0;
    std::array<qint32, 5> JointPrintMember{};
    // Label designer only.
    std::array<QString, 3> Tel;
    QString Fax;
    std::array<QString, 2> EMail;
    std::array<QString, 2> Memo;
};

// Which statement reads the customer row.
enum class TCustomerColumns { Address, Label };
// Which statement reads the sender row (TSenderRow, its columns of that statement): the address
// designer's sender frames, the sender as the addressee of the main frames, the label designer's frames.
enum class TSenderColumns { SenderFrames, MainFrames, Label };

// Every read throws FbError (the database's) and leaves no transaction open.
class IMergeSource
{
public:
    virtual ~IMergeSource() = default;
    virtual TCustomerMergeRow ReadCustomer(qint32 RecNo, TCustomerColumns Columns) = 0;
    virtual QList<qint32> ReadSenderRecNos() = 0;
    virtual TSenderRow ReadSender(qint32 RecNo, TSenderColumns Columns) = 0;
};

// The rows through TDMQVDiner's SQLCsmMeibo and SQLSender, each read in a transaction of its own
// that is rolled back, also after an error.
class TDataModuleMergeSource final : public IMergeSource
{
public:
    explicit TDataModuleMergeSource(TDMQVDiner &DataModule) : dm(DataModule) {}
    TCustomerMergeRow ReadCustomer(qint32 RecNo, TCustomerColumns Columns) override;
    QList<qint32> ReadSenderRecNos() override;
    TSenderRow ReadSender(qint32 RecNo, TSenderColumns Columns) override;

private:
    TDMQVDiner &dm;
};
