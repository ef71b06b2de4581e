/*
 * Implements the layout detail dialog. SetDetail copies a TLayoutDetail's size levels, ratios,
 * character spacing, name alignment and company break into the controls, and GetDetail writes them
 * back. Getter and setter pairs expose each item's visibility check box. The automatic check box
 * switches between the item check boxes, used for the split layout, and the ratio controls, used
 * for the automatic one. SetDataSource only applies its enabling once automatic is off, so
 * SetAutoLayout is called before it. The open page is saved to the settings file on close and
 * restored when the dialog is built.
 */
#include "objectdialogs/LytDtl.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/units/Rounding.h"
#include "drawing/model/LayoutDetail.h"
#include "objectdialogs/ExTrackBar.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <array>

namespace {

using D = TLayoutDetail;

// The page shown first: the one of the last close.
std::array<IniKey, 1> PageKeys(int *page)
{
    // Stored in section PRINTFORM under key Detail, with default 0 and a range of 0 to 2, one
    // value per tab.
    return {IniKey(QStringLiteral("PRINTFORM"), QStringLiteral("Detail"), page, 0, IniRange, 0, 2)};
}

// An index outside 0 to 3 falls back to box 3, so this never returns null, unlike AddressBox.
QCheckBox *AdditionBox(const std::array<QCheckBox *, 4> &boxes, int index)
{
    return boxes[static_cast<size_t>(index >= 0 && index <= 3 ? index : 3)];
}

QCheckBox *AddressBox(const std::array<QCheckBox *, 2> &boxes, int index)
{
    return index == 0 || index == 1 ? boxes[static_cast<size_t>(index)] : nullptr;
}

} // namespace

// Maps a click x in the channel to a track position. Anything at or left of the left edge gives 0,
// and anything at or right of the right edge gives max. In between, the channel is divided into
// max - 1 steps and the rounded step count plus 1 is returned. For example, with left 10, right
// 110 and max 5 the step is 25, so x = 60 gives 50/25 = 2 and the result is 3.
int TrackPositionAtClick(int x, int left, int right, int max)
{
    if (x <= left)
        return 0;
    if (x >= right || max <= 1)
        return max;
    const double step = static_cast<double>(right - left) / (max - 1);
    return static_cast<int>(RoundOff((x - left) / step)) + 1;
}

TLayoutDetailDialog::TLayoutDetailDialog(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
    // setChecked calls from SetAutoLayout also emit toggled, so they run ckbAutoClick as well.
    connect(ui.ckbAuto, &QCheckBox::toggled, this, Guarded(this, &TLayoutDetailDialog::ckbAutoClick));
    for (TExTrackBar *bar : sizeBars()) {
        // A mouse-down on a size bar jumps it straight to the clicked position through
        // tbrMouseDown. The lambda captures this, which is why the destructor clears it again.
        bar->OnMouseDown = [this](TExTrackBar *Sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                  QPoint pos) { RunGuarded([&] { tbrMouseDown(Sender, button, shift, pos); }); };
        DialogConventions::setEnterRoute(bar, [] { return false; }); // Enter moves on here too
    }

    const IniFile ini(SettingsFileName());
    // The saved page has to be loaded before the tab is set, and showEvent then focuses that tab's
    // first control.
    LoadIniKeys(ini, PageKeys(&page));
    ui.pgcDetail->setCurrentIndex(page);
}

TLayoutDetailDialog::~TLayoutDetailDialog()
{
    // Clears the callbacks that captured this before the dialog goes away.
    for (TExTrackBar *bar : sizeBars())
        bar->OnMouseDown = nullptr;
}

QList<QCheckBox *> TLayoutDetailDialog::recipientItems() const
{
    return {ui.ckbPos, ui.ckbAddress[0], ui.ckbAddress[1], ui.ckbName, ui.ckbCorp, ui.ckbDptmnt, ui.ckbPost};
}

QList<QCheckBox *> TLayoutDetailDialog::senderItems() const
{
    return {ui.ckbS_Pos,  ui.ckbS_Address[0], ui.ckbS_Address[1], ui.ckbS_Name,      ui.ckbS_Corp,     ui.ckbS_Dptmnt,
            ui.ckbS_Post, ui.ckbAddition[0],  ui.ckbAddition[1],  ui.ckbAddition[2], ui.ckbAddition[3]};
}

QList<TExTrackBar *> TLayoutDetailDialog::sizeBars() const
{
    return {ui.tbrAddress, ui.tbrName, ui.tbrAddition, ui.tbrSendAddress, ui.tbrSendName, ui.tbrSendAddition};
}

// Kinds 2 and 3 disable the sender labels and the sender size bars. Every other kind disables the
// recipient addition bar instead. Each branch also chooses the help context. Nothing here enables
// a control again.
void TLayoutDetailDialog::SetPaperKind(int kind)
{
    PaperKind = static_cast<uint8_t>(kind);
    if (kind == 2 || kind == 3) {
        for (QWidget *control : std::initializer_list<QWidget *>{ui.lblSenderItems, ui.lblSenderFont, ui.lblSendName,
                                                                 ui.lblSendAddress, ui.lblSendAddition, ui.tbrSendName,
                                                                 ui.tbrSendAddress, ui.tbrSendAddition})
            control->setEnabled(false);
        helpContext = 250;
    } else {
        ui.lblAddition->setEnabled(false);
        ui.tbrAddition->setEnabled(false);
        helpContext = 150;
    }
}

void TLayoutDetailDialog::SetAutoLayout(bool split)
{
    SplitLayout = split;
    // When the box is already unchecked no toggled signal fires, so the next line disables the
    // ratios explicitly.
    ui.ckbAuto->setChecked(!split); // runs ckbAutoClick when the state changes
    if (!ui.ckbAuto->isChecked())
        enableRatios(false);
}

void TLayoutDetailDialog::SetDataSource(int source)
{
    DataSource = static_cast<uint8_t>(source);
    // In automatic mode the items stay disabled, and ckbAutoClick applies the source once
    // automatic is switched off.
    if (!ui.ckbAuto->isChecked())
        enableItemsBySource();
}

void TLayoutDetailDialog::enableItemsBySource()
{
    // Source 2 disables the recipient items and source 1 disables the sender items. Any other
    // value leaves both sets enabled.
    for (QCheckBox *box : recipientItems())
        box->setEnabled(DataSource != 2);
    for (QCheckBox *box : senderItems())
        box->setEnabled(DataSource != 1);
}

void TLayoutDetailDialog::enableRatios(bool enable)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui.lblNameRatio, ui.edNameRatio, ui.lblCorpRatio, ui.cbxCorpRatio,
                                          ui.lblDptmntRatio, ui.cbxDptmntRatio, ui.lblPostRatio, ui.cbxPostRatio})
        control->setEnabled(enable);
}

// The visible items belong to the split frame set, the ratios to the automatic one.
void TLayoutDetailDialog::ckbAutoClick()
{
    const bool automatic = ui.ckbAuto->isChecked();
    SplitLayout = !automatic;
    if (automatic) {
        for (QCheckBox *box : recipientItems() + senderItems())
            box->setEnabled(false);
    } else {
        enableItemsBySource();
    }
    // The ratios are only editable in automatic mode.
    enableRatios(automatic);
}

void TLayoutDetailDialog::tbrMouseDown(TExTrackBar *Sender, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos)
{
    const QRect channel = Sender->ChannelRect();
    // left + width is one past the channel's last pixel.
    Sender->setValue(
        TrackPositionAtClick(pos.x(), channel.left(), channel.left() + channel.width(), Sender->maximum()));
}

bool TLayoutDetailDialog::GetPosVisible() const
{
    return ui.ckbPos->isChecked();
}
void TLayoutDetailDialog::SetPosVisible(bool value)
{
    ui.ckbPos->setChecked(value);
}
bool TLayoutDetailDialog::GetNameVisible() const
{
    return ui.ckbName->isChecked();
}
void TLayoutDetailDialog::SetNameVisible(bool value)
{
    ui.ckbName->setChecked(value);
}
bool TLayoutDetailDialog::GetCorpVisible() const
{
    return ui.ckbCorp->isChecked();
}
void TLayoutDetailDialog::SetCorpVisible(bool value)
{
    ui.ckbCorp->setChecked(value);
}
bool TLayoutDetailDialog::GetDptmntVisible() const
{
    return ui.ckbDptmnt->isChecked();
}
void TLayoutDetailDialog::SetDptmntVisible(bool value)
{
    ui.ckbDptmnt->setChecked(value);
}
bool TLayoutDetailDialog::GetPostVisible() const
{
    return ui.ckbPost->isChecked();
}
void TLayoutDetailDialog::SetPostVisible(bool value)
{
    ui.ckbPost->setChecked(value);
}
bool TLayoutDetailDialog::GetSenderPosVisible() const
{
    return ui.ckbS_Pos->isChecked();
}
void TLayoutDetailDialog::SetSenderPosVisible(bool value)
{
    ui.ckbS_Pos->setChecked(value);
}
bool TLayoutDetailDialog::GetSenderNameVisible() const
{
    return ui.ckbS_Name->isChecked();
}
void TLayoutDetailDialog::SetSenderNameVisible(bool value)
{
    ui.ckbS_Name->setChecked(value);
}
bool TLayoutDetailDialog::GetSenderCorpVisible() const
{
    return ui.ckbS_Corp->isChecked();
}
void TLayoutDetailDialog::SetSenderCorpVisible(bool value)
{
    ui.ckbS_Corp->setChecked(value);
}
bool TLayoutDetailDialog::GetSenderDptmntVisible() const
{
    return ui.ckbS_Dptmnt->isChecked();
}
void TLayoutDetailDialog::SetSenderDptmntVisible(bool value)
{
    ui.ckbS_Dptmnt->setChecked(value);
}
bool TLayoutDetailDialog::GetSenderPostVisible() const
{
    return ui.ckbS_Post->isChecked();
}
void TLayoutDetailDialog::SetSenderPostVisible(bool value)
{
    ui.ckbS_Post->setChecked(value);
}

bool TLayoutDetailDialog::GetAddressVisible(int index) const
{
    // An index other than 0 or 1 reads as false, and the setter ignores it.
    const QCheckBox *box = AddressBox(ui.ckbAddress, index);
    return box && box->isChecked();
}

void TLayoutDetailDialog::SetAddressVisible(int index, bool value)
{
    if (QCheckBox *box = AddressBox(ui.ckbAddress, index))
        box->setChecked(value);
}

bool TLayoutDetailDialog::GetSenderAddressVisible(int index) const
{
    const QCheckBox *box = AddressBox(ui.ckbS_Address, index);
    return box && box->isChecked();
}

void TLayoutDetailDialog::SetSenderAddressVisible(int index, bool value)
{
    if (QCheckBox *box = AddressBox(ui.ckbS_Address, index))
        box->setChecked(value);
}

bool TLayoutDetailDialog::GetAdditionVisible(int index) const
{
    // An index outside 0 to 3 reads and writes addition box 3.
    return AdditionBox(ui.ckbAddition, index)->isChecked();
}

void TLayoutDetailDialog::SetAdditionVisible(int index, bool value)
{
    AdditionBox(ui.ckbAddition, index)->setChecked(value);
}

void TLayoutDetailDialog::SetDetail(const TLayoutDetail &detail)
{
    ui.tbrAddress->setValue(detail.SizeLevel(D::AddressSizeLevelAt));
    ui.tbrName->setValue(detail.SizeLevel(D::NameSizeLevelAt));
    ui.tbrAddition->setValue(detail.SizeLevel(D::AdditionSizeLevelAt));
    ui.tbrSendAddress->setValue(detail.SizeLevel(D::SenderAddressSizeLevelAt));
    ui.tbrSendName->setValue(detail.SizeLevel(D::SenderNameSizeLevelAt));
    ui.tbrSendAddition->setValue(detail.SizeLevel(D::SenderAdditionSizeLevelAt));
    ui.cbxCorpRatio->setCurrentIndex(detail.RatioIndex(D::CorpRatioIndexAt));
    ui.cbxDptmntRatio->setCurrentIndex(detail.RatioIndex(D::DptmntRatioIndexAt));
    ui.cbxPostRatio->setCurrentIndex(detail.RatioIndex(D::PostRatioIndexAt));
    ui.ckbCharSpace->setChecked(detail.CharSpacing());
    // Alignment 0 checks rbEqual, 1 checks rbLeft and 2 checks rbRight. Any other value checks
    // rbCenter, which GetDetail writes back as 3.
    const uint8_t align = detail.NameAlign();
    (align == 0 ? ui.rbEqual : align == 1 ? ui.rbLeft : align == 2 ? ui.rbRight : ui.rbCenter)->setChecked(true);
    ui.ckbCorpBreak->setChecked(detail.CompanyBreak());
}

void TLayoutDetailDialog::GetDetail(TLayoutDetail &detail) const
{
    detail.SetInt32At(D::AddressSizeLevelAt, ui.tbrAddress->value());
    detail.SetInt32At(D::NameSizeLevelAt, ui.tbrName->value());
    detail.SetInt32At(D::AdditionSizeLevelAt, ui.tbrAddition->value());
    detail.SetInt32At(D::SenderAddressSizeLevelAt, ui.tbrSendAddress->value());
    detail.SetInt32At(D::SenderNameSizeLevelAt, ui.tbrSendName->value());
    detail.SetInt32At(D::SenderAdditionSizeLevelAt, ui.tbrSendAddition->value());
    detail.SetInt32At(D::CorpRatioIndexAt, ui.cbxCorpRatio->currentIndex());
    detail.SetInt32At(D::DptmntRatioIndexAt, ui.cbxDptmntRatio->currentIndex());
    detail.SetInt32At(D::PostRatioIndexAt, ui.cbxPostRatio->currentIndex());
    detail.SetByteAt(D::CharSpacingAt, ui.ckbCharSpace->isChecked());
    // This is the reverse of the mapping in SetDetail, so a stored 0, 1, 2 or 3 survives a round
    // trip unchanged.
    const uint8_t align = ui.rbEqual->isChecked() ? 0 : ui.rbLeft->isChecked() ? 1 : ui.rbRight->isChecked() ? 2 : 3;
    detail.SetByteAt(D::NameAlignAt, align);
    // The two reserved bytes are written as zero every time.
    detail.SetByteAt(D::Reserved98At, 0);
    detail.SetByteAt(D::Reserved99At, 0);
    detail.SetByteAt(D::CompanyBreakAt, ui.ckbCorpBreak->isChecked());
}

void TLayoutDetailDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each page's first control, indexed by page: ckbAuto for page 0, tbrName for page 1 and
    // ckbCharSpace for page 2.
    QWidget *first[] = {ui.ckbAuto, ui.tbrName, ui.ckbCharSpace};
    first[ui.pgcDetail->currentIndex()]->setFocus(Qt::ActiveWindowFocusReason);
}

// OK and Cancel alike keep the page for the next time.
void TLayoutDetailDialog::done(int result)
{
    RunGuarded([&] {
        // The page is read at close time, so the next opening starts on the page that was open
        // when this one closed.
        page = ui.pgcDetail->currentIndex();
        IniFile ini(SettingsFileName());
        SaveIniKeys(ini, PageKeys(&page));
    });
    QDialog::done(result);
}
