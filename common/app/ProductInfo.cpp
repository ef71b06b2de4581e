#include "common/app/ProductInfo.h"

QString ProductTitle()
{
    return QStringLiteral("飲食店向けテブロ");
}

QString UtilProductTitle()
{
    return QStringLiteral("飲食店向けテブロ ユーティリティ");
}

QString MainInstanceName()
{
    return QStringLiteral("Kelvo.QVDiner.MainInstance");
}
