#include "common/ui/QtJapaneseTexts.h"

#include <cstring>

namespace {

struct Text
{
    const char *context;
    const char *source;
    const char16_t *japanese;
};

// The texts as Qt 6 writes them in its file icon provider (the type column of the file dialog) and
// in QLocale::formattedDataSize (the size column).
constexpr Text Texts[] = {
    {"QAbstractFileIconProvider", "Drive", u"ドライブ"},
    {"QAbstractFileIconProvider", "Folder", u"フォルダー"},
    {"QAbstractFileIconProvider", "Shortcut", u"ショートカット"},
    {"QAbstractFileIconProvider", "Unknown", u"不明"},
    {"QLocale", "%n byte(s)", u"%n バイト"},
};

} // namespace

QString QtJapaneseTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Text &text : Texts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf16(text.japanese);
    return {};
}
