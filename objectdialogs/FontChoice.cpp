/*
 * Helpers for the text dialogs' font handling. FillFontList fills the list sorted by name and
 * stores each face's character set in the item's UserRole data. FontRow and RowCharset map a
 * stored face to a row and a row back to its set. The other helpers build style bits, captions,
 * sample text and horizontal or screen fonts from a TFont.
 */
#include "objectdialogs/FontChoice.h"

#include "common/text/FontHelpers.h"

#include <QListWidget>

#include <algorithm>

namespace FontChoice {

void FillFontList(QListWidget *list)
{
    QList<FontListEntry> faces;
    GetFontList(faces, false, false);
    // QString's operator< compares UTF-16 code units, so the order is by code point and not by
    // locale.
    std::sort(faces.begin(), faces.end(),
              [](const FontListEntry &a, const FontListEntry &b) { return a.name < b.name; });
    list->clear();
    for (const FontListEntry &face : faces) {
        auto *item = new QListWidgetItem(face.name, list);
        item->setData(Qt::UserRole, face.charset);
    }
}

int FontRow(const QListWidget *list, const QString &face)
{
    // An empty list gives -1, so SelectFont clears the current row and skips the scroll.
    if (list->count() == 0)
        return -1;
    QString name = face;
    // A vertical face such as "@Name" is looked up as "Name".
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    // A Windows face that is not installed stands for the family it is mapped to at start-up.
    QStringList candidates{name};
    // The exact name is tried first and matched case-sensitively. QFont::substitutes lists the
    // families registered for it, and these are matched without regard to case.
    candidates.append(QFont::substitutes(name));
    for (const QString &candidate : candidates)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().compare(candidate,
                                                candidate == name ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
                return row;
    // When no candidate matches, the first row is chosen instead of leaving the list without a
    // selection.
    return 0;
}

int RowCharset(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    // A row with no item, such as -1 or one past the end, reports SHIFTJIS_CHARSET.
    return item ? item->data(Qt::UserRole).toInt() : SHIFTJIS_CHARSET;
}

void SelectFont(QListWidget *list, const QString &face)
{
    const int row = FontRow(list, face);
    list->setCurrentRow(row);
    if (row >= 0)
        list->scrollToItem(list->item(row));
}

qint32 StyleWith(qint32 style, bool bold, bool italic)
{
    // Only the bold and italic bits change. For example, a style with bold set, called with bold
    // false and italic true, loses bold, gains italic and keeps every other bit.
    return (style & ~(FONT_BOLD | FONT_ITALIC)) | (bold ? FONT_BOLD : 0) | (italic ? FONT_ITALIC : 0);
}

QString CharsetCaption(int charset)
{
    // Any set other than ANSI_CHARSET is treated as Japanese; SampleText follows the same rule.
    return charset == ANSI_CHARSET ? QStringLiteral("欧文") : QStringLiteral("日本語");
}

QString SampleText(int charset)
{
    return charset == ANSI_CHARSET ? QStringLiteral("Kelvo Corp.") : QStringLiteral("飲食店向けテブロ");
}

TFont HorizontalFont(const TFont &font, int points)
{
    TFont horizontal = font;
    if (horizontal.Name.startsWith(u'@'))
        horizontal.Name.remove(0, 1);
    // Only the name and the size change; charset and style stay as stored.
    horizontal.Size = points;
    return horizontal;
}

QFont ScreenFont(const TFont &font)
{
    DrawFont face;
    SetFontAttr(&face, font.Charset, font.Name, font.Size, font.Style);
    SetHorizontalFont(face);
    return face.font;
}

} // namespace FontChoice
