// What changed in the program, told to every window that shows it. The window that changes a thing
// emits; the windows that show it connect in their constructors. Nobody learns who listens.
#pragma once

#include "common/app/Peers.h"

#include <QObject>

class ProgramEvents : public QObject
{
    Q_OBJECT

public:
    static ProgramEvents &instance();

signals:
    // The settings dialog ended with OK and wrote the settings.
    void settingsChanged();
    // A memo name of the customer or reservation records changed (emitted after settingsChanged).
    void memoNamesChanged();
    // The dish-menu editor ended with OK.
    void dishMenuChanged();
    // A list's rows or selection changed (list printing and export read it again).
    void sourceListChanged(RecordListKind source);
    // A list's current record changed (the designers show it).
    void currentRecordChanged(RecordListKind source);
    // A call was stored in the call history; -1 when several came at once (device history import).
    void callStored(qint32 recNo);

private:
    ProgramEvents() = default;
};
