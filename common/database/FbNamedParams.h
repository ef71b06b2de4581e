// Named parameters (":Tel") in SQL text, rewritten to the engine's positional markers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct FbNamedParams
{
    QByteArray sql;    // the text with every ":Name" replaced by "?", in CP932 as the connection reads it
    QStringList names; // one per marker, in order, upper-cased (names match case-insensitively)
};

// Markers inside quoted literals, quoted identifiers and comments are left alone. Values never
// appear in SQL text: they are bound.
FbNamedParams RewriteNamedParams(const QString &sql);
