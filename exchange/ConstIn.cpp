/*
 * A modal dialog asking for one fixed text value, limited to maxLength characters. The date and
 * time buttons fill the edit with the current import date as yyyyMMdd or the time as HHmmss, cut
 * to that length. OK accepts only when the trimmed text is not empty and rejects otherwise. Enter
 * in the edit moves focus to OK, or to Cancel when the text is empty, and F1 opens the dialog's
 * help topic.
 */
#include "exchange/ConstIn.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/HelpTopic.h"
#include "exchange/model/ImportClock.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ControlMakers;

TConstantInput::TConstantInput(QWidget *owner, int maxLength) : QDialog(owner)
{
    setObjectName(QStringLiteral("ConstantInput"));
    setWindowTitle(QStringLiteral("固定値の入力"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(ScaleDpi(330), ScaleDpi(128));

    auto *label = new QLabel(QStringLiteral("取り込む固定値を入力してください"), this);
    Place(label, 12, 12, 300, 16);
    edtValue = LineEdit(this, "edtValue", 12, 32, 306, maxLength);
    btnDate = MakeControl<QPushButton>(this, "btnDate", 12, 60, 150, 25);
    btnDate->setText(QStringLiteral("現在の日付をセット（年月日）"));
    btnTime = MakeControl<QPushButton>(this, "btnTime", 168, 60, 150, 25);
    btnTime->setText(QStringLiteral("現在の時刻をセット（時分秒）"));
    btnOK = MakeControl<QPushButton>(this, "btnOK", 162, 96, 75, 25);
    btnOK->setText(QStringLiteral("OK"));
    btnCancel = MakeControl<QPushButton>(this, "btnCancel", 243, 96, 75, 25);
    btnCancel->setText(QStringLiteral("キャンセル"));
    // With autoDefault off, giving a button focus does not make Enter press it.
    for (QPushButton *button : {btnDate, btnTime, btnOK, btnCancel})
        button->setAutoDefault(false);
    setTabOrder(edtValue, btnDate);
    setTabOrder(btnDate, btnTime);
    setTabOrder(btnTime, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(btnDate, &QPushButton::clicked, this, Guarded(this, &TConstantInput::btnDateClick));
    connect(btnTime, &QPushButton::clicked, this, Guarded(this, &TConstantInput::btnTimeClick));
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, &TConstantInput::btnOKClick));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogConventions::install(this);
    DialogConventions::setEnterRoute(edtValue, [this] {
        (GetValue().isEmpty() ? btnCancel : btnOK)->setFocus();
        return true;
    });
    CenterForm(this, owner);
}

TConstantInput::~TConstantInput()
{
    // The buttons' signals are cut before the child widgets are destroyed, so no click handler
    // runs on a dialog that is being torn down.
    for (QPushButton *button : {btnDate, btnTime, btnOK, btnCancel})
        button->disconnect(this);
}

QString TConstantInput::GetValue() const
{
    return edtValue->text().trimmed();
}

void TConstantInput::btnDateClick()
{
    // The stamp is cut to the edit's limit: with maxLength 4 the eight-digit date keeps only its
    // year digits.
    edtValue->setText(ImportNow().date().toString(QStringLiteral("yyyyMMdd")).left(edtValue->maxLength()));
    edtValue->setFocus();
}

void TConstantInput::btnTimeClick()
{
    edtValue->setText(ImportNow().time().toString(QStringLiteral("HHmmss")).left(edtValue->maxLength()));
    edtValue->setFocus();
}

void TConstantInput::btnOKClick()
{
    // A blank value closes the dialog as cancelled, so an accepted dialog always carries a
    // non-empty value.
    if (GetValue().isEmpty())
        reject();
    else
        accept();
}

void TConstantInput::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
