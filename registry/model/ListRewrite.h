// Writing an editor's result into an input list and its file, all or nothing.
#pragma once

#include "common/records/HisInfo.h"

#include <QList>
#include <QString>

// Replaces the list's entries (each text cut to the list's entry size) and saves the file. Empty on
// success; otherwise the reason for the user (the file name and what failed), and the list in
// memory is as it was before, like its file.
QString RewriteHistoryList(THistoryData &list, const QList<THistoryStruct> &entries);
