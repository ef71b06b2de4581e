/*
 * Fills and adjusts DrawFont values: face, size and style go into the QFont, while charset, line
 * direction, vertical writing and width ratio stay in plain fields. GetFontList offers the
 * installed faces, each with a charset chosen from its writing systems.
 */
#include "common/text/FontHelpers.h"

#include <QFontDatabase>

#include <cmath>

bool SetFontAttr(DrawFont *font, int charset, const QString &name, int size, int style)
{
    if (!font)
        return false;
    font->charset = charset;
    font->font.setFamily(name);
    if (size > 0)
        font->font.setPointSize(size);
    // Each flag is set or cleared, so the four bits replace the old style completely.
    font->font.setBold(style & FONT_BOLD);
    font->font.setItalic(style & FONT_ITALIC);
    font->font.setUnderline(style & FONT_UNDERLINE);
    font->font.setStrikeOut(style & FONT_STRIKEOUT);
    return true;
}

int GetFontStyleBits(const QFont &font)
{
    return (font.bold() ? FONT_BOLD : 0) | (font.italic() ? FONT_ITALIC : 0) | (font.underline() ? FONT_UNDERLINE : 0) |
           (font.strikeOut() ? FONT_STRIKEOUT : 0);
}

void GetFontList(QList<FontListEntry> &list, bool fixedPitchOnly, bool extraCharsets)
{
    for (const QString &family : QFontDatabase::families()) {
        if (family.startsWith(u'@') || !QFontDatabase::isSmoothlyScalable(family))
            continue;
        if (fixedPitchOnly && !QFontDatabase::isFixedPitch(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // Japanese is tested first, so a face covering both Japanese and Latin is listed as
        // Shift-JIS.
        if (systems.contains(QFontDatabase::Japanese))
            list.append({family, SHIFTJIS_CHARSET});
        else if (systems.contains(QFontDatabase::Latin))
            list.append({family, ANSI_CHARSET});
        else if (extraCharsets && systems.contains(QFontDatabase::Symbol))
            list.append({family, SYMBOL_CHARSET});
    }
}

void SetVerticalFont(DrawFont &font)
{
    // Other faces keep horizontal glyphs but still get the downward line.
    if (font.charset == SHIFTJIS_CHARSET)
        font.vertical = true;
    font.escapement = 2700;
}

void SetHorizontalFont(DrawFont &font)
{
    font.vertical = false;
    font.escapement = 0;
}

void SetFontWidthRatio(DrawFont &font, double ratio)
{
    // Negative, zero, infinite and NaN ratios all fall back to 1.0.
    const bool normal = ratio == 0.0 || ratio == 1.0 || ratio < 0.0 || !std::isfinite(ratio);
    font.widthRatio = normal ? 1.0 : ratio;
}

void RotateFont180(DrawFont &font)
{
    // 0 becomes 1800, 2700 becomes 900, and 900 becomes 2700.
    font.escapement = (font.escapement + 1800) % 3600;
}
