// One table of the older product's Paradox files (.DB, with its memo file .MB when present), read
// through pxlib (the memo file by ParadoxMemoFile): opened exclusively, rows in the file's order (key order in a keyed
// table), fields found by name ignoring case. Only this class's .cpp sees pxlib's header.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

class ParadoxTable
{
public:
    ParadoxTable();
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    // Opens the file for reading, holding an exclusive lock on it while open. An encrypted table
    // opens only with its password (an empty password opens plain tables only); an unencrypted
    // table opens with any. The file's sizes and block chain are checked before pxlib reads it, so
    // a damaged file fails here instead of hanging. False with errorText() on any failure.
    bool open(const QString &fileName, const QString &password);
    void close();
    bool isOpen() const;
    // Why the last open or read failed, for diagnostics (never holds the password).
    QString errorText() const;

    // Memos of the rows read so far that the memo file (.MB) did not hold as their rows say (a
    // damaged or missing memo file): they read as empty.
    int damagedMemoCount() const;

    int recordCount() const;
    // Cursor over the rows: first() then next() until eof().
    void first();
    void next();
    bool eof() const;

    bool hasField(const QString &name) const;
    // Values of the current row by field name (ignoring case); a missing field or an empty value
    // reads as empty, 0 or invalid. Alpha and memo fields are CP932 text; numbers read as text in
    // plain decimal; a date reads as "yyyy/MM/dd", a time as "hh:mm:ss", a timestamp as both.
    bool isNull(const QString &name) const;
    QString asString(const QString &name) const;
    QByteArray asBytes(const QString &name) const; // the stored bytes of an alpha or memo field
    qint64 asInteger(const QString &name) const;
    QDate asDate(const QString &name) const;
    QTime asTime(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
