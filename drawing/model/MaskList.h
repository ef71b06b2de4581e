// The program-wide list of the illustrations' mask shape files. An illustration's mask index is a
// position in this list: the designers register the shapes that exist when they open and free the list
// when they close.
#pragma once

#include <QString>
#include <QStringList>

// The registered files in order; empty before the first AddMaskFile and after FreeMaskList.
const QStringList &MaskList();
void AddMaskFile(const QString &Path);
void FreeMaskList();
// Adds the shape files 1 to 13 below the program folder that exist, in number order.
void RegisterMaskFiles(const QString &programFolder);
