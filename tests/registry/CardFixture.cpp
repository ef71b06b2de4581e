#include "CardFixture.h"

#include "common/app/Settings.h"
#include "registry/CardSeams.h"
#include "shell/ProgramWindows.h"

#include <QCoreApplication>

QString TestFormatTelNo(const QString &tel)
{
    if (tel.size() == 10)
        return tel.left(2) + u'-' + tel.mid(2, 4) + u'-' + tel.mid(6);
    return tel;
}

void CardFixture::SetUp()
{
    DatabaseFixture::SetUp();
    DMQVDiner = dm.get();
    AutoSave = true;
    SaveConfirm = true;
    ViewNewData = true;
    UseType = 2;
    CsmMemoName[1] = QStringLiteral("名簿メモ1");
    CsmMemoName[2] = QStringLiteral("名簿メモ2");
    ResetCardSeams();
    CardSeams().FormatTelNoSeam = TestFormatTelNo;
    CardSeams().DicSearchSeam = [this](QWidget *, int field, const QString &text, bool reg, bool exch) {
        dicCalls.append({field, text, reg, exch});
    };
}

void CardFixture::TearDown()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete MeiboView;
    ResetCardSeams();
    DMQVDiner = nullptr;
    DatabaseFixture::TearDown();
}

TMeiboView *CardFixture::newCard()
{
    card = new TMeiboView;
    return card;
}

void CardFixture::closeCard()
{
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TRecvInfo CardFixture::call(const QString &tel, int registered, int kind, int recNo)
{
    TRecvInfo info;
    info.Kind = static_cast<std::uint8_t>(kind);
    info.RecNo = recNo;
    info.RecvDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    info.Tel = tel;
    info.Registered = registered;
    return info;
}

QString CardFixture::column(int recNo, const QString &name)
{
    FbTransaction transaction(db());
    dm->SQLWork->setSql(QStringLiteral("SELECT %1 FROM CsmMeibo WHERE RecNo = %2").arg(name).arg(recNo));
    dm->SQLWork->execute();
    EXPECT_FALSE(dm->SQLWork->atEnd()) << "no customer " << recNo;
    return dm->SQLWork->atEnd() ? QString() : dm->SQLWork->field(0).asString();
}
