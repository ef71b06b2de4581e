/*
 * Builds the company-form table from long forms and kanji, derives six abbreviation spellings per
 * form once, and swaps between spellings and long forms by plain substring replacement.
 */
#include "common/text/CorpTypes.h"

namespace {

CorpTypeName Form(const char16_t *longForm, char16_t kanji)
{
    const QString k(QChar{kanji});
    // For 株 this gives "（株）" in full width and "(株)" in half width.
    return {QString::fromUtf16(longForm), u'（' + k + u'）', u'(' + k + u')'};
}

} // namespace

const std::array<CorpTypeName, CorpTypeCount> CorpTypeNames = {
    Form(u"株式会社", u'株'), Form(u"有限会社", u'有'), Form(u"合資会社", u'資'),
    Form(u"合名会社", u'名'), Form(u"相互会社", u'相'), Form(u"財団法人", u'財'),
    Form(u"社団法人", u'社'), Form(u"宗教法人", u'宗'), Form(u"学校法人", u'学'),
};

const std::array<QString, CorpTypeVariantCount> &CorpTypeVariants()
{
    static const std::array<QString, CorpTypeVariantCount> variants = [] {
        std::array<QString, CorpTypeVariantCount> v;
        for (int i = 0; i < CorpTypeCount; ++i) {
            const QString full = CorpTypeNames[i].fullWidth;
            const QString half = CorpTypeNames[i].halfWidth;
            // chopped(1) drops the closing bracket and mid(1) the opening one, so "（株）" gives "（株"
            // and "株）".
            const QString variants[6] = {full, full.chopped(1), full.mid(1), half, half.chopped(1), half.mid(1)};
            for (int j = 0; j < 6; ++j)
                v[i * 6 + j] = variants[j];
        }
        return v;
    }();
    return variants;
}

QString NormalizeCorpTypeW(const QString &text)
{
    QString out = text;
    const auto &variants = CorpTypeVariants();
    // A form's complete spellings come before its partial ones, so "（株）" is replaced whole before
    // "（株" could match its start.
    for (int n = 0; n < CorpTypeVariantCount; ++n)
        out.replace(variants[n], CorpTypeNames[n / 6].longForm);
    return out;
}

QString ConvertCorpTypeW(const QString &text, bool toFullWidth)
{
    QString out = text;
    for (const CorpTypeName &name : CorpTypeNames)
        out.replace(name.longForm, toFullWidth ? name.fullWidth : name.halfWidth);
    return out;
}
