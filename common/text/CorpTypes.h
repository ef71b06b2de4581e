// The nine company forms with their abbreviations, and the helpers that spell them out or shorten them.
#pragma once

#include <QString>

#include <array>

struct CorpTypeName
{
    QString longForm;  // "株式会社"
    QString fullWidth; // "（株）"
    QString halfWidth; // "(株)"
};

inline constexpr int CorpTypeCount = 9;
extern const std::array<CorpTypeName, CorpTypeCount> CorpTypeNames;

// The 54 abbreviation spellings: for each form in table order "（株）", "（株", "株）", "(株)",
// "(株", "株)"; variant n belongs to form n / 6.
inline constexpr int CorpTypeVariantCount = CorpTypeCount * 6;
const std::array<QString, CorpTypeVariantCount> &CorpTypeVariants();

// Every abbreviation variant, in variant order, replaced by the long form of its company form.
QString NormalizeCorpTypeW(const QString &text);

// Every long form, in table order, replaced by its full-width (toFullWidth) or half-width abbreviation.
QString ConvertCorpTypeW(const QString &text, bool toFullWidth);
