/*
 * Returns folder + name when that file exists, otherwise the first plain or hidden file in folder
 * whose name matches ignoring case, otherwise an empty string; folder must end with a separator.
 */
#include "utility/model/FileIgnoringCase.h"

#include <QDir>
#include <QFileInfo>

QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return {};
}
