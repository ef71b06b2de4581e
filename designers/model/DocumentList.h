// What the designers' open and save dialogs list and accept, without their widgets: the kind's
// documents with their dates, the rules for titles (forbidden characters, the byte limit), and where
// the open dialog's preview draws a thumbnail.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

struct TDocumentEntry
{
    QString Title; // the file name without folder and extension
    QString Date;  // last written, "yyyy/MM/dd" in local time

    bool operator==(const TDocumentEntry &) const = default;
};

// The kind's documents: files of its folder ending exactly in its extension whose first bytes are
// its inverted signature, sorted by full path without regard to case. Files too short for the
// signature, unreadable or not regular (a FIFO, a device) are left out.
QVector<TDocumentEntry> ListDocuments(DesignerKind kind);

// The longest title the file names may carry, in code page 932 bytes.
inline constexpr int TitleBytes = 100;

// The message for a title with a forbidden character: the ten characters, each followed by a blank.
QString ForbiddenCharacterMessage();
bool HasForbiddenCharacter(const QString &title);
// The title cut to TitleBytes on a character boundary.
QString CutTitle(const QString &title);
// The message for a title with a character code page 932 cannot hold; empty when it has none.
QString UnstorableTitleMessage(const QString &title);
// Titles compare without regard to case (the file names of the older tools did).
bool SameTitle(const QString &a, const QString &b);

// The preview box of an image in a panel's client area: 90 % of the client's width or height,
// whichever is reached first (small images grow too), centred with the halves rounded toward zero.
// Empty for an empty image or client.
QRect PreviewBox(QSize image, QSize client);
