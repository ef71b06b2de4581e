// The documents a designer opened or saved last, most recent first: read from and written to the
// designer's section of QVDiner.ini ("History1" to "History5") and shown as the recent-file submenu.
#pragma once

#include <QString>
#include <QStringList>

class IniFile;

inline constexpr int RecentFileLimit = 5;

class TRecentFiles
{
public:
    // "History1" on in order, stopping at the first missing or empty value; a path whose folder
    // differs from the designer's document folder (compared without regard to case) is dropped.
    void Load(const IniFile &ini, const QString &section, const QString &folder);
    // Tidy, then the entries to "History1" on; the keys of positions without an entry are deleted.
    bool Save(IniFile &ini, const QString &section);

    // At the head; an earlier entry of the same path stays until the next Tidy.
    void Insert(const QString &path);
    // Removes every later duplicate (compared without regard to case) and keeps the first five.
    void Tidy();

    const QStringList &Paths() const { return paths; }
    int Count() const { return int(paths.size()); }
    bool IsEmpty() const { return paths.isEmpty(); }

private:
    QStringList paths;
};

// The file title: the file name without folder and extension.
QString DocumentTitle(const QString &path);
// The submenu caption of item number (from 1): "&1 " and the title, whose ampersands are doubled so
// that they show instead of marking a key.
QString RecentItemCaption(int number, const QString &path);
