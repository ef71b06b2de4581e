/*
 * Tests texts against CP932 with the platform converter's ok flag. It converts the whole text
 * first, then one code point at a time to find the first character that fails.
 */
#include "common/text/StorableText.h"

#include "platform/Cp932.h"

QString FirstUnstorableCharacter(const QString &text)
{
    bool ok = true;
    Cp932::FromUnicode(text, &ok);
    if (ok)
        return {};
    for (qsizetype pos = 0; pos < text.size();) {
        // A surrogate pair is tested as one code point, and a lone surrogate is tested alone.
        const qsizetype units =
            text.at(pos).isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(pos, units);
        Cp932::FromUnicode(character, &ok);
        if (!ok)
            return character;
        pos += units;
    }
    return {};
}

QString UnstorableTextMessage(const QString &item, const QString &text)
{
    const QString character = FirstUnstorableCharacter(text);
    if (character.isEmpty())
        return {};
    return QStringLiteral("「%1」に使用できない文字が含まれています  \r\n（%2）  ").arg(item, character);
}
