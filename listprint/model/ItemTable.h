// The printable items of a source: index 0 the blank spacer column, 1 the running number, then the
// source's own columns with their default widths in half-width characters.
#pragma once

#include "common/app/Settings.h"

#include <QList>
#include <QString>

struct TItemFormat
{
    QString Name;
    qint32 Width = 0;
    qint32 Reserved = 0;

    bool operator==(const TItemFormat &) const = default;
};

using TItemTable = QList<TItemFormat>;

// The item that may stand in a layout any number of times.
constexpr int BlankItemNo = 0;

// The memo items take the memo names given (the settings' current names).
TItemTable BuildItemTable(int source, const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName);
