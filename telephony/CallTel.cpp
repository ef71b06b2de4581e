/*
 * Dialog that dials one of the current customer's numbers through the telephony library, in one of
 * two modes chosen by UseType. In mode 0 it dials from an analog port of the connected adapter; in
 * mode 1 it shows the extension from the IP-PBX settings file. The constructor fills the port list
 * from the adapter kind's DialPorts bits and restores the last port position from the settings
 * file. SetTelList fills the numbers. btnCallClick asks for confirmation, saves the chosen port's
 * position and calls Dial with the port number and the number's digits.
 */
#include "telephony/CallTel.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

// The analog port last dialed from, by its place in the port list.
std::array<IniKey, 1> AnalogPortKey(int &index)
{
    // The key is in section CALL TELEPHONE under AnalogPort, bound to the caller's int with a
    // default of 0. The constructor loads it and btnCallClick saves it through this same key.
    return {IniKey(QStringLiteral("CALL TELEPHONE"), QStringLiteral("AnalogPort"), &index, 0)};
}

} // namespace

QList<int> DialPortNumbers(std::int32_t dialPorts)
{
    QList<int> ports;
    // Only bits 0 to 4 are read and higher bits are ignored. For example, 0x0B (bits 0, 1 and 3)
    // gives ports 1, 2 and 4.
    for (int bit = 0; bit < 5; ++bit)
        if (dialPorts & (1 << bit))
            ports.append(bit + 1);
    return ports;
}

TCallsTelephone::TCallsTelephone(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    connect(ui.btnCall, &QPushButton::clicked, this, Guarded(this, &TCallsTelephone::btnCallClick));
    connect(ui.btnCancel, &QPushButton::clicked, this, Guarded(this, &QDialog::reject));

    ui.gbxPort->setVisible(UseType == 0);
    ui.gbxExtension->setVisible(UseType == 1);
    if (UseType != 0) {
        ui.edtExtension->setText(ReadIPPBXValues(IPPBXIniFileName()).From);
    } else {
        int stored = 0;
        LoadIniKeys(IniFile(SettingsFileName()), AnalogPortKey(stored));
        if (CommDLL) {
            const auto &kinds = CommDLL->KindList();
            // Only the first kind whose Kind equals the selected adapter is used; with no match or
            // no library the port list stays empty.
            const auto it =
                std::find_if(kinds.begin(), kinds.end(), [](const TAdapterKind &k) { return k.Kind == Adapter; });
            if (it != kinds.end())
                for (int port : DialPortNumbers(it->DialPorts))
                    ui.cbxPort->addItem(QStringLiteral("ポート") + QChar(FullWidthDigits[port]), port);
        }
        // A stored position outside the list falls back to 0, for example when the device now has
        // fewer ports. On an empty list no entry is current.
        ui.cbxPort->setCurrentIndex(stored >= 0 && stored < ui.cbxPort->count() ? stored : 0);
    }
    // Enter in these two boxes is caught by eventFilter and only moves focus.
    ui.cbxTel->installEventFilter(this);
    ui.cbxPort->installEventFilter(this);
}

void TCallsTelephone::SetTelList(const QStringList &numbers)
{
    ui.cbxTel->clear();
    for (const QString &number : numbers)
        if (!number.isEmpty())
            ui.cbxTel->addItem(number);
    // Empty numbers were skipped, so the box may hold fewer entries than were given.
    ui.cbxTel->setCurrentIndex(ui.cbxTel->count() > 0 ? 0 : -1);
    // With no entries left, the edit text is cleared so a number from an earlier list does not
    // stay in the editable box.
    if (ui.cbxTel->count() == 0)
        ui.cbxTel->setEditText(QString());
}

bool TCallsTelephone::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // When the port list is shown, Enter in the number box goes to the port box first;
            // otherwise it goes straight to Call.
            if (watched == ui.cbxTel && UseType == 0)
                ui.cbxPort->setFocus();
            else if (watched == ui.cbxTel || watched == ui.cbxPort)
                ui.btnCall->setFocus();
            // Enter is consumed even when no focus change applies, so it never reaches the dialog
            // from these boxes.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCallsTelephone::btnCallClick()
{
    // In extension mode nothing is dialed without an extension, and the message points the user to
    // the settings.
    if (UseType == 1 && ui.edtExtension->text().isEmpty()) {
        MessageBoxPos(this,
                      QStringLiteral("使用する電話機の内線番号が設定されていません  \r\n"
                                     "環境設定で事前に設定しておく必要があります  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return;
    }
    const QString number = ui.cbxTel->currentText().trimmed();
    const QString question =
        QStringLiteral("「") + number + QStringLiteral("」に電話をかけます  \r\nよろしいですか？  ");
    // Only an explicit No stops the call; any other answer goes on.
    if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) == IDNO)
        return;
    HourglassCursor hourglass;
    // The library counts its ports by their number, so the entry's port is sent, not its position.
    int port = 1;
    bool canDial = true;
    if (UseType == 0) {
        int index = ui.cbxPort->currentIndex();
        // With no port entry (index -1), nothing is dialed and nothing is saved.
        canDial = index >= 0;
        if (canDial) {
            IniFile ini(SettingsFileName());
            // The entry's list position is saved, while its port number is what gets dialed.
            SaveIniKeys(ini, AnalogPortKey(index));
            port = ui.cbxPort->currentData().toInt();
        }
    }
    // Focus moves to Cancel, so a further key press acts on Cancel rather than on Call.
    ui.btnCancel->setFocus();
    if (canDial && CommDLL)
        CommDLL->Dial(port, FilterChars(number, FILTER_DIGITS));
}
