// The build's dictionary stand-ins on small data: a piece of Japan Post's postal data converted as the
// build converts the whole, sample exchange codes and a sample telephone book.
#pragma once

#include "outside/DicData/PostalDicWriter.h"

#include <QList>
#include <QString>

// The entries of the postal fixture.
QList<PostalSourceEntry> PostalFixtureEntries();

// Writes the dictionaries into the folder: Zip.dic, Dltel.txt and TelData/TelBook.txt.
void WriteStandInDictionaries(const QString &dicFolder);

// Makes `folder` a program folder: the build's stand-in libraries linked in and its Dic/ written as
// above. Returns the folder with a trailing separator.
QString MakeStandInProgramFolder(const QString &folder);
