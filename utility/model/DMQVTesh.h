// The data module of one older version (its Meibo.DB and RecvHis.DB), one class for all 18
// versions, driven by the version's row of OlderVersions.
#pragma once

#include "utility/model/ParadoxTable.h"

#include <QString>

#include <memory>

class TDMQVTesh
{
public:
    explicit TDMQVTesh(int versionIndex); // runs DataModuleCreate
    ~TDMQVTesh();                         // runs DataModuleDestroy
    TDMQVTesh(const TDMQVTesh &) = delete;
    TDMQVTesh &operator=(const TDMQVTesh &) = delete;

    // Registers the version's password for this module's tables (versions 3 to 18).
    void DataModuleCreate();
    // Closes both tables and forgets the password.
    void DataModuleDestroy();

    // False without a box when the folder holds no such table; false after the error box (the
    // version's name as caption) when it cannot be opened. At most one table of each kind is open.
    bool OpenMeibo(const QString &folder);
    bool OpenRecvHis(const QString &folder);
    void CloseMeibo();
    void CloseRecvHis();

    // The open tables, or nullptr.
    ParadoxTable *Meibo() const { return meibo.get(); }
    ParadoxTable *RecvHis() const { return recvHis.get(); }

    int versionIndex() const { return index; }

private:
    bool openTable(std::unique_ptr<ParadoxTable> &table, const QString &folder, const QString &tableName,
                   const QString &failureText);

    int index;
    QString password;
    std::unique_ptr<ParadoxTable> meibo;
    std::unique_ptr<ParadoxTable> recvHis;
};
