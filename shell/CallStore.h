// Incoming calls on their way into the call history when the database may refuse them: a call that
// cannot be stored is held, with every call after it, in arrival order, and stored again until the
// database takes it. Nothing of it is shown here; the owner tells the user through the signals.
#pragma once

#include "common/records/RecvInfo.h"

#include <QList>
#include <QObject>
#include <QTimer>

class TDMQVDiner;

class CallStore : public QObject
{
    Q_OBJECT

public:
    explicit CallStore(QObject *parent = nullptr);

    // Stores the call and fills its RecNo. While calls are held, or when the database refuses it,
    // the call is held behind them instead and its RecNo is -1.
    void store(TDMQVDiner &dm, TRecvInfo &info);
    // Stores the held calls, oldest first, up to the first one the database still refuses. Nothing
    // is tried while another routine holds the connection's transaction.
    void retry(TDMQVDiner &dm);
    qsizetype heldCount() const { return held.size(); }

signals:
    // The first call of an outage was held.
    void storingFailed();
    // Every held call is stored now; heldCalls: how many were held in the outage.
    void storingResumed(int heldCalls);

private:
    QList<TRecvInfo> held;
    int heldInOutage = 0;
    QTimer retryTimer;
};
