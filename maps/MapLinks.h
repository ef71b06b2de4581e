// The map links that need no window of their own: three map programs started by command line and
// the web map in the desktop's browser. Each gives true when the program was found (the web map:
// when the mode is 0 or 1) and its start was attempted; a failed start is not reported.
#pragma once

#include "maps/MapTypes.h"

#include <QString>
#include <QStringList>

#include <optional>

// A program to start: its path, its arguments one by one (never re-split), and the working
// folder (empty: the current one).
struct MapCommand
{
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// The commands the links start; empty when the program is not installed (or, for its-moNavi,
// the mode is neither 0 nor 1).
std::optional<MapCommand> ZenrinMapCommand(const TMapSearchParams &params);
std::optional<MapCommand> ItsmoNaviMapCommand(const TMapSearchParams &params);
std::optional<MapCommand> GrandMapCommand(const TMapSearchParams &params);
// The web map's address; empty for a mode other than 0 or 1.
std::optional<QString> WebMapUrl(const TMapSearchParams &params);

bool ShowZenrinMap(const TMapSearchParams &params);
bool ShowItsmoNaviMap(const TMapSearchParams &params);
bool ShowGrandMap(const TMapSearchParams &params);
// Opens the web map through the desktop; when the desktop cannot, BrowserFallbackProgram gets the
// address as its one argument.
bool ShowWebMap(const TMapSearchParams &params);

extern QString BrowserFallbackProgram; // "xdg-open"
