/*
 * Maps four Windows face names onto IPA families through Qt's font substitution table.
 */
#include "platform/FontSubstitutes.h"

#include "platform/VerticalText.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    static const std::pair<const char16_t *, const char *> table[] = {
        {u"ＭＳ Ｐゴシック", "IPAPGothic"},
        {u"ＭＳ ゴシック", "IPAGothic"},
        {u"ＭＳ 明朝", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const auto &[windowsName, family] : table)
        QFont::insertSubstitutions(QString::fromUtf16(windowsName), QStringList{QString::fromLatin1(family)});
    // VerticalText forgets its fonts only after every substitution is registered.
    VerticalText::ForgetFonts();
}
