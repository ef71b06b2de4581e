/*
 * Reads and writes the template file. ReadSections decodes its CP932 bytes into named sections and
 * keeps the first ItemNo and ItemSize of each. LoadTemplateFile turns those into layouts a source
 * can show, and SaveTemplateFile writes a list back in the same section form.
 * AddLastLayoutTemplate puts the previous layout at index 0, which is why the save skips that
 * index when hasLastLayout is set.
 */
#include "listprint/model/Templates.h"

#include "common/app/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QHash>
#include <QStringTokenizer>

namespace {

// The has flags record that a key was met even when its value was empty, so an empty first ItemNo
// still blocks a later one.
struct Section
{
    QString name;
    QString itemNo;
    QString itemSize;
    bool hasItemNo = false;
    bool hasItemSize = false;
};

// The file's sections in order. Names keep their case (a section named twice gathers the keys of both,
// the first of a key winning); keys match case-insensitively as in every INI file.
QList<Section> ReadSections(const QByteArray &bytes)
{
    QList<Section> sections;
    // Where each name's section is, so that a file of many sections reads in linear time.
    QHash<QString, qsizetype> indexOf;
    qsizetype current = -1;
    const QString text = Cp932::ToUnicode(bytes);
    // Lines end at CR LF, CR or LF; the empty pieces between CR and LF are skipped below.
    for (QStringView lfLine : QStringView(text).tokenize(u'\n'))
        for (QStringView line : lfLine.tokenize(u'\r')) {
            // Whitespace is trimmed from both ends of each line, so indented headers and keys
            // parse like any others.
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            // Only a line that both starts with '[' and ends with ']' opens a section; a line such
            // as "[a" is read as a key line and, lacking '=', is ignored.
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                const QString name = line.mid(1, line.size() - 2).trimmed().toString();
                const auto found = indexOf.constFind(name);
                if (found != indexOf.constEnd()) {
                    current = found.value();
                } else {
                    current = sections.size();
                    indexOf.insert(name, current);
                    sections.append(Section{name, {}, {}, false, false});
                }
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Key lines before the first header, and lines without '=', belong to no entry and are
            // dropped.
            if (current < 0 || equals < 0)
                continue;
            // The split is at the first '=', so a value may itself contain '='.
            const QStringView key = line.left(equals).trimmed();
            const QString value = line.mid(equals + 1).trimmed().toString();
            Section &section = sections[current];
            // Keys other than ItemNo and ItemSize are ignored.
            if (key.compare(QLatin1String("ItemNo"), Qt::CaseInsensitive) == 0 && !section.hasItemNo) {
                section.itemNo = value;
                section.hasItemNo = true;
            } else if (key.compare(QLatin1String("ItemSize"), Qt::CaseInsensitive) == 0 && !section.hasItemSize) {
                section.itemSize = value;
                section.hasItemSize = true;
            }
        }
    return sections;
}

[[noreturn]] void FailWrite(const QString &fileName, const QString &reason)
{
    // The message is the file name, a fixed line and, when the cause is known, the reason, each on
    // its own line.
    QString message = fileName + QStringLiteral("\r\nファイルに書き込めませんでした");
    if (!reason.isEmpty())
        message += QStringLiteral("\r\n") + reason;
    throw EAppError(message);
}

} // namespace

QString LastLayoutName()
{
    return QStringLiteral("前回のレイアウト");
}

TTemplateList LoadTemplateFile(const QString &fileName, int itemCount)
{
    QByteArray bytes;
    if (!ReadRegularFile(fileName, AnyFileSize, bytes))
        return {};
    TTemplateList templates;
    for (const Section &section : ReadSections(bytes)) {
        // Sections missing a name or a list are skipped before the limit is checked, so they do
        // not use up any of the MaxCustomTemplates places.
        if (section.itemNo.isEmpty() || section.itemSize.isEmpty() || section.name.isEmpty())
            continue;
        if (templates.size() >= MaxCustomTemplates)
            break;
        // A section whose lists do not parse gives no value and is skipped without counting toward
        // the limit.
        if (const auto items = ParseLayoutLists(section.itemNo, section.itemSize))
            templates.append({section.name, UsableLayoutItems(*items, itemCount)});
    }
    return templates;
}

void SaveTemplateFile(const QString &fileName, const TTemplateList &templates, bool hasLastLayout)
{
    QByteArray bytes;
    // Index 0 holds the previous layout when hasLastLayout is set and is never written to the
    // file.
    for (qsizetype i = hasLastLayout ? 1 : 0; i < templates.size(); ++i) {
        const LayoutLists lists = FormatLayoutLists(templates[i].Items);
        // Each section ends its lines in CR LF and is encoded in CP932, the same form ReadSections
        // decodes.
        bytes += Cp932::FromUnicode(QStringLiteral("[%1]\r\nItemNo=%2\r\nItemSize=%3\r\n")
                                        .arg(templates[i].Name, lists.ItemNo, lists.ItemSize));
    }
    // With nothing left to write, the file is removed; a file that does not exist already matches
    // an empty list.
    if (bytes.isEmpty()) {
        QFile file(fileName);
        if (file.exists() && !file.remove())
            FailWrite(fileName, FileErrorReason(file));
        return;
    }
    QString error;
    // Any result other than Written throws with the writer's error text.
    if (WriteFileAtomically(fileName, bytes, &error) != AtomicWriteResult::Written)
        FailWrite(fileName, error);
}

bool AddLastLayoutTemplate(TTemplateList &templates, const TLayoutItems &layout)
{
    // An empty layout is not added, so the caller must then pass hasLastLayout as false to keep
    // index 0 from being dropped on save.
    if (layout.isEmpty())
        return false;
    templates.prepend({LastLayoutName(), layout});
    return true;
}

bool TemplateNameStorable(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char(']')) || name.startsWith(QLatin1Char('[')) ||
        name.startsWith(QLatin1Char(';')))
        return false;
    // FromUnicode reports through encodable whether every character had a CP932 form; the bytes it
    // returns are not used.
    bool encodable = false;
    Cp932::FromUnicode(name, &encodable);
    return encodable;
}

int IndexOfTemplate(const TTemplateList &templates, const QString &name)
{
    // The search is linear and exact; with duplicate names the first one wins.
    for (int i = 0; i < templates.size(); ++i)
        if (templates[i].Name == name)
            return i;
    return -1;
}
