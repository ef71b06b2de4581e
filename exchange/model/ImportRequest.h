// What the import dialog hands to the import run: destination, file, mapping and options.
#pragma once

#include "exchange/model/ImportMapping.h"

#include <QString>

struct TImportRequest
{
    int Dest = ImportDestCustomer;
    QString FileName;
    int FieldCount = 0; // fields of the file's first line
    TImportMapping Mapping;
    bool SkipRecord = false;
    bool NotAutoSupplement = false;
    bool SetCorp = false;
    int SetCorpType = 0; // 0 every line with a company name, 1 only those without a name
    bool PriorityClass = true;
};
