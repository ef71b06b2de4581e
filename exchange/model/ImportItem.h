// The items a text import fills: the customer registry's 52 and the call history's 4, each with
// the names 一括セット recognises in a file's first line and the longest fixed text it takes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Destinations, in the order of the dialog's list.
enum TImportDest : int { ImportDestCustomer = 0, ImportDestCall = 1 };

struct TImportItem
{
    QString Name;
    // One look-up per list (住所１ has two: the prefecture, then the address).
    QList<QStringList> Lookups;
    int ConstLimit = 0; // characters of a fixed text
};

// The destination's items, row 1 first. memo1 and memo2 are the customer memo captions.
QList<TImportItem> ImportItems(int dest, const QString &memo1, const QString &memo2);

// The names of the destinations, in list order.
QStringList ImportDestNames();

// Whether a first-line value names the alias: both trimmed and in half-width form, letter case
// ignored; one pair of double quotes enclosing the value is not part of the name.
bool ImportAliasMatches(const QString &value, const QString &alias);
