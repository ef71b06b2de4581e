// A record list window on a small database for its tests: opened and shown until its first fill
// is in, closed (back in window mode) at the end; the list's selection events are counted.
#pragma once

#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "support/Waits.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

template <typename List, RecordListKind Kind, typename Base>
class ListWindowFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        DMQVDiner = this->dm.get();
        PopupEnabled = true;
        sourceEvents = QObject::connect(&ProgramEvents::instance(), &ProgramEvents::sourceListChanged,
                                        [this](RecordListKind kind) { notified += kind == Kind; });
    }
    void TearDown() override
    {
        if (list) {
            list->SetWindowMode(true);
            list->close();
            QApplication::processEvents();
        }
        delete list.data();
        QObject::disconnect(sourceEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DMQVDiner = nullptr;
        Base::TearDown();
    }

    List *openList()
    {
        list = new List;
        list->show();
        WaitUntil([this] { return list->Count() > 0 || panel(2).endsWith(u'0'); });
        QApplication::processEvents();
        return list;
    }
    OwnerDataListView *view() const { return list->template findChild<OwnerDataListView *>(); }
    QString panel(int i) const { return list->ui.stbarInfo.panels[i]->text(); }

    QPointer<List> list;
    QMetaObject::Connection sourceEvents;
    int notified = 0;
};
