// Named item layouts of a source. The template file holds the custom templates, one INI section per
// template in list order; the list the dialog shows may begin with the previous layout.
#pragma once

#include "listprint/model/LayoutItems.h"

#include <QList>
#include <QString>

struct TTemplate
{
    QString Name;
    TLayoutItems Items;

    bool operator==(const TTemplate &) const = default;
};

using TTemplateList = QList<TTemplate>;

constexpr int MaxCustomTemplates = 10;
constexpr int MaxTemplateNameLength = 30;

// The name of the entry that holds the layout stored at the dialog's start.
QString LastLayoutName();

// The custom templates of the file in file order, at most MaxCustomTemplates. Section names match
// case-sensitively, so "Abc" and "ABC" are two templates. Sections without both lists, with unequal
// comma counts, more than MaxLayoutItems entries or a part that is not an integer are skipped; the
// entries a source cannot show are dropped (itemCount: entries of the source's item table). A missing
// or unreadable file gives none.
TTemplateList LoadTemplateFile(const QString &fileName, int itemCount);

// Replaces the file with the custom templates of the list (an entry named LastLayoutName() at
// position 0 excluded when hasLastLayout), one section each; with none the file is removed. Throws
// EAppError naming the file when it cannot be written or removed; the old file is then unchanged.
void SaveTemplateFile(const QString &fileName, const TTemplateList &templates, bool hasLastLayout);

// Puts the previous layout at the front of the list when it has entries; tells whether it did.
bool AddLastLayoutTemplate(TTemplateList &templates, const TLayoutItems &layout);

// Whether the name survives a save and a reload as it is: not empty, no "]", not starting with "["
// or ";", and every character has a code-page-932 form.
bool TemplateNameStorable(const QString &name);

// Index of the template of exactly that name (case-sensitive), -1 when none.
int IndexOfTemplate(const TTemplateList &templates, const QString &name);
