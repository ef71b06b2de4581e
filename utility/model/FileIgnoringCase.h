// Files of the older product's folders, copied from a system whose file names ignore case.
#pragma once

#include <QString>

// folder + name when that file exists, else the folder's file whose name equals name ignoring case;
// empty when there is none. The folder ends in a separator.
QString FindFileIgnoringCase(const QString &folder, const QString &name);
