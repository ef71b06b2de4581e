// What the telephony tests share: the program's folders pointed at a test's own folders, and a
// window that records the telephony messages it receives.
#pragma once

#include "common/app/Folders.h"
#include "platform/MsgTarget.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"
#include "telephony/QVCommInterface.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// A window as the library sees it: a handle, and handlers for the three messages.
class RecordingWindow : public QObject
{
public:
    struct Received
    {
        unsigned msg;
        std::int32_t code;
        std::int32_t length;
        QByteArray text;
    };

    RecordingWindow() : target(this)
    {
        for (unsigned msg : {WM_COMM_RECEIVE, WM_COMM_ERROR, WM_COMM_INFO}) {
            target.setHandler(msg, [this](WindowMessage &m) {
                const auto *record = reinterpret_cast<const TCommMessage *>(m.LParam);
                received.append({m.Msg, record->Code, record->Length, CommMessageText(*record)});
            });
        }
    }

    WindowHandle Handle() const { return target.handle(); }

    QList<Received> received;

private:
    MsgTarget target;
};
