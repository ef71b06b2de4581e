// TCallsTelephone: dials one of the current customer's numbers through the telephony library.
#pragma once

#include "telephony/CallTelUi.h"

#include <QDialog>
#include <QList>
#include <QStringList>

// The dial ports of a device kind's DialPorts bits, port 1 (bit 0) to port 5 (bit 4), in order.
QList<int> DialPortNumbers(std::int32_t dialPorts);

class TCallsTelephone : public QDialog
{
    Q_OBJECT

public:
    explicit TCallsTelephone(QWidget *owner);

    // The non-empty numbers, in order; the first is selected.
    void SetTelList(const QStringList &numbers);

    void btnCallClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TCallsTelephoneUi ui;
};
