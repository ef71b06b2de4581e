/*
 * Builds, once, the list of SQL texts that create an empty database: four tables, indexes on their
 * phone and date columns, a descending record-number index per table, and a procedure per table
 * giving the next record number. The statements run in list order, so each table comes before
 * anything that refers to it.
 */
#include "common/database/DBSchema.h"

namespace {

// A procedure giving the next record number of its table: MAX(RecNo) + 1, or 1 when empty.
QString MaxRecNoProcedure(const QString &table)
{
    // Named after its table, so "Sender" gives GetMaxRecNo_Sender. An empty table makes MAX return
    // NULL, which the IF turns into 1; a table with RecNo 1 to 7 gives 8.
    return QStringLiteral("CREATE PROCEDURE GetMaxRecNo_%1 RETURNS (MaxRecNo INTEGER) AS "
                          "BEGIN "
                          "  SELECT MAX(RecNo) FROM %1 INTO :MaxRecNo; "
                          "  IF (MaxRecNo IS NULL) THEN MaxRecNo = 1; "
                          "  ELSE MaxRecNo = MaxRecNo + 1; "
                          "END")
        .arg(table);
}

QString FamilyColumns()
{
    QString columns;
    // Five families of three columns each, fifteen in all; n = 1 gives Family1_Kanji, Family1_Kana
    // and Family1_Birth.
    for (int n = 1; n <= 5; ++n)
        columns += QStringLiteral("Family%1_Kanji VARCHAR(75), Family%1_Kana VARCHAR(25), "
                                  "Family%1_Birth DATE DEFAULT CURRENT_DATE, ")
                       .arg(n);
    // Each group ends in ", " so that the text after it in the CsmMeibo statement continues the
    // column list.
    return columns;
}

QStringList BuildStatements()
{
    QStringList s;
    // CsmMeibo is created first because RsvHis refers to its RecNo. A NOT NULL column with a
    // DEFAULT, such as Latitude, takes that default when an insert leaves it out.
    s << QStringLiteral("CREATE TABLE CsmMeibo ("
                        "RecNo INTEGER NOT NULL, "
                        "Tel1 VARCHAR(11), Tel2 VARCHAR(11), Tel3 VARCHAR(11), Fax VARCHAR(11), "
                        "Pos VARCHAR(7), Tdfkn VARCHAR(8), Adrs1 VARCHAR(32), Adrs2 VARCHAR(152), "
                        "AdrsMemo VARCHAR(50), JisCode VARCHAR(5), "
                        "Latitude INTEGER DEFAULT '0' NOT NULL, Longitude INTEGER DEFAULT '0' NOT NULL, "
                        "FreeAdrs1 VARCHAR(1000), FreeAdrs2 VARCHAR(1000), "
                        "Customer VARCHAR(1) DEFAULT '0' NOT NULL, Rank VARCHAR(10), "
                        "CorpKanji VARCHAR(112), CorpKana VARCHAR(80), Dptmnt VARCHAR(100), Post VARCHAR(50), "
                        "NameKanji VARCHAR(75), NameKana VARCHAR(25), Birth DATE DEFAULT CURRENT_DATE, ") +
             FamilyColumns() +
             QStringLiteral("JointOwner INTEGER DEFAULT '0' NOT NULL, JointPrint VARCHAR(1) DEFAULT '1' NOT NULL, "
                            "JointPrint1 VARCHAR(1) DEFAULT '0' NOT NULL, JointPrint2 VARCHAR(1) DEFAULT '0' NOT NULL, "
                            "JointPrint3 VARCHAR(1) DEFAULT '0' NOT NULL, JointPrint4 VARCHAR(1) DEFAULT '0' NOT NULL, "
                            "JointPrint5 VARCHAR(1) DEFAULT '0' NOT NULL, "
                            "EMail1 VARCHAR(64), EMail2 VARCHAR(64), UseCount INTEGER DEFAULT '0' NOT NULL, "
                            "Trouble VARCHAR(1000), Memo1 VARCHAR(100), Memo2 VARCHAR(100), Note VARCHAR(1000), "
                            "AddDate DATE DEFAULT CURRENT_DATE, "
                            "PRIMARY KEY (RecNo))");
    // With ON DELETE CASCADE, removing a CsmMeibo row removes every RsvHis row whose MeiboRecNo
    // names it.
    s << QStringLiteral("CREATE TABLE RsvHis ("
                        "RecNo INTEGER NOT NULL, MeiboRecNo INTEGER NOT NULL, Tel VARCHAR(11) NOT NULL, "
                        "AcptDateTime TIMESTAMP NOT NULL, RsvDateTime TIMESTAMP NOT NULL, "
                        "BeforeCheck VARCHAR(1) DEFAULT '0' NOT NULL, UseType VARCHAR(1) DEFAULT '0' NOT NULL, "
                        "Purpose VARCHAR(30), Persons INTEGER DEFAULT '1' NOT NULL, "
                        "BetterSeat INTEGER DEFAULT '0' NOT NULL, WorseSeat INTEGER DEFAULT '0' NOT NULL, "
                        "Menu VARCHAR(50), Price INTEGER DEFAULT '0' NOT NULL, "
                        "Payment VARCHAR(1) DEFAULT '0' NOT NULL, RsvName VARCHAR(50), Manager VARCHAR(75), "
                        "Contact VARCHAR(11), Memo1 VARCHAR(100), Memo2 VARCHAR(100), Note VARCHAR(1000), "
                        "RsvPIC VARCHAR(75), SvcPIC VARCHAR(75), "
                        "PRIMARY KEY (RecNo), "
                        "FOREIGN KEY (MeiboRecNo) REFERENCES CsmMeibo (RecNo) ON DELETE CASCADE)");
    s << QStringLiteral("CREATE TABLE RecvHis ("
                        "RecNo INTEGER NOT NULL, RecvDateTime TIMESTAMP NOT NULL, RecvWeek SMALLINT NOT NULL, "
                        "Tel VARCHAR(11), NewRecv VARCHAR(1) DEFAULT '0' NOT NULL, "
                        "PRIMARY KEY (RecNo))");
    s << QStringLiteral(
        "CREATE TABLE Sender ("
        "RecNo INTEGER NOT NULL, Title VARCHAR(30), Corp VARCHAR(100), Dptmnt VARCHAR(100), "
        "Post VARCHAR(50), Name VARCHAR(75), Tel VARCHAR(11), Fax VARCHAR(11), Mobile VARCHAR(11), "
        "Pos VARCHAR(7), Tdfkn VARCHAR(8), Adrs1 VARCHAR(32), Adrs2 VARCHAR(152), "
        "Head1 VARCHAR(20), Head2 VARCHAR(20), Head3 VARCHAR(20), Head4 VARCHAR(20), "
        "Addition1 VARCHAR(128), Addition2 VARCHAR(128), Addition3 VARCHAR(128), "
        "Addition4 VARCHAR(128), "
        "AdditionPrint1 VARCHAR(1) DEFAULT '0' NOT NULL, AdditionPrint2 VARCHAR(1) DEFAULT '0' NOT NULL, "
        "AdditionPrint3 VARCHAR(1) DEFAULT '0' NOT NULL, AdditionPrint4 VARCHAR(1) DEFAULT '0' NOT NULL, "
        "PRIMARY KEY (RecNo))");
    // Index names are shared by the whole database, so each one needs a name of its own, such as
    // Tel1 to Tel3 here and Tel on RsvHis.
    s << QStringLiteral("CREATE INDEX Tel1 ON CsmMeibo (Tel1)");
    s << QStringLiteral("CREATE INDEX Tel2 ON CsmMeibo (Tel2)");
    s << QStringLiteral("CREATE INDEX Tel3 ON CsmMeibo (Tel3)");
    s << QStringLiteral("CREATE INDEX Tel ON RsvHis (Tel)");
    // This index is in descending order of RecvDateTime, which a newest-first sort can use.
    s << QStringLiteral("CREATE DESCENDING INDEX RecvDateTime ON RecvHis (RecvDateTime)");
    // Each of these tables gets a descending RecNo index named after it, so CsmMeibo gives
    // CsmMeibo_RecNoDesc, and then a procedure of its own.
    const QStringList tables = {QStringLiteral("CsmMeibo"), QStringLiteral("RsvHis"), QStringLiteral("RecvHis"),
                                QStringLiteral("Sender")};
    // MAX(RecNo) reads the first entry of a descending index instead of scanning the table.
    for (const QString &table : tables)
        s << QStringLiteral("CREATE DESCENDING INDEX %1_RecNoDesc ON %1 (RecNo)").arg(table);
    // The procedures come after the tables and indexes, since each procedure reads its table.
    for (const QString &table : tables)
        s << MaxRecNoProcedure(table);
    return s;
}

} // namespace

const QStringList &SchemaStatements()
{
    // Built on the first call only; C++ makes that initialization happen once even with threads,
    // and later calls return the same list.
    static const QStringList statements = BuildStatements();
    return statements;
}
