// The three lists that list printing prints: what each is called, where its layout and templates are
// kept, and which record list picks its rows.
#pragma once

#include "common/app/Peers.h"

#include <QString>

// The source index, also the index of the source combo.
enum TListSource { lsCsmMeibo = 0, lsRsvHis = 1, lsRecvHis = 2 };
constexpr int ListSourceCount = 3;

constexpr bool IsListSource(int source)
{
    return source >= 0 && source < ListSourceCount;
}

struct ListSourceInfo
{
    QString Text;         // the combo text
    QString Section;      // the INI section of its current layout
    QString TemplateFile; // the template file's name in the data folder
    int ItemCount;        // entries of its item table, the blank and the running number included
    RecordListKind Picker;
};

// source must be one of the three.
const ListSourceInfo &ListSourceAt(int source);
