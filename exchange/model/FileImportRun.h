// The import run: every data line of the file becomes a customer or a call in one transaction;
// rejected lines go to InError.txt in the data folder with their reason.
#pragma once

#include "common/records/DataInfo.h"
#include "exchange/model/ImportRequest.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TContinualAdrsSearch;
class TDMQVDiner;

// Why a line was not registered.
enum class TImportReject { None, FieldCount, CustomerInsert, CallDateTime, CallInsert, Other };
// The reason as InError.txt names it.
QString ImportRejectText(TImportReject reason);

// One incoming call built from a line.
struct TImportCall
{
    QDateTime RecvDateTime;
    int RecvWeek = 0; // 1 Sunday to 7 Saturday
    QString Tel;
    QString NewRecv; // "1" or "0"
};

// The values of department, post and the two customer memos of one registered customer.
using TInputListValues = std::array<QString, 4>;

struct TImportResult
{
    int Read = 0;       // data lines read
    int Registered = 0; // rows registered (0 after a rollback)
    bool RolledBack = false;
    QString Error; // why the run was rolled back
    // Of every registered customer, in line order: what the input lists take after the commit.
    QList<TInputListValues> InputListValues;
};

class TFileImportRun
{
public:
    // search may be null when no address completion is wanted.
    TFileImportRun(TDMQVDiner &dm, const TImportRequest &request, TContinualAdrsSearch *search);

    // Runs after every data line (the progress bar).
    std::function<void()> OnProgress;

    // The data lines of the file (the first one not counted when it is skipped).
    static int CountDataLines(const QString &fileName, bool skipRecord);

    // The whole run in one transaction: committed when a row was registered. An error beyond a
    // single line (the file, InError.txt, the database) rolls everything back and is reported in
    // the result, never thrown.
    TImportResult RunImport();

    // The value of every item (row r at index r - 1) from the fields of a line.
    QStringList ItemValues(const QList<QByteArray> &fields) const;

    // The record of a line; throws EAppError for a value that cannot be stored ("その他のエラー").
    TMeiboData BuildCustomer(const QStringList &values);
    // False when the date or time is malformed.
    static bool BuildRecvHis(const QStringList &values, TImportCall &call, const QDate &today);

    // 4 to 10 digits: the old mobile, PHS and Osaka numbers in their present form.
    static QString ConvertOldTelNo(const QString &number);
    // From 1 January 2000 on: "0720" numbers of more than 4 digits become "0728".
    static QString ConvertAreaCode0720(const QString &number, const QDate &today);

    // Completes the postal code, the address code and the coordinates from the address.
    void SupplementAddress(const QString &address, QString &pos, QString &jisCode, qint32 &latitude, qint32 &longitude);

    // Moves the values to the front of the department, post and customer-memo lists, in order, and
    // saves each changed list once. Throws EHistoryDataError when a list cannot be written.
    static void UpdateInputLists(TDMQVDiner &dm, const QList<TInputListValues> &values);

private:
    TImportReject importLine(QByteArray &line);
    TImportReject InsertCustomer(const QStringList &values);
    TImportReject InsertRecvHis(const QStringList &values);
    void WriteErrorLine(int lineNumber, TImportReject reason, const QByteArray &line);

    TDMQVDiner &dm;
    TImportRequest request;
    TContinualAdrsSearch *search;
    QDate today;
    qint32 nextRecNo = 0;
    bool insertPrepared = false;
    QByteArray errorLines;
    QList<TInputListValues> inputListValues;
};
