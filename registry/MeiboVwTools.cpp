// The customer card's tools: dialling, e-mail, family members and joint owner, the input-list
// editor, the dictionary lookups and the name-candidate popup.
#include "registry/MeiboVw.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/Composition.h"
#include "common/controls/TntNMDEdit.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/TntNMDic.h"
#include "platform/ShellOpen.h"
#include "registry/CardDicSearch.h"
#include "registry/InputLst.h"
#include "registry/model/DicResultMerge.h"
#include "telephony/CallTel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// The input-list edit buttons by list number; the last three sit on the reservation tab.
const char *const InputListButtons[] = {"bbtnRank",     "bbtnDptmnt",  "bbtnPost",     "bbtnCsmMemo1",
                                        "bbtnCsmMemo2", "bbtnPurpose", "bbtnRsvMemo1", "bbtnRsvMemo2"};

// Moves the caret to the end without selecting, then focuses the edit.
void CaretAtEnd(QLineEdit *edit)
{
    edit->end(false);
    edit->setFocus();
}

} // namespace

void TMeiboView::wireTools()
{
    connect(ui.bbtnDial, &QPushButton::clicked, this, Guarded(this, &TMeiboView::bbtnDialClick));
    // The two e-mail buttons are told apart by their tag property: 0 picks the first address edit,
    // and any other value picks the second.
    for (QPushButton *button : {ui.bbtnEMail1, ui.bbtnEMail2})
        connect(button, &QPushButton::clicked, this,
                [this, button] { RunGuarded([&] { bbtnEMailClick(button->property("tag").toInt()); }); });
    // Only family members 1 to 5 are watched; index 0 of the joint-owner print buttons is the
    // customer.
    for (int n = 1; n <= 5; ++n)
        connect(ui.nmedtFamilyKanji[n], &QLineEdit::textChanged, this, [this, n] { nmedtFamilyChange(n); });
    connect(ui.cbxJointOwner, &QComboBox::activated, this, &TMeiboView::cbxJointOwnerClick);
    for (int n = 0; n <= 5; ++n)
        connect(ui.sbtnJointPrint[static_cast<size_t>(n)], &QToolButton::clicked, this,
                [this, n] { sbtnJointPrintClick(n); });
    // List numbers are the array indexes; a button not found by name is skipped.
    for (int number = 0; number < int(std::size(InputListButtons)); ++number)
        if (auto *button = findChild<QPushButton *>(QString::fromLatin1(InputListButtons[number])))
            connect(button, &QPushButton::clicked, this,
                    [this, number] { RunGuarded([&] { bbtnEditListClick(number); }); });
    for (QPushButton *button : {ui.bbtnTelSch1, ui.bbtnTelSch2, ui.bbtnTelSch3, ui.bbtnPosSch, ui.bbtnAdrsSch})
        connect(button, &QPushButton::clicked, this,
                [this, button] { RunGuarded([&] { bbtnDicSchClick(button->property("tag").toInt()); }); });
    // Hooks go to every name edit that exists when this runs.
    for (TTntNMDEdit *edit : findChildren<TTntNMDEdit *>()) {
        edit->OnConvertNeed = [this](TTntNMDEdit *sender, TNameDicKind kind, bool show, const QString &reading) {
            RunGuarded([&] { nmedtNameConvertNeed(sender, kind, show, reading); });
        };
        edit->OnConvertKeyDown = [this](TTntNMDEdit *, quint32 key, bool &result) {
            nmedtNameConvertKeyDown(key, result);
        };
    }
    // WM_NAMEDICSELECT is handled by WMNameDicSelected, which passes NameDicSelect the tag-to-edit
    // lookup.
    msgTarget.setHandler(WM_NAMEDICSELECT, [this](WindowMessage &) { RunGuarded([this] { WMNameDicSelected(); }); });
}

void TMeiboView::bbtnDialClick()
{
    // The hourglass covers only building the dialog; it ends before the modal loop starts.
    std::unique_ptr<TCallsTelephone> dialog;
    {
        HourglassCursor hourglass;
        dialog = std::make_unique<TCallsTelephone>(this);
        CenterForm(dialog.get(), this);
        // All three numbers are passed trimmed, empty ones included.
        dialog->SetTelList({TrimText(ui.edtTel1->text()), TrimText(ui.edtTel2->text()), TrimText(ui.edtTel3->text())});
    }
    dialog->exec();
}

void TMeiboView::bbtnEMailClick(int tag)
{
    QLineEdit *edit = tag == 0 ? ui.edtEMail1 : ui.edtEMail2;
    QString address = TrimText(edit->text());
    if (address.isEmpty()) {
        showMessage(QStringLiteral("メールアドレスを入力してください  "), MB_OK | MB_ICONINFORMATION);
        CaretAtEnd(edit);
        return;
    }
    FixMailtoProtocol();
    // A bare address gets the mailto: prefix; one that already starts with it is left alone.
    if (!address.startsWith(QStringLiteral("mailto:")))
        address.prepend(QStringLiteral("mailto:"));
    // The address may come from imported data: it only ever travels as an encoded URL.
    const int result = ShellOpen(QUrl(address, QUrl::TolerantMode).toString(QUrl::FullyEncoded));
    // A result of 32 or less counts as failure and is shown in the message.
    if (result <= 32)
        showMessage(QStringLiteral("メールソフトが起動できませんでした  \r\nResult = %1  ").arg(result),
                    MB_OK | MB_ICONINFORMATION);
}

void TMeiboView::nmedtFamilyChange(int member)
{
    // Only edits to the current joint owner's name matter here.
    if (member != JointOwner)
        return;
    const QString name = ui.nmedtFamilyKanji[member]->text();
    if (!TrimText(name).isEmpty()) {
        // A non-empty name renames the combo's current item at once.
        if (ui.cbxJointOwner->currentIndex() >= 0)
            ui.cbxJointOwner->setItemText(ui.cbxJointOwner->currentIndex(), name);
        return;
    }
    // The joint owner lost its name: the customer takes the place again and is printed.
    JointOwner = 0;
    ui.cbxJointOwner->setCurrentIndex(0);
    ui.sbtnJointPrint[static_cast<size_t>(member)]->setChecked(false);
    ui.sbtnJointPrint[0]->setChecked(true);
}

// Keeps the joint-owner combo in step with a family name. Item 0 stands for the customer and is
// never searched. The other items carry their member number as data in ascending order, and an
// item is added, renamed or removed to match the trimmed name.
void TMeiboView::nmedtFamilyExit(int member)
{
    QComboBox *combo = ui.cbxJointOwner;
    const QString name = TrimText(ui.nmedtFamilyKanji[member]->text());
    int entry = -1;
    for (int i = 1; i < combo->count() && entry < 0; ++i)
        if (combo->itemData(i).toInt() == member)
            entry = i;
    if (!name.isEmpty()) {
        if (entry < 0) {
            // Walks back to the last item whose data is below member and inserts after it: with
            // data 0, 1, 4 and member 3, the walk stops at index 1 and the new item goes in at 2.
            int after = combo->count() - 1;
            while (after > 0 && combo->itemData(after).toInt() >= member)
                --after;
            combo->insertItem(after + 1, name, member);
        } else if (combo->itemText(entry) != name) {
            combo->setItemText(entry, name);
        }
    } else if (entry >= 0) {
        combo->removeItem(entry);
    }
    // Removing or inserting may move the current item, so the joint owner's item is selected again
    // while it is still listed.
    if (const int owner = combo->findData(JointOwner); owner >= 0)
        combo->setCurrentIndex(owner);
}

void TMeiboView::cbxJointOwnerClick(int index)
{
    const int code = ui.cbxJointOwner->itemData(index).toInt();
    // Ignored when nothing is chosen, when the owner is unchanged, or when the data is outside 0
    // to 5.
    if (index < 0 || code == JointOwner || code < 0 || code > 5)
        return;
    JointOwner = code;
    // The new owner is marked for printing; the previous owner's button is left as it is.
    ui.sbtnJointPrint[static_cast<size_t>(code)]->setChecked(true);
}

void TMeiboView::sbtnJointPrintClick(int tag)
{
    QToolButton *button = ui.sbtnJointPrint[static_cast<size_t>(tag)];
    // Any unchecked button leads to the joint owner's button being checked again, so unchecking
    // that one reverts it, while unchecking another just clears that one.
    if (button->isChecked()) {
        // Only a family member with a name can be printed.
        if (tag != 0 && TrimText(ui.nmedtFamilyKanji[tag]->text()).isEmpty())
            button->setChecked(false);
    } else {
        // The joint owner is always printed.
        ui.sbtnJointPrint[static_cast<size_t>(JointOwner)]->setChecked(true);
    }
}

void TMeiboView::bbtnEditListClick(int tag)
{
    std::unique_ptr<TInputList> dialog;
    {
        HourglassCursor hourglass;
        dialog = std::make_unique<TInputList>(this);
        dialog->SetListIndex(tag);
    }
    if (dialog->exec() == QDialog::Accepted) {
        // The modified list numbers become one bit each: lists 2 and 5 give 36.
        unsigned bits = 0;
        for (const int number : dialog->GetModifiedLists())
            bits |= 1u << number;
        RefillInputLists(bits);
    }
    // The dialog is destroyed before focus moves to that list's combo.
    dialog.reset();
    if (QComboBox *combo = inputListCombo(tag))
        combo->setFocus();
}

void TMeiboView::bbtnDicSchClick(int tag)
{
    CommitComposition(this);
    // However the search ends, the card is free again afterwards.
    Busy = true;
    const auto clearBusy = qScopeGuard([this] { Busy = false; });
    QLineEdit *fields[] = {ui.edtTel1, ui.edtTel2, ui.edtTel3, ui.edtPos, ui.edtTdfkn};
    // The guard is already in place, so an out-of-range tag still clears Busy.
    if (tag < 0 || tag > 4)
        return;
    QLineEdit *field = fields[tag];
    // The address search joins edtTdfkn and both address lines; the caret then goes to edtTdfkn.
    const QString text = tag == 4 ? ui.edtTdfkn->text() + ui.edtAdrs1->text() + ui.edtAdrs2->text() : field->text();
    DicSearch(tag, text, true, true);
    CaretAtEnd(field);
}

void TMeiboView::DicSearch(int fieldKind, const QString &text, bool useRegistry, bool useExchange)
{
    // Fields 0 to 2 are the phone numbers and search with kind 0, field 3 (edtPos) with 1, and
    // field 4 with 2.
    const int searchKind = fieldKind <= 2 ? 0 : fieldKind == 3 ? 1 : 2;
    const TDicSearchOutcome outcome = RunCardDicSearch(this, searchKind, text, useRegistry, useExchange);
    // An undecided search changes nothing.
    if (!outcome.Decided)
        return;
    if (outcome.SearchMode == dsmRegistry) {
        // Like a choice in the same-number box: the customer shown is replaced without asking.
        InquiryMeibo(outcome.SelectedRecNo);
        return;
    }
    // Other modes merge the result into the current input and write the fields back.
    TMeiboInput input = ReadInput();
    MergeDicResult(input, fieldKind, outcome.SearchMode, outcome.Result);
    setDicFields(input);
}

void TMeiboView::setDicFields(const TMeiboInput &f)
{
    // Only changed texts are put back, so untouched edits keep their caret and input state.
    const auto put = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    put(ui.edtTel1, f.Tel1);
    put(ui.edtTel2, f.Tel2);
    put(ui.edtTel3, f.Tel3);
    put(ui.edtPos, f.Pos);
    put(ui.edtTdfkn, f.Tdfkn);
    put(ui.edtAdrs1, f.Adrs1);
    put(ui.edtAdrs2, f.Adrs2);
    // The JisCode label, the coordinates and the cbxCustomer index are set whether or not they
    // changed.
    ui.lblJisCode->setText(f.JisCode);
    Latitude = f.Latitude;
    Longitude = f.Longitude;
    ui.cbxCustomer->setCurrentIndex(f.Customer);
    put(ui.edtCorpKanji, f.CorpKanji);
    put(ui.edtCorpKana, f.CorpKana);
    put(ui.nmedtNameKanji, f.NameKanji);
    put(ui.nmedtNameKana, f.NameKana);
}

void TMeiboView::nmedtNameConvertNeed(TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &reading)
{
    HourglassCursor hourglass;
    const int tag = edit->property("tag").toInt();
    // Relinking happens only when the popup is to be shown and is not already visible, and only
    // for tags 1 to 12.
    if (show && !(TntNameDic && TntNameDic->isVisible()) && tag >= 1 && tag <= 12) {
        // The customer's and the family members' name pairs: a given name links the name edit to
        // its reading edit again; a surname asked for from the reading edit links them only while
        // that reading edit is still empty.
        const int member = (tag - 1) / 2;
        TTntNMDEdit *kanji = member == 0 ? ui.nmedtNameKanji : ui.nmedtFamilyKanji[member];
        TTntNMDEdit *kana = member == 0 ? ui.nmedtNameKana : ui.nmedtFamilyKana[member];
        if (kind == nkFirst)
            kanji->SetAssociate(kana);
        else if (edit == kana)
            kanji->SetAssociate(TrimText(kana->text()).isEmpty() ? kana : nullptr);
    }
    // NameDicConvertNeed is called for every tag, after any relinking above.
    NameDicConvertNeed(this, edit, tag, kind, show, reading);
}

void TMeiboView::nmedtNameConvertKeyDown(quint32 key, bool &result)
{
    NameDicConvertKeyDown(key, result);
}

void TMeiboView::WMNameDicSelected()
{
    NameDicSelect([this](int tag) { return nameEditOfTag(tag); });
}

// Maps a tag to its name edit: 1 and 2 are the customer's name and reading edits, and 3 to 12 are
// the family pairs, with odd tags for the name, so tag 8 is member 3's reading. Tags 13 to 15 are
// the three staff edits found by object name, and any other tag gives null.
TTntNMDEdit *TMeiboView::nameEditOfTag(int tag) const
{
    if (tag == 1)
        return ui.nmedtNameKanji;
    if (tag == 2)
        return ui.nmedtNameKana;
    if (tag >= 3 && tag <= 12)
        return tag % 2 == 1 ? ui.nmedtFamilyKanji[(tag - 1) / 2] : ui.nmedtFamilyKana[(tag - 1) / 2];
    static const char *const staff[] = {"nmedtManager", "nmedtRsvPIC", "nmedtSvcPIC"};
    if (tag >= 13 && tag <= 15)
        return findChild<TTntNMDEdit *>(QString::fromLatin1(staff[tag - 13]));
    return nullptr;
}
