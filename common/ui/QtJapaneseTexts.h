// Japanese for the few texts of Qt that its own Japanese translation (qtbase_ja) lacks and the
// program's windows show: the kinds of the file dialog's entries and its sizes in bytes.
#pragma once

#include <QTranslator>

class QtJapaneseTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    // The Japanese text, or a null string for a text this translator does not hold.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
