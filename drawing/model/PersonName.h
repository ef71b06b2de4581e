// The separator between family and given name of a person's name.
#pragma once

#include <QString>

#include <utility>

// Family name, one half-width space, given name: the first full-width space becomes a half-width
// one, and the spaces of either width that follow the first half-width space are dropped. A name
// without a space comes back with one leading half-width space; an empty name stays empty.
QString NormalizePersonName(const QString &name);

// The number of characters before the first half-width space and after it; a name without one
// counts wholly as given name.
std::pair<int, int> NameParts(const QString &name);
