/*
 * Puts the caller's column list into the SQL text and binds the number once, to the :Tel that all
 * three columns share.
 */
#include "common/database/MeiboByTel.h"

#include "common/database/FbStatement.h"

void PrepareMeiboByTel(FbStatement &q, const QString &columns, const QString &tel)
{
    q.setSql(QStringLiteral(" SELECT ") + columns +
             QStringLiteral(" FROM CsmMeibo WHERE Tel1 = :Tel OR Tel2 = :Tel OR Tel3 = :Tel"));
    q.param(QStringLiteral("Tel")).setString(tel);
}
