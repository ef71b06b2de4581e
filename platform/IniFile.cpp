// INI files kept byte for byte apart from the lines that are written.
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {

std::function<bool()> &CommitHook()
{
    static std::function<bool()> hook;
    return hook;
}

QString Fold(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QByteArray EncodeLine(const QString &text)
{
    return Cp932::FromUnicode(text);
}

} // namespace

IniFile::IniFile(const QString &fileName, WriteMode mode) : path(fileName), mode(mode)
{
    load();
}

void IniFile::beginChange()
{
    if (mode == WriteMode::Immediate)
        load(); // apply the change to what is on disk now, not to an older read
}

bool IniFile::endChange() const
{
    return mode == WriteMode::Deferred || save();
}

void IniFile::setCommitHook(std::function<bool()> hook)
{
    CommitHook() = std::move(hook);
}

void IniFile::load()
{
    lines.clear();
    badBytes = false;
    QFile f;
    if (!OpenRegularFile(f, path))
        return;
    const QByteArray data = f.readAll();
    if (data.isEmpty())
        return; // an empty file has no lines, not one empty line
    // CR LF, LF and a bare CR each end a line: a CR left inside a value could never be written
    // back, and every later save of the settings would fail.
    QList<QByteArray> rawLines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        rawLines.append(data.sliced(start, i - start));
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        rawLines.append(data.sliced(start));
    for (const QByteArray &raw : rawLines) {
        Line line;
        line.raw = raw;
        bool clean = true;
        const QString text = Cp932::ToUnicode(line.raw, &clean);
        badBytes = badBytes || !clean;
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            if (close > 0) {
                line.isSection = true;
                line.sectionKey = Fold(trimmed.mid(1, close - 1).trimmed());
            }
        } else if (!trimmed.startsWith(u';')) {
            const qsizetype eq = text.indexOf(u'=');
            if (eq > 0 && !text.left(eq).trimmed().isEmpty()) {
                line.isKey = true;
                line.key = Fold(text.left(eq).trimmed());
                line.value = text.mid(eq + 1);
            }
        }
        lines.append(line);
    }
}

bool IniFile::save() const
{
    if (refused)
        return false;
    QByteArray out;
    for (const Line &line : lines) {
        out += line.raw;
        out += "\r\n";
    }
    return WriteFileAtomically(path, out, nullptr, FolderRule, CommitHook()) == AtomicWriteResult::Written;
}

int IniFile::findSection(const QString &foldedSection) const
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].isSection && lines[i].sectionKey == foldedSection)
            return i;
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < lines.size() && !lines[i].isSection)
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString &foldedKey) const
{
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (lines[i].isKey && lines[i].key == foldedKey)
            return i;
    return -1;
}

const IniFile::Line *IniFile::lookup(const QString &section, const QString &key) const
{
    const int s = findSection(Fold(section));
    if (s < 0)
        return nullptr;
    const int k = findKey(s, Fold(key));
    return k < 0 ? nullptr : &lines[k];
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = lookup(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = lookup(section, key);
    if (!line)
        return defaultValue;
    bool ok = false;
    const int v = line->value.trimmed().toInt(&ok, 10);
    return ok ? v : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(Fold(section)) >= 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return lookup(section, key) != nullptr;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Line &line : lines)
        if (line.isSection) {
            const QString text = Cp932::ToUnicode(line.raw).trimmed();
            names.append(text.mid(1, text.indexOf(u']') - 1).trimmed());
        }
    return names;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const int s = findSection(Fold(section));
    if (s < 0)
        return keys;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (lines[i].isKey) {
            const QString text = Cp932::ToUnicode(lines[i].raw);
            keys.append(text.left(text.indexOf(u'=')).trimmed());
        }
    return keys;
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line end would end the line early and let the rest pass for keys or sections of its own.
    const auto breaksLine = [](const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value)) {
        refused = mode == WriteMode::Deferred;
        return false;
    }
    beginChange();
    int s = findSection(Fold(section));
    const int existingKey = s >= 0 ? findKey(s, Fold(key)) : -1;
    // A character without a CP932 form would be written as "?" and read back as another text: such
    // a write is refused like a line end. A section or key already in the file keeps its own bytes.
    const auto encodable = [](const QString &text) {
        bool ok = true;
        Cp932::FromUnicode(text, &ok);
        return ok;
    };
    if (!encodable(value) || (existingKey < 0 && !encodable(key)) || (s < 0 && !encodable(section))) {
        refused = mode == WriteMode::Deferred;
        return false;
    }
    Line entry;
    entry.isKey = true;
    entry.key = Fold(key);
    entry.value = value;
    if (s < 0) {
        Line header;
        header.isSection = true;
        header.sectionKey = Fold(section);
        header.raw = EncodeLine(u'[' + section + u']');
        lines.append(header);
        s = static_cast<int>(lines.size()) - 1;
    }
    const int k = findKey(s, entry.key);
    if (k >= 0) {
        // The key keeps its own bytes, also bytes that are no code page 932 text. "=" is never the
        // second byte of a double-byte character.
        const QByteArray &old = lines[k].raw;
        entry.raw = old.left(old.indexOf('=') + 1) + EncodeLine(value);
        lines[k] = entry;
    } else {
        // After the section's last key, ahead of blank lines that separate it from the next one.
        int at = sectionEnd(s);
        while (at > s + 1 && !lines[at - 1].isKey && lines[at - 1].raw.trimmed().isEmpty())
            --at;
        entry.raw = EncodeLine(key + u'=' + value);
        lines.insert(at, entry);
    }
    return endChange();
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    beginChange();
    const int s = findSection(Fold(section));
    const int k = s < 0 ? -1 : findKey(s, Fold(key));
    if (k < 0)
        return true;
    lines.removeAt(k);
    return endChange();
}

bool IniFile::EraseSection(const QString &section)
{
    beginChange();
    const int s = findSection(Fold(section));
    if (s < 0)
        return true;
    lines.remove(s, sectionEnd(s) - s);
    return endChange();
}
