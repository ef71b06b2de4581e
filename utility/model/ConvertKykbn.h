// The bulk conversion of telephone numbers to the numbering changes: Osaka's 9-digit "06" numbers,
// 10-digit mobile and PHS numbers, and the "0720" exchanges that became "0728".
#pragma once

#include "utility/model/ConvertJob.h"

#include <QDate>

#include <functional>

class TConvertKykbn : public TConvertJob
{
public:
    TConvertKykbn() = default;

    static QString ConvertPrefix(const QString &number);
    // "0720…" becomes "0728…" from 1 January 2000 on (by the job's clock).
    static QString Convert0720(const QString &number);
    // The date Convert0720 goes by; tests set it, an empty function restores the system's.
    static void SetClock(std::function<QDate()> clock);

    int ConvertCsmMeibo(TDMQVDiner &dm);
    int ConvertRsvHis(TDMQVDiner &dm);
    int ConvertRecvHis(TDMQVDiner &dm);
    int ConvertSender(TDMQVDiner &dm);

protected:
    QStringList Tables() const override;
    int RunSteps(TDMQVDiner &dm) override;
};
