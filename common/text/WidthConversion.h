// Full-width and half-width forms of letters, digits, symbols and katakana, as the Japanese locale
// maps them. Half-width katakana followed by a voiced or semi-voiced mark become one full-width
// character, and full-width voiced katakana become two half-width characters.
#pragma once

#include <QString>

// For texts kept in code page 932: a character whose counterpart has no CP932 form stays as it is.
QString ToFullWidth(const QString &text);
QString ToHalfWidth(const QString &text);

// For Unicode texts: every character that has a counterpart is mapped.
QString ToFullWidthW(const QString &text);
QString ToHalfWidthW(const QString &text);
