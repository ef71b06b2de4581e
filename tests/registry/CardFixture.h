// A customer card on a fresh database over the stand-in dictionaries, with its message boxes answered.
#pragma once

#include "registry/MeiboVw.h"
#include "support/DatabaseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QList>
#include <QPointer>

#include <functional>

class CardFixture : public DatabaseFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new card, created as the call road creates it (hidden until filled).
    TMeiboView *newCard();
    // A new card, emptied and shown as the active window.
    void showNewCard();
    // Closes the card as the user does; a card that closed is gone afterwards.
    void closeCard();
    static TRecvInfo call(const QString &tel, int registered, int kind = 1, int recNo = 7);

    template <class T>
    T *control(const char *name) const
    {
        T *widget = card->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // One column of one customer, as text.
    QString column(int recNo, const QString &name);
    qint64 customers() { return scalar("SELECT COUNT(*) FROM CsmMeibo"); }
    // Writes of a customer whose address memo is "FAIL", and of a reservation whose name is "FAIL",
    // are refused by the database.
    void refuseMarkedWrites();
    // A new card showing that customer.
    void showCustomer(int recNo);
    bool cardIsOpen() const;
    // Runs act; a dialog that opens meanwhile fails the test and is cancelled.
    static void withoutDialog(const std::function<void()> &act);

    MessageBoxRecorder boxes;
    // Null once the card is gone (a closed card deletes itself).
    QPointer<TMeiboView> card;

private:
    bool hdiInstalled = false;
};
