/*
 * The fixed names come from literals, while the running title is a function-local static that
 * starts as ProductTitle() on first use and keeps whatever SetRunningProductTitle stored last.
 */
#include "common/app/ProductInfo.h"

namespace {

QString &RunningTitle()
{
    static QString title = ProductTitle();
    return title;
}

} // namespace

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

QString UtilInstanceName()
{
    return QStringLiteral("Kelvo.QVDiner.UtilityInstance");
}

QString RunningProductTitle()
{
    return RunningTitle();
}

void SetRunningProductTitle(const QString &title)
{
    RunningTitle() = title;
}
