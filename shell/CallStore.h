// Incoming calls on their way into the call history when the database may refuse them: a call that
// cannot be stored is held, with every call after it, in arrival order, and stored again until the
// database takes it. Nothing of it is shown here; the owner tells the user through the signals.
#pragma once

#include "common/records/RecvInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class TDMQVDiner;

// The recovery file of held calls, in the settings folder.
inline const QString HeldCallsFileName = QStringLiteral("HeldCalls.json");

class CallStore : public QObject
{
    Q_OBJECT

public:
    explicit CallStore(QObject *parent = nullptr);
    ~CallStore() override;

    // Stores the call and fills its RecNo. While calls are held, or when the database refuses it,
    // the call is held behind them instead and its RecNo is -1.
    void store(TDMQVDiner &dm, TRecvInfo &info);
    // Stores the held calls, oldest first, up to the first one the database still refuses. Nothing
    // is tried while another routine holds the connection's transaction.
    void retry(TDMQVDiner &dm);
    qsizetype heldCount() const { return held.size(); }

    // The file in which held calls wait for the next start when the program ends with them.
    void setRecoveryFile(const QString &fileName) { recoveryFile = fileName; }
    // At the end: writes the held calls to the recovery file, or removes it when none is held.
    // False when the file could not be written (the calls are lost).
    bool saveHeld() const;
    // At the start, before any new call: stores the calls of the recovery file in their order (the
    // ones the database refuses are held as any call). Returns how many were stored. Entries without
    // a valid ring time cannot be stored: they stay in the file.
    int restoreHeld(TDMQVDiner &dm);
    // How many entries of the recovery file have no valid ring time.
    qsizetype unstorableCount() const { return unstorable.size(); }
    // At the end: a last chance to store the held calls, then the rest waits in the recovery file;
    // what happened is written to standard error.
    void keepForNextStart(TDMQVDiner &dm);
    // From now until this store is destroyed, an exit() of the process (a library that ends it)
    // keeps the held calls for the next start as the end does, while the database is still open.
    void keepAtExit();

signals:
    // The first call of an outage was held.
    void storingFailed();
    // Every held call is stored now; heldCalls: how many were held in the outage.
    void storingResumed(int heldCalls);

private:
    // A held call with its entry for the recovery file, made while the call is held: at an exit()
    // Qt may no longer write a date (its calendars are gone before the exit handler runs).
    struct HeldCall
    {
        TRecvInfo call;
        QJsonObject entry;
    };

    void hold(const TRecvInfo &call);

    QList<HeldCall> held;
    QJsonArray unstorable;
    QString recoveryFile;
    int heldInOutage = 0;
    QTimer retryTimer;
};
