#include "shell/CallStore.h"

#include "common/app/Waits.h"
#include "common/database/DBInfo.h"
#include "common/database/FbConnection.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "shell/CallRoad.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The store whose held calls an exit() keeps; none once the program has ended in order.
CallStore *StoreAtExit = nullptr;

void KeepHeldCallsAtExit()
{
    if (StoreAtExit && DMQVDiner && DMQVDiner->Database && DMQVDiner->Database->connected())
        StoreAtExit->keepForNextStart(*DMQVDiner);
}

} // namespace

CallStore::CallStore(QObject *parent) : QObject(parent)
{
    connect(&retryTimer, &QTimer::timeout, this, [this] {
        if (DMQVDiner)
            retry(*DMQVDiner);
    });
}

CallStore::~CallStore()
{
    if (StoreAtExit == this)
        StoreAtExit = nullptr;
}

void CallStore::keepAtExit()
{
    StoreAtExit = this;
    // Registered once the database is open, so that it runs before the database layer's own exit
    // handler detaches.
    [[maybe_unused]] static const bool registered = std::atexit(KeepHeldCallsAtExit) == 0;
}

void CallStore::keepForNextStart(TDMQVDiner &dm)
{
    retry(dm);
    const int count = static_cast<int>(held.size());
    if (!saveHeld())
        std::fprintf(stderr, "QVDiner: %d incoming calls could not be stored and are lost.\n", count);
    else if (count > 0)
        std::fprintf(stderr, "QVDiner: %d incoming calls could not be stored; the next start stores them.\n", count);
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
    hold(info);
    ++heldInOutage;
    if (held.size() == 1) {
        retryTimer.start(WaitTimes().storeRetryMs);
        emit storingFailed();
    }
}

void CallStore::hold(const TRecvInfo &call)
{
    held.append({call, QJsonObject{{QStringLiteral("RecvDateTime"), call.RecvDateTime.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("Tel"), call.Tel},
                                   {QStringLiteral("Registered"), call.Registered}}});
}

void CallStore::retry(TDMQVDiner &dm)
{
    if (held.isEmpty() || (dm.Database && dm.Database->inTransaction()))
        return;
    while (!held.isEmpty()) {
        TRecvInfo call = held.first().call;
        InsertRecvHis(dm, call);
        if (call.RecNo < 0)
            return;
        held.removeFirst();
    }
    retryTimer.stop();
    saveHeld();
    emit storingResumed(std::exchange(heldInOutage, 0));
}

bool CallStore::saveHeld() const
{
    if (recoveryFile.isEmpty())
        return held.isEmpty();
    if (held.isEmpty() && unstorable.isEmpty())
        return !QFile::exists(recoveryFile) || QFile::remove(recoveryFile);
    QJsonArray calls = unstorable;
    for (const HeldCall &call : held)
        calls.append(call.entry);
    // Callers' numbers: the user's alone.
    return WriteFileAtomically(recoveryFile, QJsonDocument(calls).toJson(), nullptr, 0600) ==
           AtomicWriteResult::Written;
}

int CallStore::restoreHeld(TDMQVDiner &dm)
{
    QByteArray bytes;
    if (recoveryFile.isEmpty() || !ReadRegularFile(recoveryFile, AnyFileSize, bytes))
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // Kept for a look by hand, out of the way of the next end.
        QFile::remove(recoveryFile + QStringLiteral(".damaged"));
        QFile::rename(recoveryFile, recoveryFile + QStringLiteral(".damaged"));
        return 0;
    }
    int stored = 0;
    unstorable = {};
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        TRecvInfo call;
        call.Kind = 1;
        call.RecvDateTime =
            QDateTime::fromString(object.value(QStringLiteral("RecvDateTime")).toString(), Qt::ISODateWithMs);
        call.Tel = object.value(QStringLiteral("Tel")).toString().left(11);
        call.Registered = object.value(QStringLiteral("Registered")).toInt() == 1 ? 1 : 0;
        // A damaged entry has no time to store it by: kept as it is, for a look by hand.
        if (!call.RecvDateTime.isValid()) {
            unstorable.append(value);
            continue;
        }
        store(dm, call);
        stored += call.RecNo >= 0 ? 1 : 0;
    }
    // The file now holds exactly the calls still waiting.
    saveHeld();
    return stored;
}
