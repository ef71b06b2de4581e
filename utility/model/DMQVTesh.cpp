/*
 * Opens the Meibo.DB and RecvHis.DB tables of one older version's folder with that version's
 * password. The constructor fetches the password by version index, and the destructor closes both
 * tables before forgetting it.
 */
#include "utility/model/DMQVTesh.h"

#include "common/app/Folders.h"
#include "platform/MessageBox.h"
#include "utility/model/FileIgnoringCase.h"
#include "utility/model/VersionPasswords.h"

TDMQVTesh::TDMQVTesh(int versionIndex) : index(versionIndex)
{
    DataModuleCreate();
}

TDMQVTesh::~TDMQVTesh()
{
    DataModuleDestroy();
}

void TDMQVTesh::DataModuleCreate()
{
    password = VersionPassword(index);
}

void TDMQVTesh::DataModuleDestroy()
{
    CloseMeibo();
    CloseRecvHis();
    password.clear();
}

bool TDMQVTesh::OpenMeibo(const QString &folder)
{
    return openTable(meibo, folder, QStringLiteral("Meibo.DB"),
                     QStringLiteral("登録名簿ファイルがオープンできませんでした  "));
}

bool TDMQVTesh::OpenRecvHis(const QString &folder)
{
    return openTable(recvHis, folder, QStringLiteral("RecvHis.DB"),
                     QStringLiteral("着信対応履歴ファイルがオープンできませんでした  "));
}

void TDMQVTesh::CloseMeibo()
{
    meibo.reset();
}

void TDMQVTesh::CloseRecvHis()
{
    recvHis.reset();
}

bool TDMQVTesh::openTable(std::unique_ptr<ParadoxTable> &table, const QString &folder, const QString &tableName,
                          const QString &failureText)
{
    // The previous table closes first, so a failed open leaves none of this kind open.
    table.reset();
    // The name is matched ignoring case inside the folder; no match returns false without a
    // message.
    const QString fileName = FindFileIgnoringCase(WithTrailingSeparator(folder), tableName);
    if (fileName.isEmpty())
        return false;
    auto opened = std::make_unique<ParadoxTable>();
    if (!opened->open(fileName, password)) {
        // The caption is the version's name; an index outside VersionNames gives an empty caption.
        ShowMessageBox(MessageBoxRequest(VersionNames.value(index), failureText, MB_OK | MB_ICONERROR));
        return false;
    }
    table = std::move(opened);
    return true;
}
