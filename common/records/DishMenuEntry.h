// One dish of the dish menu, and the form in which the dish-menu list stores it: the name, one TAB
// and the price as a decimal integer ("天ぷら定食\t1200").
#pragma once

#include <QList>
#include <QString>

#include <optional>

class THistoryData;

struct TDishMenuItem
{
    QString Name; // at most DishNameMaxBytes CP932 bytes
    qint32 Price = 0;

    friend bool operator==(const TDishMenuItem &, const TDishMenuItem &) = default;
};

// Longest dish name in CP932 bytes.
inline constexpr int DishNameMaxBytes = 50;

// The dish of one stored entry: the text before the first TAB, cut to DishNameMaxBytes on a
// character boundary, and the rest as a decimal integer (an optional sign and digits, within 32
// bits). Nothing for an entry without a TAB or without such a price.
std::optional<TDishMenuItem> ReadDishMenuEntry(const QString &entry);

// Every well-formed entry of the list in list order; the others are skipped.
QList<TDishMenuItem> ReadDishMenu(const THistoryData &list);

// The stored form of a dish: name, TAB, decimal price.
QString DishMenuEntryText(const TDishMenuItem &dish);

// The price typed in a price edit: its digits as a number, nothing when they do not make one.
std::optional<qint32> PriceOfText(const QString &text);
