// Writes the older product's Paradox tables for tests, through pxlib's writer: level 7, code page
// 932, alpha values as CP932 bytes, encrypted when given a password. Never shipped.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

#include <variant>
#include <vector>

enum class ParadoxType { Alpha, Short, Long, AutoInc, Number, Logical, Date, Time, Timestamp, Memo };

struct ParadoxField
{
    QString name;
    ParadoxType type;
    int size = 0; // alpha: bytes; memo: bytes kept in the row, plus the ten of the memo's place
};

// A value: empty (std::monostate), text (stored as CP932), raw bytes, integer, number, logical,
// date, time or timestamp, as the field's type takes it.
using ParadoxValue = std::variant<std::monostate, QString, QByteArray, qint64, double, bool, QDate, QTime, QDateTime>;
// One row by field name; a field without a value stays empty.
using ParadoxRow = QMap<QString, ParadoxValue>;

// Writes the table; keyed makes the first field the primary key (rows are written as given, so
// give them in key order). Memos go to the memo file beside it (<base>.MB), encrypted with the
// table. False when pxlib refused.
bool WriteParadoxTable(const QString &fileName, const std::vector<ParadoxField> &fields, const QList<ParadoxRow> &rows,
                       const QString &password, bool keyed);

// The fields the older versions' tables have, by index of OlderVersions. Meibo.DB starts with the
// long key "MeiboNo"; typedDateTime gives groups F to H real DATE and TIME fields instead of text.
std::vector<ParadoxField> MeiboFields(int versionIndex);
std::vector<ParadoxField> RecvHisFields(int versionIndex, bool typedDateTime = false);

// The version's own password for its tables ("trivexNN"; empty for versions 2 and 1).
QString FixturePassword(int versionIndex);

// Meibo.DB (keyed, "MeiboNo" numbered from 1 when a row has none) and RecvHis.DB of that version in
// the folder, encrypted as that version's are. False when a table could not be written.
bool WriteMeiboTable(const QString &folder, int versionIndex, const QList<ParadoxRow> &rows);
bool WriteRecvHisTable(const QString &folder, int versionIndex, const QList<ParadoxRow> &rows,
                       bool typedDateTime = false);

// An older version's settings file (CP932, [COMMON] DataPath).
bool WriteOlderSettingsFile(const QString &iniFileName, const QString &dataPath);
// The machine-wide App Paths entry of baseName + ".exe" with its "Path" value, in the registry
// stand-in's store (set QVDINER_REGISTRY_DIR first, as ProgramStateGuard does).
bool WriteAppPathEntry(const QString &baseName, const QString &path);
