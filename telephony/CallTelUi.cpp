/*
 * Builds the dialing dialog's controls in one vertical column: a read-only extension box, an
 * editable number box, an analog-port box and a right-aligned Call/Cancel row. It only creates the
 * controls, lays them out and stores their pointers in the struct. TCallsTelephone decides which
 * group box is visible and fills the lists.
 */
#include "telephony/CallTelUi.h"

#include "common/controls/DialogButtons.h"
#include "common/controls/DirectInput.h"
#include "common/ui/AppSub.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TCallsTelephoneUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("CallsTelephone"));
    dialog->setWindowTitle(QStringLiteral("発信"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(dialog);
    gbxExtension = new QGroupBox(QStringLiteral("発信内線番号"), dialog);
    gbxExtension->setObjectName(QStringLiteral("gbxExtension"));
    edtExtension = new QLineEdit(gbxExtension);
    edtExtension->setObjectName(QStringLiteral("edtExtension"));
    // The extension comes from the IP-PBX settings and is only shown here.
    edtExtension->setReadOnly(true);
    (new QVBoxLayout(gbxExtension))->addWidget(edtExtension);
    layout->addWidget(gbxExtension);

    auto *gbxTel = new QGroupBox(QStringLiteral("相手先電話番号"), dialog);
    gbxTel->setObjectName(QStringLiteral("gbxTel"));
    cbxTel = new QComboBox(gbxTel);
    cbxTel->setObjectName(QStringLiteral("cbxTel"));
    cbxTel->setEditable(true);
    // Typed numbers are dialed as they stand and are never added to the list.
    cbxTel->setInsertPolicy(QComboBox::NoInsert);
    // The box takes direct input with dialable characters as its input hint.
    SetDirectInput(cbxTel, true, Qt::ImhDialableCharactersOnly);
    // The minimum width is scaled to the screen's DPI.
    cbxTel->setMinimumWidth(ScaleDpi(200));
    (new QVBoxLayout(gbxTel))->addWidget(cbxTel);
    layout->addWidget(gbxTel);

    gbxPort = new QGroupBox(QStringLiteral("アナログポート"), dialog);
    gbxPort->setObjectName(QStringLiteral("gbxPort"));
    cbxPort = new QComboBox(gbxPort);
    cbxPort->setObjectName(QStringLiteral("cbxPort"));
    (new QVBoxLayout(gbxPort))->addWidget(cbxPort);
    layout->addWidget(gbxPort);

    btnCall = DialogButton(dialog, "btnCall", QStringLiteral("発信"));
    btnCancel = DialogButton(dialog, "btnCancel", QStringLiteral("キャンセル"));
    layout->addLayout(RightButtonRow({btnCall, btnCancel}));
}
