// The settings of one printout and their keys in the [LIST PRINT] section of the settings file,
// with the current layout of each source in a section of its own.
#pragma once

#include "listprint/model/LayoutItems.h"
#include "listprint/model/ListSource.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class IniFile;

constexpr int RuleCount = 6; // top, horizontal inner, bottom, left, vertical inner, right
constexpr int MaxRecordColors = 10;
constexpr int MinFontSize = 7;
constexpr int MaxFontSize = 30;
constexpr int MaxTitleBytes = 200;

struct TLayoutInfo
{
    bool IgnoreTdfkn = false;
    QString Title; // at most MaxTitleBytes code-page-932 bytes
    qint32 TitlePosX = 0;
    bool ViewDate = false;
    QDateTime DateValue;
    qint32 DatePosX = 0;
    qint32 DatePosY = 0;
    bool ViewPage = false;
    qint32 PageType = 0;
    qint32 PagePosX = 0;
    qint32 PagePosY = 0;
    QString FontName;
    qint32 FontSize = 0; // points
    qint32 FontStyle = 0;
    qint32 FontCharset = 0;
    qint32 RowCount = 0;
    qint32 OffsetX = 0; // 0.1 mm
    qint32 OffsetY = 0; // 0.1 mm
    std::array<bool, RuleCount> Line{};
    std::array<qint32, RuleCount> LineType{};
    qint32 HorzInterval = 0;
    QColor HeaderColor;
    bool HeaderColorExists = false;
    QList<QColor> Colors;
    qint32 DataSelect = 0;
    qint32 Copies = 0;

    bool operator==(const TLayoutInfo &) const = default;
};

using TSourceLayouts = std::array<TLayoutItems, ListSourceCount>;

struct ListPrintSettings
{
    int Source = 0;
    TLayoutInfo Layout;
    TSourceLayouts Layouts;
};

// Every key with its default and range; the date is today's. A stored layout is taken as
// ParseLayoutLists and UsableLayoutItems take it, else the source's layout is empty.
ListPrintSettings LoadListPrintSettings(const IniFile &ini);

// Writes the source, the layouts that have entries (an empty one keeps what its section held) and
// every printout key. False when a write failed.
bool SaveListPrintSettings(IniFile &ini, const ListPrintSettings &settings);

// The font name stored for an empty one.
QString DefaultListFontName();
