#include "telephony/CallTel.h"

#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogButtons.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/IniFile.h"
#include "telephony/QVComm.h"
#include "telephony/SetIPPBX.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CallTelephone = QStringLiteral("CALL TELEPHONE");
const QString AnalogPort = QStringLiteral("AnalogPort");

} // namespace

QList<int> DialPortNumbers(std::int32_t dialPorts)
{
    QList<int> ports;
    for (int bit = 0; bit < 5; ++bit)
        if (dialPorts & (1 << bit))
            ports.append(bit + 1);
    return ports;
}

TCallsTelephone::TCallsTelephone(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CallsTelephone"));
    setWindowTitle(QStringLiteral("発信"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(this);
    gbxExtension = new QGroupBox(QStringLiteral("発信内線番号"), this);
    gbxExtension->setObjectName(QStringLiteral("gbxExtension"));
    edtExtension = new QLineEdit(gbxExtension);
    edtExtension->setObjectName(QStringLiteral("edtExtension"));
    edtExtension->setReadOnly(true);
    (new QVBoxLayout(gbxExtension))->addWidget(edtExtension);
    layout->addWidget(gbxExtension);

    auto *gbxTel = new QGroupBox(QStringLiteral("相手先電話番号"), this);
    gbxTel->setObjectName(QStringLiteral("gbxTel"));
    cbxTel = new QComboBox(gbxTel);
    cbxTel->setObjectName(QStringLiteral("cbxTel"));
    cbxTel->setEditable(true);
    cbxTel->setInsertPolicy(QComboBox::NoInsert);
    cbxTel->setMinimumWidth(ScaleDpi(200));
    (new QVBoxLayout(gbxTel))->addWidget(cbxTel);
    layout->addWidget(gbxTel);

    gbxPort = new QGroupBox(QStringLiteral("アナログポート"), this);
    gbxPort->setObjectName(QStringLiteral("gbxPort"));
    cbxPort = new QComboBox(gbxPort);
    cbxPort->setObjectName(QStringLiteral("cbxPort"));
    (new QVBoxLayout(gbxPort))->addWidget(cbxPort);
    layout->addWidget(gbxPort);

    btnCall = DialogButton(this, "btnCall", QStringLiteral("発信"));
    btnCancel = DialogButton(this, "btnCancel", QStringLiteral("キャンセル"));
    layout->addLayout(RightButtonRow({btnCall, btnCancel}));
    connect(btnCall, &QPushButton::clicked, this, &TCallsTelephone::btnCallClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    gbxPort->setVisible(UseType == 0);
    gbxExtension->setVisible(UseType == 1);
    if (UseType != 0) {
        edtExtension->setText(ReadIPPBXValues(IPPBXIniFileName()).From);
    } else {
        const int stored = IniFile(SettingsFileName()).ReadInteger(CallTelephone, AnalogPort, 0);
        if (CommDLL) {
            const auto &kinds = CommDLL->KindList();
            const auto it =
                std::find_if(kinds.begin(), kinds.end(), [](const TAdapterKind &k) { return k.Kind == Adapter; });
            if (it != kinds.end())
                for (int port : DialPortNumbers(it->DialPorts))
                    cbxPort->addItem(QStringLiteral("ポート") + QChar(FullWidthDigits[port]), port);
        }
        cbxPort->setCurrentIndex(stored >= 0 && stored < cbxPort->count() ? stored : 0);
    }
    cbxTel->installEventFilter(this);
    cbxPort->installEventFilter(this);
}

void TCallsTelephone::SetTelList(const QStringList &numbers)
{
    cbxTel->clear();
    for (const QString &number : numbers)
        if (!number.isEmpty())
            cbxTel->addItem(number);
    cbxTel->setCurrentIndex(cbxTel->count() > 0 ? 0 : -1);
    if (cbxTel->count() == 0)
        cbxTel->setEditText(QString());
}

bool TCallsTelephone::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cbxTel && UseType == 0)
                cbxPort->setFocus();
            else if (watched == cbxTel || watched == cbxPort)
                btnCall->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCallsTelephone::btnCallClick()
{
    const QString number = cbxTel->currentText().trimmed();
    const QString question =
        QStringLiteral("「") + number + QStringLiteral("」に電話をかけます  \r\nよろしいですか？  ");
    if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) == IDNO)
        return;
    HourglassCursor hourglass;
    // The library counts its ports by their number, so the entry's port is sent, not its position.
    int port = 1;
    bool canDial = true;
    if (UseType == 0) {
        const int index = cbxPort->currentIndex();
        canDial = index >= 0;
        if (canDial) {
            IniFile(SettingsFileName()).WriteInteger(CallTelephone, AnalogPort, index);
            port = cbxPort->currentData().toInt();
        }
    }
    btnCancel->setFocus();
    if (canDial && CommDLL)
        CommDLL->Dial(port, FilterChars(number, FILTER_DIGITS));
}
