// The settings of text export: section FILE EXPORT (source, data selection, output type, options)
// and one section per source (its output columns and its last destinations).
#pragma once

#include "exchange/model/ExportItem.h"
#include "listprint/model/ListSource.h"

#include <QString>

#include <array>

class IniFile;

// Data selection: the rows selected in the list, a range of rows, every row shown.
enum TExportDataSelect : int { dsList = 0, dsRange = 1, dsAll = 2 };
// Output type: a password-protected archive, a plain text file.
enum TExportType : int { etEncrypt = 0, etNormal = 1 };

struct TExportSourceSettings
{
    TExportItemList Items;
    QString FileEncrypt; // last archive destination
    QString FileNormal;  // last text destination
};

// The formatting options of the export dialog.
struct TExportOptions
{
    bool OutHeader = true;
    bool BindDblQuote = false;
    bool EditHyphen = true;
    bool EditTel = true;
    bool EditPos = true;
    bool EditDate = true;
    bool EditTime = true;
    bool EditMoney = true;
};

// The options are kept with the rest of the dialog's choices.
struct TFileExportSettings : TExportOptions
{
    int OutSource = 0;
    int DataSelect = dsList;
    int Type = etEncrypt;
    std::array<TExportSourceSettings, ListSourceCount> Sources;
};

// The section of a source's columns and destinations.
QString ExportSourceSection(int source);

// Out-of-range choices read as 0; money editing brings quoting with it.
TFileExportSettings LoadFileExportSettings(const IniFile &ini);
// Everything but the position. A deferred file reports failures in its UpdateFile.
bool SaveFileExportSettings(IniFile &ini, const TFileExportSettings &settings);
