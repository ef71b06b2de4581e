// The customer card's own control maker: a small button with a glyph of the card's resources. The
// other makers are shared from common/ui/ControlMakers.h.
#pragma once

#include "common/ui/ControlMakers.h"

class QPushButton;

namespace CardUi {

using namespace ControlMakers;

// A small button with a glyph of the card's resources (":/glyphs/<glyph>.xpm").
QPushButton *GlyphButton(QWidget *parent, const char *name, const char *glyph, const QString &hint, int x, int y,
                         int tag = 0);

} // namespace CardUi
