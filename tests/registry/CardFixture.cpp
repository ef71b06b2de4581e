#include "CardFixture.h"

#include "common/app/Folders.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "dictionary/Dlhyp.h"
#include "dictionary/Dlt06.h"
#include "registry/MeiboVw.h"
#include "support/StandInDictionaries.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

void CardFixture::SetUp()
{
    DatabaseFixture::SetUp();
    AutoSave = true;
    SaveConfirm = true;
    ViewNewData = true;
    UseType = 2;
    CsmMemoName[1] = QStringLiteral("名簿メモ1");
    CsmMemoName[2] = QStringLiteral("名簿メモ2");
    ASSERT_EQ(LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/")), 0);
    // The card's lookups run the real search dialog over the stand-in dictionaries on small data: a
    // piece of the postal data, sample exchange codes and a sample telephone book.
    ProgramFolder = MakeStandInProgramFolder(folders.rootPath() + QStringLiteral("/program"));
    DicFolder = ProgramFolder + QStringLiteral("Dic/");
    // The global is saved here so that TearDown can put it back for later tests.
    hdiInstalled = HdiInstalled;
    HdiInstalled = true; // the telephone book below DicFolder
    ASSERT_EQ(LoadDlt06(ProgramFolder), 0);
}

void CardFixture::TearDown()
{
    // Runs any pending deleteLater calls before the global view is deleted and the dictionaries
    // are unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete MeiboView;
    UnloadDlt06();
    HdiInstalled = hdiInstalled;
    UnloadDlhyp();
    DatabaseFixture::TearDown();
}

TMeiboView *CardFixture::newCard()
{
    card = new TMeiboView;
    return card;
}

void CardFixture::showNewCard()
{
    newCard();
    // The card gets a new record before it is shown, and the wait fails the test if the window
    // does not become active within PatientWaitMs.
    card->NewMeibo();
    card->show();
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card, PatientWaitMs));
}

void CardFixture::closeCard()
{
    card->close();
    // Any deletion that close() scheduled happens right away, before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TRecvInfo CardFixture::call(const QString &tel, int registered, int kind, int recNo)
{
    TRecvInfo info;
    info.Kind = static_cast<std::uint8_t>(kind);
    info.RecNo = recNo;
    // A fixed received time keeps whatever the card stores from this call the same on every run.
    info.RecvDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    info.Tel = tel;
    info.Registered = registered;
    return info;
}

QString CardFixture::column(int recNo, const QString &name)
{
    FbTransaction transaction(db());
    // Both name and recNo are pasted into the SQL text unchanged, so name has to be a column name.
    dm->SQLWork->setSql(QStringLiteral("SELECT %1 FROM CsmMeibo WHERE RecNo = %2").arg(name).arg(recNo));
    dm->SQLWork->execute();
    EXPECT_FALSE(dm->SQLWork->atEnd()) << "no customer " << recNo;
    // When there is no such row, the EXPECT records a failure and an empty string is returned so
    // that the caller can go on.
    return dm->SQLWork->atEnd() ? QString() : dm->SQLWork->field(0).asString();
}

void CardFixture::refuseMarkedWrites()
{
    exec("CREATE EXCEPTION ForcedFailure 'forced by the test'");
    // Any insert or update that sets AdrsMemo to FAIL, and any delete of a row whose AdrsMemo is
    // FAIL, raises ForcedFailure; this lets a test make the write of one chosen customer fail.
    exec("CREATE TRIGGER FailOnMarker FOR CsmMeibo ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0 AS "
         "BEGIN "
         "  IF ((INSERTING OR UPDATING) AND NEW.AdrsMemo = 'FAIL') THEN EXCEPTION ForcedFailure; "
         "  IF (DELETING AND OLD.AdrsMemo = 'FAIL') THEN EXCEPTION ForcedFailure; "
         "END");
    // RsvHis is checked only on insert or update, by its RsvName.
    exec("CREATE TRIGGER FailOnRsvMarker FOR RsvHis ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS "
         "BEGIN "
         "  IF (NEW.RsvName = 'FAIL') THEN EXCEPTION ForcedFailure; "
         "END");
}

void CardFixture::showCustomer(int recNo)
{
    newCard();
    // The test stops if recNo cannot be loaded into the card.
    ASSERT_TRUE(card->InquiryMeibo(recNo));
    card->show();
}

bool CardFixture::cardIsOpen() const
{
    // Returns true only while this card is the global MeiboView and is visible.
    return card && MeiboView == card && card->isVisible();
}

void CardFixture::withoutDialog(const std::function<void()> &act)
{
    QTimer watch;
    // Every 5 ms the timer checks the active modal widget and rejects it, so a dialog opened
    // inside act returns instead of hanging; the check only runs while act lets the event loop
    // turn, such as inside a dialog's exec.
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a dialog opened: " << modal->objectName().toStdString();
            modal->reject();
        }
    });
    watch.start(5);
    act();
}
