/*
 * Reads and writes the sixteen dialog colours through IniFile, one key per colour index. When
 * reading, anything that is not exactly six hexadecimal digits becomes black. When writing, all
 * keys are deferred until a single UpdateFile.
 */
#include "common/app/CustomColors.h"

#include "common/app/ColorRef.h"
#include "common/app/Folders.h"
#include "platform/IniFile.h"

#include <cctype>

namespace {

const QString Section = QStringLiteral("COMMON");

// For example, "0000FF" parses to 0xFF, which is red 255 in the low byte, so it reads as pure red.
QColor ParseColor(const QString &text)
{
    // Six digits exactly: toUInt alone would also take signs, blanks and an "0x".
    if (text.size() != 6)
        return Qt::black;
    // Non-ASCII characters are refused first, because isxdigit is defined only for values in the
    // unsigned-char range.
    for (QChar c : text)
        if (c.unicode() >= 0x80 || !std::isxdigit(c.unicode()))
            return Qt::black;
    return ColorFromColorRef(text.toUInt(nullptr, 16));
}

} // namespace

QString CustomColorsFileName()
{
    return SettingsFolder + QStringLiteral("CstmClr.ini");
}

CustomColorArray ReadCustomColors(const QString &fileName)
{
    const IniFile ini(fileName);
    CustomColorArray colors;
    for (int i = 0; i < int(colors.size()); ++i)
        colors[i] = ParseColor(ini.ReadString(Section, QString::number(i), QStringLiteral("000000")));
    return colors;
}

bool WriteCustomColors(const QString &fileName, const CustomColorArray &colors)
{
    IniFile ini(fileName, IniFile::WriteMode::Deferred);
    for (int i = 0; i < int(colors.size()); ++i)
        ini.WriteString(Section, QString::number(i),
                        QStringLiteral("%1").arg(ColorRefFromColor(colors[i]), 6, 16, QLatin1Char('0')).toUpper());
    return ini.UpdateFile();
}
