/*
 * Normalises a person's name to family name, one half-width space, then given name. NameParts
 * counts the characters on either side of the first half-width space, which is the separator that
 * NormalizePersonName leaves.
 */
#include "drawing/model/PersonName.h"

QString NormalizePersonName(const QString &name)
{
    if (name.isEmpty())
        return {};
    QString text = name;
    const qsizetype wide = text.indexOf(QChar(0x3000));
    if (wide >= 0)
        text[wide] = u' ';
    const qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return u' ' + text;
    qsizetype rest = space + 1;
    while (rest < text.size() && (text[rest] == u' ' || text[rest] == QChar(0x3000)))
        ++rest;
    return text.left(space) + u' ' + text.mid(rest);
}

std::pair<int, int> NameParts(const QString &name)
{
    const qsizetype space = name.indexOf(u' ');
    if (space < 0)
        return {0, int(name.size())};
    return {int(space), int(name.size() - space - 1)};
}
