// Where a save of a file goes, found one name at a time from an open folder, so that the folder that
// was checked is the very folder the file is written into: a link swapped in afterwards changes
// nothing. A link on the way is followed only where nobody else could have put it: it is the user's
// own or root's, or its folder can be changed by this user (and root) alone. At the saved name
// itself a link of the user's own that names a regular file, or nothing yet, is written through, as
// editors do; any other link there (another user's, or one naming a device, a FIFO or a folder) is
// replaced itself, and what it names stays untouched.
#pragma once

#include "platform/Descriptor.h"

#include <QByteArray>
#include <QString>

// As many links as the system follows in one path before it gives up.
inline constexpr int MaxLinksFollowed = 40;

struct SaveTarget
{
    Descriptor folder; // the folder the file goes into (a path-only descriptor)
    QByteArray name;   // its name there
    // Japanese, for the line under a message that names the file; empty when the target was found.
    QString reason;
    explicit operator bool() const { return folder.isOpen(); }
};

SaveTarget FindSaveTarget(const QString &fileName);
