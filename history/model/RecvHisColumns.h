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
};

inline constexpr int RecvHisColumnCount = 8;
extern const std::array<RecvHisColumn, RecvHisColumnCount> RecvHisColumns;

using RecvHisWidths = std::array<int, RecvHisColumnCount>;

// The default widths, each through toScreen.
RecvHisWidths DefaultRecvHisWidths(const std::function<int(int)> &toScreen);
// HeaderWidth as stored: exactly eight integers, each through toScreen; anything else (another
// count, an entry that is no integer) gives the defaults.
RecvHisWidths RecvHisWidthsFromText(const QString &text, const std::function<int(int)> &toScreen);
// The comma list to store; toStored converts each width.
QString RecvHisWidthsToText(const RecvHisWidths &widths, const std::function<int(int)> &toStored);
