// The call-history list's eight columns and their stored widths.
#pragma once

#include <QString>
#include <Qt>

#include <array>
#include <functional>

struct RecvHisColumn
{
    const char16_t *caption;
    int width; // default, 96-dpi units
    Qt::Alignment cells;
    Qt::Alignment header;
    const char16_t *typical; // a typical cell of a fixed format; empty for free text
};

inline constexpr int RecvHisColumnCount = 8;
extern const std::array<RecvHisColumn, RecvHisColumnCount> RecvHisColumns;

using RecvHisWidths = std::array<int, RecvHisColumnCount>;

// The default widths, defaultWidth of each column.
RecvHisWidths DefaultRecvHisWidths(const std::function<int(const RecvHisColumn &)> &defaultWidth);
// HeaderWidth as stored: exactly eight integers, each through toScreen; anything else (another
// count, an entry that is no integer) gives defaults.
RecvHisWidths RecvHisWidthsFromText(const QString &text, const std::function<int(int)> &toScreen,
                                    const RecvHisWidths &defaults);
// The comma list to store; toStored converts each width.
QString RecvHisWidthsToText(const RecvHisWidths &widths, const std::function<int(int)> &toStored);
