/*
 * Keeps one function-local list, created on first use, that AddMaskFile appends to (a repeated
 * path is added again) and FreeMaskList empties.
 */
#include "drawing/model/MaskList.h"

#include "drawing/model/MaskShapes.h"

namespace {

QStringList &Files()
{
    static QStringList files;
    return files;
}

} // namespace

const QStringList &MaskList()
{
    return Files();
}

void AddMaskFile(const QString &Path)
{
    Files().append(Path);
}

void FreeMaskList()
{
    Files().clear();
}

void RegisterMaskFiles(const QString &programFolder)
{
    for (const QString &file : ExistingMaskShapeFiles(programFolder))
        AddMaskFile(file);
}
