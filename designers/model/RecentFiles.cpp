/*
 * Keeps the recent-document list in memory between Load and Save. Load reads the numbered keys of
 * a section. Insert puts a new path at the head. Save runs Tidy, which drops duplicates and caps
 * the list, and then rewrites the keys. The caption helpers build submenu text from a path.
 */
#include "designers/model/RecentFiles.h"

#include "platform/IniFile.h"

#include <QFileInfo>

namespace {

QString HistoryKey(int number)
{
    return QStringLiteral("History") + QString::number(number);
}

// The folder part with its trailing separator, as the folder variables hold it.
QString FolderOf(const QString &path)
{
    // With no '/' in the path, lastIndexOf gives -1 and the result is empty; "C:/a/b.txt" gives
    // "C:/a/".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

void TRecentFiles::Load(const IniFile &ini, const QString &section, const QString &folder)
{
    paths.clear();
    for (int number = 1; number <= RecentFileLimit; ++number) {
        const QString path = ini.ReadString(section, HistoryKey(number), QString());
        if (path.isEmpty())
            break;
        if (FolderOf(path).compare(folder, Qt::CaseInsensitive) == 0)
            paths << path;
    }
}

bool TRecentFiles::Save(IniFile &ini, const QString &section)
{
    Tidy();
    bool written = true;
    for (int number = 1; number <= RecentFileLimit; ++number) {
        // Positions past the list delete only keys that exist, so a list that was longer before
        // loses its tail in the file.
        if (number <= paths.size())
            written &= ini.WriteString(section, HistoryKey(number), paths[number - 1]);
        else if (ini.ValueExists(section, HistoryKey(number)))
            written &= ini.DeleteKey(section, HistoryKey(number));
    }
    return written;
}

void TRecentFiles::Insert(const QString &path)
{
    paths.prepend(path);
}

void TRecentFiles::Tidy()
{
    QStringList kept;
    for (const QString &path : std::as_const(paths))
        if (!kept.contains(path, Qt::CaseInsensitive))
            kept << path;
    // The first spelling of a duplicate is the one kept; mid(0, 5) then drops the oldest surplus
    // entries.
    paths = kept.mid(0, RecentFileLimit);
}

QString DocumentTitle(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

QString RecentItemCaption(int number, const QString &path)
{
    return QStringLiteral("&%1 ").arg(number) + DocumentTitle(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
