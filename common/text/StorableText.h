// Texts the code page cannot hold: every writer of CP932 text (database, lists, settings) checks
// with these before it writes, so that no character is ever stored as "?".
#pragma once

#include <QString>

// The first character (a whole code point) of the text that has no CP932 form; empty when every
// character has one.
QString FirstUnstorableCharacter(const QString &text);

// The message for a text holding a character without a CP932 form, naming the item and the
// character; empty when every character has a form.
QString UnstorableTextMessage(const QString &item, const QString &text);
