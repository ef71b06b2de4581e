// Derived data folders always follow DataPath and end in a separator.
#include "common/app/Folders.h"

#include <gtest/gtest.h>

TEST(Folders, DerivedFoldersFollowDataPath)
{
    // SetDataPath adds the trailing '/' only when it is missing, so both spellings give
    // "/srv/qv/". Each derived folder is DataPath plus its own name and a '/'.
    for (const QString &path : {QStringLiteral("/srv/qv"), QStringLiteral("/srv/qv/")}) {
        SetDataPath(path);
        EXPECT_EQ(DataPath, QStringLiteral("/srv/qv/"));
        EXPECT_EQ(DBFolder, QStringLiteral("/srv/qv/DB/"));
        EXPECT_EQ(HistoryFolder, QStringLiteral("/srv/qv/History/"));
        EXPECT_EQ(LayoutFolder, QStringLiteral("/srv/qv/Layout/"));
        EXPECT_EQ(LabelFolder, QStringLiteral("/srv/qv/Label/"));
        EXPECT_EQ(CardFolder, QStringLiteral("/srv/qv/Card/"));
    }
}
