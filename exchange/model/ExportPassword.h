// The password of the archive export: its rules, the saved password file FExport.pwd in the
// settings folder (a 32-bit little-endian length, then each character's byte with every bit
// inverted) and the key that says whether it is saved.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class IniFile;

constexpr int MinExportPasswordLength = 8;
constexpr int MaxExportPasswordLength = 16;

// The first failed check of the two typed passwords, in the order the dialog checks them.
enum class TPasswordCheck { Ok, FirstEmpty, SecondEmpty, BadLength, BadCharacter, Mismatch };
TPasswordCheck CheckExportPassword(const QString &first, const QString &confirmation);

// Only half-width digits and letters, at least one.
bool IsExportPasswordText(const QString &text);

QByteArray EncodeExportPassword(const QString &password);
// The password of a file's bytes; none when the length field is not 8 to 16, does not match the
// size, or the text holds anything but half-width digits and letters.
std::optional<QString> DecodeExportPassword(const QByteArray &bytes);

QString ExportPasswordFileName();
// The saved password; none when the file is missing, unreadable or not usable, and none when other
// users may read or write it (exposed, when given, then says so: anyone could have read it, or put
// in a password of their own for the next archives).
std::optional<QString> ReadExportPasswordFile(bool *exposed = nullptr);
// Replaces the file in one step, readable by its owner only; throws EAppError (the file and the
// system's reason) on failure.
void WriteExportPasswordFile(const QString &password);
// Throws EAppError when an existing file cannot be removed.
void DeleteExportPasswordFile();

// [FILE EXPORT PASSWORD] SavePassword.
bool ReadSavePassword(const IniFile &ini);
bool WriteSavePassword(IniFile &ini, bool save);
