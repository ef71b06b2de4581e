// Settings files in the Windows INI form: CP932 text, CRLF lines, [Section] and Key=Value.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One object is one fresh read of the file; CR LF, LF and a bare CR each end a line. Sections and keys match
// case-insensitively (ASCII letters only); the first of duplicate keys wins. Every write re-reads the file, applies the
// change and replaces the file at once through a temporary file and a rename, so a crash never
// leaves a half-written file and lines this class does not understand are kept byte for byte.
// A deferred object collects its writes and replaces the file once, in UpdateFile: many keys
// saved together reach the disk together or not at all. Settings files may hold passwords, so a new
// file is readable by its owner only, or also by the group in a folder shared with the group; an
// existing file keeps its mode.
class IniFile
{
public:
    enum class WriteMode { Immediate, Deferred };

    explicit IniFile(const QString &fileName, WriteMode mode = WriteMode::Immediate);

    const QString &fileName() const { return path; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal text, optionally signed and surrounded by blanks; anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any value but 0 is true.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // the key names, in file order

    // Writes return false when the file could not be replaced; the old file is then untouched.
    // Deferred writes only change this object and return true. A section, key or value holding a
    // line end cannot be stored on one line: its write is refused (false, nothing changes), and a
    // deferred object refuses its UpdateFile as well, so a save with such a value writes nothing.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value); // "1" or "0"
    bool DeleteKey(const QString &section, const QString &key);
    bool EraseSection(const QString &section);
    // Replaces the file with this object's contents; false when it could not be written.
    bool UpdateFile() const { return save(); }

    // Tells whether the file, as read, held bytes that are not CP932 text.
    bool hadBadBytes() const { return badBytes; }

    // For tests: called after the temporary file is written and before it replaces the file;
    // returning false abandons the write as a crash at that moment would.
    static void setCommitHook(std::function<bool()> hook);

private:
    struct Line
    {
        QByteArray raw;     // the line as stored, without its line end
        QString sectionKey; // folded section name, for section lines
        QString key;        // folded key name, for key lines
        QString value;
        bool isSection = false;
        bool isKey = false;
    };

    void load();
    bool save() const;
    void beginChange(); // an immediate object re-reads the file before it changes anything
    bool endChange() const;
    int findSection(const QString &foldedSection) const;
    int findKey(int sectionLine, const QString &foldedKey) const;
    int sectionEnd(int sectionLine) const;
    const Line *lookup(const QString &section, const QString &key) const;

    QString path;
    WriteMode mode;
    QList<Line> lines;
    bool badBytes = false;
    bool refused = false;
};
