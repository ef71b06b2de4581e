// How the six line types of a list's rules look: strokes of one pixel side by side, in a solid,
// dotted or dash-dot pen. The printout, the dialog's line-type list and its rule sample draw them alike.
#pragma once

#include <QPen>
#include <QRect>
#include <QSize>

#include <array>

constexpr int LineTypeCount = 6;

using RuleSwitches = std::array<bool, 6>; // top, horizontal inner, bottom, left, vertical inner, right
using RuleTypes = std::array<qint32, 6>;

// The rule buttons (tags 0 to 5 one rule, 6 none, 7 the frame, 8 the inner rules) with lineType chosen.
// A rule that is off goes on; one on with lineType goes off; one on with another type stays on; its
// type becomes lineType. None switches all six off, types kept. The frame (top, bottom, left, right)
// and the inner pair go off together when all of them are on with lineType, else on with it.
void PressRuleButton(RuleSwitches &on, RuleTypes &types, int tag, int lineType);

// Strokes side by side at 96 dpi: 1, 2, 3, 1, 2, 1 for types 0 to 5; another type as 0.
int RuleStrokes(int lineType);
// A black cosmetic pen of one pixel: solid for types 0 to 2, dotted for 3 and 4, dash-dot for 5.
QPen RulePen(int lineType);

// One row of the line-type list: the type's line from 4 pixels inside the cell's left edge to 4 inside
// its right, at mid height; a second stroke lies below it, a third above it.
void DrawLineTypeSample(QPainter &painter, const QRect &cell, int lineType);

// The rule sample: white, silver marks at the corners and the middle of each side, and every rule
// that is on (top, horizontal inner, bottom, left, vertical inner, right) in its type. The frame lies
// 6 pixels inside the edges; the extra strokes of a frame rule lie inside it, those of an inner rule
// follow it and then precede it.
void DrawRuleSample(QPainter &painter, QSize size, const RuleSwitches &on, const RuleTypes &types);
