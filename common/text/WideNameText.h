// The storage form of names that may hold characters outside code page 932: every UTF-16 unit as
// "@" and four upper-case hexadecimal digits ("@D842@DFB7"). Names stored before that form, and
// names that merely begin with "@", are plain text.
#pragma once

#include <QString>

QString EncodeWideNameText(const QString &name);

// The name back from its stored text: the "@XXXX" form only when the whole text is such groups,
// anything else as it stands.
QString DecodeWideNameText(const QString &text);
