#include "shell/CallStore.h"

#include "common/app/Waits.h"
#include "common/database/DBInfo.h"
#include "common/database/FbConnection.h"
#include "shell/CallRoad.h"

#include <utility>

CallStore::CallStore(QObject *parent) : QObject(parent)
{
    connect(&retryTimer, &QTimer::timeout, this, [this] {
        if (DMQVDiner)
            retry(*DMQVDiner);
    });
}

void CallStore::store(TDMQVDiner &dm, TRecvInfo &info)
{
    if (held.isEmpty()) {
        InsertRecvHis(dm, info);
        if (info.RecNo >= 0)
            return;
    }
    // Behind the calls already held, so that the record numbers keep the order of arrival.
    info.RecNo = -1;
    held.append(info);
    ++heldInOutage;
    if (held.size() == 1) {
        retryTimer.start(WaitTimes().storeRetryMs);
        emit storingFailed();
    }
}

void CallStore::retry(TDMQVDiner &dm)
{
    if (held.isEmpty() || (dm.Database && dm.Database->inTransaction()))
        return;
    while (!held.isEmpty()) {
        TRecvInfo call = held.first();
        InsertRecvHis(dm, call);
        if (call.RecNo < 0)
            return;
        held.removeFirst();
    }
    retryTimer.stop();
    emit storingResumed(std::exchange(heldInOutage, 0));
}
