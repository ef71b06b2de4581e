// The templates of new texts and figures kept between runs in DrRect.def in the data folder, one
// file for both designers: the inverted signature, the version, then the text's and the figure's
// records.
#pragma once

#include <QString>

class TDesignDocument;

// DataPath + "DrRect.def".
QString ObjectDefaultsPath();

// Reads the templates. Without a readable file the default text gets 12-point "ＭＳ Ｐゴシック"; a
// file of another signature or with broken records leaves them as constructed or as far as read. The
// text's colour is black in every case.
void LoadObjectDefaults(TDesignDocument &document);
// Writes the templates when DefaultsChanged; false when the file could not be written.
bool SaveObjectDefaults(const TDesignDocument &document);
