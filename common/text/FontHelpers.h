// Fonts as the layouts and list printing describe them: face, size and style, plus the Windows
// character set and the writing direction, which Qt fonts do not carry and the drawing code honours.
#pragma once

#include <QFont>
#include <QList>
#include <QString>

// Windows character sets, as stored in settings and layouts.
enum FontCharset : int { ANSI_CHARSET = 0, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128 };

// SetFontAttr / GetFontStyleBits bits.
enum FontStyleBits : int { FONT_BOLD = 1, FONT_ITALIC = 2, FONT_UNDERLINE = 4, FONT_STRIKEOUT = 8 };

struct DrawFont
{
    QFont font;
    int charset = SHIFTJIS_CHARSET;
    // Direction of the text line in tenths of a degree, counter-clockwise (2700: top to bottom).
    int escapement = 0;
    // Vertical writing: glyphs are set one below the other, those that turn in vertical writing
    // turned. Stands for the "@" faces, which do not exist here.
    bool vertical = false;
    // Character width as a ratio of the normal width: a scale along the line (across the page for
    // horizontal text, down the column for vertical text), applied when drawing.
    double widthRatio = 1.0;
};

// Sets character set, face name, size in points (a size below 1 keeps the current one) and style
// bits (style cleared first). False only without a font.
bool SetFontAttr(DrawFont *font, int charset, const QString &name, int size, int style);
int GetFontStyleBits(const QFont &font);

struct FontListEntry
{
    QString name;
    int charset;
};

// Appends the installed scalable fonts, one entry per family in the font database's order, each
// with its character set: Shift-JIS when it covers Japanese, else ANSI when it covers Latin, else
// Symbol when extraCharsets is set; others are skipped. fixedPitchOnly keeps fixed-pitch ones.
void GetFontList(QList<FontListEntry> &list, bool fixedPitchOnly, bool extraCharsets);

// Vertical writing for Shift-JIS fonts, and the text line turned to run downwards (2700).
void SetVerticalFont(DrawFont &font);
// Horizontal writing, line direction 0.
void SetHorizontalFont(DrawFont &font);
// Character width as a ratio of the normal width; 0 and 1 give the normal width.
void SetFontWidthRatio(DrawFont &font, double ratio);
// The line direction turned by 180 degrees.
void RotateFont180(DrawFont &font);
