// The sender editor's records: creation, showing, change tracking, saving, moving, new, delete,
// choosing and closing.
#include "designers/dialogs/SenderFrm.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/records/DayNumbers.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/model/SenderTable.h"
#include "dictionary/Dlhyp.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"
#include "registry/HistoryCombo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <span>

namespace {

// The section of the settings file that holds Left and Top; FormClose also writes the Default key
// of Sender.ini under it.
const QString Section = QStringLiteral("SENDER");
// The largest int, used as the default for a missing Left or Top key. PositionScale leaves it
// unscaled, so FormCreate can still recognise it.
constexpr int MissingPosition = 2147483647;

// The stored position in 96-dpi units; the value for a missing key stays as it is.
int PositionScale(int value, bool toScreen)
{
    return value == MissingPosition ? value : ScaleDpi(value, toScreen);
}

template <class Run>
void OverPositionKeys(QPoint &position, Run run)
{
    // The keys point at these local copies; run loads or saves through them, and the values are
    // then written back into position.
    int left = position.x();
    int top = position.y();
    const IniKey keys[] = {{Section, QStringLiteral("Left"), &left, MissingPosition, IniDpi},
                           {Section, QStringLiteral("Top"), &top, MissingPosition, IniDpi}};
    run(std::span<const IniKey>(keys));
    position = {left, top};
}

void SetComboText(QComboBox *combo, const QString &text)
{
    // For a text that is not an entry, index -1 clears the selection and the text is put into the
    // edit, so a stored value missing from the list still shows.
    const int entry = combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(entry);
    if (entry < 0)
        combo->setEditText(text);
}

} // namespace

TSenderForm::TSenderForm(QWidget *owner) : QDialog(owner)
{
    form.setupUi(this);
    DialogConventions::install(this);
    wireChanges();
    wireTools();
    wireEnterRoutes();
    ObjectDialogParts::HelpKey(this, &HelpContext);
    // MoveTo ignores an index out of range, so Prior at index 0, which asks for -1, does nothing.
    connect(form.sbtnFirst, &QToolButton::clicked, this, Guarded([this] { MoveTo(0); }));
    connect(form.sbtnPrior, &QToolButton::clicked, this, Guarded([this] { MoveTo(CurrentIndex - 1); }));
    connect(form.sbtnNext, &QToolButton::clicked, this, Guarded([this] { MoveTo(CurrentIndex + 1); }));
    connect(form.sbtnLast, &QToolButton::clicked, this, Guarded([this] { MoveTo(int(RecNoList.size()) - 1); }));
    connect(form.bbtnNew, &QPushButton::clicked, this, Guarded(this, &TSenderForm::bbtnNewClick));
    connect(form.bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TSenderForm::bbtnDeleteClick));
    connect(form.btnSelect, &QPushButton::clicked, this, Guarded(this, &TSenderForm::btnSelectClick));
    // close() leads through closeEvent and reject to done(), where the close query can still keep
    // the form open.
    connect(form.btnClose, &QPushButton::clicked, this, &QDialog::close);
    // The title edit is watched for losing the focus, and the buttons for the release of a click
    // spent on a taken-title message.
    form.edTitle->installEventFilter(this);
    for (QPushButton *button : {form.bbtnNew, form.bbtnDelete, form.btnSelect, form.btnClose})
        button->installEventFilter(this);
    // If FormCreate returns early or throws, created stays false and exec() shows nothing.
    RunGuarded([this] { FormCreate(); });
}

TSenderForm::~TSenderForm()
{
    form.edName->OnConvertNeed = nullptr;
    form.edName->OnConvertKeyDown = nullptr;
}

void TSenderForm::FormCreate()
{
    QPoint stored;
    OverPositionKeys(
        stored, [](std::span<const IniKey> keys) { LoadIniKeys(IniFile(SettingsFileName()), keys, PositionScale); });
    // If either key is missing, the form is centred on the primary screen's available area, or on
    // an empty rect when there is no primary screen.
    if (stored.x() == MissingPosition || stored.y() == MissingPosition) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        move(CenteredPosition(frameGeometry().size(), std::nullopt, screen ? screen->availableGeometry() : QRect()));
    } else {
        move(stored);
    }

    for (QComboBox *head : form.cbxHead) {
        head->addItems(ContactHeads());
        head->setCurrentIndex(0);
    }
    // The head combos were just filled while change tracking was already wired, and their edit
    // text changes set Modified; it is reset here.
    Modified = false;
    TitleChanged = false;
    Loading = false;

    RecNoList = ReadSenderRecNos(*DMQVDiner->SQLSender);
    if (RecNoList.isEmpty()) {
        // An empty table gets one record numbered 1, so the form always has a record to show. If
        // that fails, the form reports it and stays not created.
        if (!InsertSender(*DMQVDiner->SQLSender, 1, QStringLiteral("差出人1"))) {
            showMessage(QStringLiteral("差出人情報の作成に失敗しました  "), MB_OK | MB_ICONERROR);
            return;
        }
        RecNoList = {1};
    }
    // 0 means no sender has been chosen yet, so the first record takes its place.
    if (CurrentSenderRecNo == 0)
        CurrentSenderRecNo = RecNoList.constFirst();

    ShowCount();
    FillFromHistory(form.cbxDptmnt, DMQVDiner->HisDptmnt.get());
    FillFromHistory(form.cbxPost, DMQVDiner->HisPost.get());
    ShowPrintGlyphs();
    created = true;
}

int TSenderForm::exec()
{
    // Rejected without showing anything when FormCreate did not get to its end.
    return created ? QDialog::exec() : QDialog::Rejected;
}

void TSenderForm::SelectRecNo(qint32 RecNo)
{
    // indexOf gives -1 for a number not in the list; FormShow then falls back to
    // CurrentSenderRecNo.
    CurrentIndex = int(RecNoList.indexOf(RecNo));
}

qint32 TSenderForm::CurrentRecNo() const
{
    // The default argument yields 0 for index -1 or for an index past the end.
    return RecNoList.value(CurrentIndex, 0);
}

void TSenderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only; later shows keep the record and the edits as they are.
    if (!shownOnce) {
        shownOnce = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TSenderForm::FormShow()
{
    // Example: RecNoList {3,7,9} with CurrentSenderRecNo 7 gives index 1. If 7 is missing, indexOf
    // gives -1 and max turns it into 0.
    if (CurrentIndex == -1)
        CurrentIndex = std::max(0, int(RecNoList.indexOf(CurrentSenderRecNo)));
    ShowRecord();
    form.edCorp->end(false);
    form.edCorp->setFocus();
}

void TSenderForm::ShowCount()
{
    // Example: CurrentIndex 1 of three records shows "2 / 3"; with CurrentIndex still -1 it shows
    // "0 / 3".
    form.lblRecPos->setText(QStringLiteral("%1 / %2").arg(CurrentIndex + 1).arg(RecNoList.size()));
}

void TSenderForm::ShowRecord()
{
    // For an index out of range nothing changes, and Loading is not touched.
    if (CurrentIndex < 0 || CurrentIndex >= RecNoList.size())
        return;
    // Loading suspends change tracking while the controls are filled, so showing a record does not
    // mark it modified.
    Loading = true;
    std::optional<TSenderRow> row;
    try {
        row = ReadSenderRow(*DMQVDiner->SQLSender, RecNoList.at(CurrentIndex));
    } catch (...) {
        Loading = false;
        throw;
    }
    if (!row) {
        // The previous contents stay, and so does the suspended change tracking, until a record
        // is shown again.
        showMessage(QStringLiteral("該当するデータが見つかりませんでした  "), MB_OK | MB_ICONERROR);
        return;
    }
    form.edTitle->setText(row->Title);
    form.edCorp->setText(row->Corp);
    SetComboText(form.cbxDptmnt, row->Dptmnt);
    SetComboText(form.cbxPost, row->Post);
    form.edName->setText(DecodeWideNameText(row->Name));
    // Numbers are shown formatted; ShownRow reads them back in that form for SenderValuesToStore.
    form.edTel->setText(FormatTelNo(row->Tel));
    form.edFax->setText(FormatTelNo(row->Fax));
    form.edMobile->setText(FormatTelNo(row->Mobile));
    form.edPos->setText(ShownPostalCode(row->Pos));
    form.edTdfkn->setText(row->Tdfkn);
    form.edAdrs1->setText(row->Adrs1);
    form.edAdrs2->setText(row->Adrs2);

    // Read after formatting, so an addition that follows a phone shows the formatted number.
    const TSenderPhones phones{form.edTel->text(), form.edFax->text(), form.edMobile->text()};
    PrintedLines = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        QComboBox *head = form.cbxHead[i];
        // A head that is not among ContactHeads gets index -1, and setEditText then keeps its
        // stored text.
        head->setCurrentIndex(int(ContactHeads().indexOf(row->Head[i])));
        head->setEditText(row->Head[i]);
        form.edAddition[i]->setText(ShownContactValue(row->Head[i], row->Addition[i], phones));
        // At most two lines are printed: a third or fourth flagged line shows up.
        const bool printed = row->AdditionPrint[i] && PrintedLines < 2;
        form.sbtnAdditionPrint[i]->setChecked(printed);
        PrintedLines += printed ? 1 : 0;
    }
    ShowPrintGlyphs();

    ShowCount();
    const bool notFirst = CurrentIndex > 0;
    // With a single record both flags are false, so all four navigation buttons are disabled.
    const bool notLast = CurrentIndex < RecNoList.size() - 1;
    form.sbtnFirst->setEnabled(notFirst);
    form.sbtnPrior->setEnabled(notFirst);
    form.sbtnNext->setEnabled(notLast);
    form.sbtnLast->setEnabled(notLast);
    Loading = false;
}

void TSenderForm::wireChanges()
{
    // Each tracked edit calls EditChange, which sets Modified and, for the title edit only,
    // TitleChanged.
    const auto track = [this](QLineEdit *edit) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
    };
    for (QLineEdit *edit : {form.edTitle, form.edCorp, static_cast<QLineEdit *>(form.edName), form.edPos, form.edTdfkn,
                            form.edAdrs1, form.edAdrs2})
        track(edit);
    for (QComboBox *combo : {form.cbxDptmnt, form.cbxPost})
        track(combo->lineEdit());
    for (std::size_t i = 0; i < 4; ++i) {
        // Handlers take 1-based line numbers; i is the 0-based array index.
        const int line = int(i) + 1;
        track(form.cbxHead[i]->lineEdit());
        track(form.edAddition[i]);
        // activated fires only on a user's choice, not on setCurrentIndex, so ShowRecord filling
        // the heads does not reach cbxHeadSelect.
        connect(form.cbxHead[i], &QComboBox::activated, this, Guarded([this, line] { cbxHeadSelect(line); }));
        connect(form.sbtnAdditionPrint[i], &QToolButton::clicked, this,
                Guarded([this, line] { sbtnAdditionPrintClick(line); }));
    }
    // Phones are connected twice, in this order: EditChange marks the change first, then
    // PhoneChange copies the number into the additions that follow it.
    for (QLineEdit *phone : {form.edTel, form.edFax, form.edMobile}) {
        track(phone);
        connect(phone, &QLineEdit::textChanged, this, [this, phone] { PhoneChange(phone); });
    }
}

void TSenderForm::EditChange(const QLineEdit *edit)
{
    if (Loading)
        return;
    Modified = true;
    if (edit == form.edTitle)
        TitleChanged = true;
}

void TSenderForm::PhoneChange(const QLineEdit *phone)
{
    if (Loading)
        return;
    const TSenderPhones phones{form.edTel->text(), form.edFax->text(), form.edMobile->text()};
    // followed points into this local phones object, and FollowedPhone is given the same object,
    // so comparing addresses tells which phone a head follows. Example: when the fax changes, each
    // addition whose head follows the fax gets the new fax text.
    const QString *followed = phone == form.edTel ? &phones.Tel : phone == form.edFax ? &phones.Fax : &phones.Mobile;
    for (std::size_t i = 0; i < 4; ++i)
        if (FollowedPhone(form.cbxHead[i]->currentText(), phones) == followed)
            form.edAddition[i]->setText(*followed);
}

void TSenderForm::cbxHeadSelect(int line)
{
    if (Loading)
        return;
    Modified = true;
    const auto i = std::size_t(line - 1);
    const TSenderPhones phones{form.edTel->text(), form.edFax->text(), form.edMobile->text()};
    const QString value = ChosenHeadValue(form.cbxHead[i]->currentText(), form.edAddition[i]->text(), phones);
    // The text is set only when it differs, so an unchanged value causes no extra change signal.
    if (value != form.edAddition[i]->text())
        form.edAddition[i]->setText(value);
}

void TSenderForm::sbtnAdditionPrintClick(int line)
{
    const auto pressed = std::size_t(line - 1);
    // The button has already toggled by the time clicked arrives, so unchecked means one printed
    // line fewer.
    if (!form.sbtnAdditionPrint[pressed]->isChecked()) {
        --PrintedLines;
    } else if (PrintedLines >= 2) {
        for (std::size_t i = 4; i-- > 0;)
            if (i != pressed && form.sbtnAdditionPrint[i]->isChecked()) {
                form.sbtnAdditionPrint[i]->setChecked(false);
                break;
            }
    } else {
        ++PrintedLines;
    }
    ShowPrintGlyphs();
    // A click during loading changes the count and glyphs but does not mark the record modified.
    if (!Loading)
        Modified = true;
}

void TSenderForm::ShowPrintGlyphs()
{
    for (QToolButton *button : form.sbtnAdditionPrint)
        button->setIcon(QIcon(button->isChecked() ? QStringLiteral(":/glyphs/PRINTER.xpm")
                                                  : QStringLiteral(":/glyphs/NOPRINT.xpm")));
}

bool TSenderForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form.edTitle && event->type() == QEvent::FocusOut) {
        // Leaving for a message box or another window is not leaving the edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The push button that took the focus, if any, is remembered as the target of the
            // click.
            auto *pressed = qobject_cast<QPushButton *>(QApplication::focusWidget());
            bool refused = false;
            RunGuarded([&] { refused = edTitleExit(); });
            // The click that took the focus from a taken title is spent on the message.
            if (refused && reason == Qt::MouseFocusReason && pressed)
                swallowedClick = pressed;
        }
    } else if (watched == swallowedClick && event->type() == QEvent::MouseButtonRelease) {
        // Consuming the release keeps the button from ever emitting clicked; setDown(false) undoes
        // its pressed look.
        swallowedClick->setDown(false);
        swallowedClick = nullptr;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TSenderForm::edTitleExit()
{
    // A check runs only after the title was edited, never while another check's message is up, and
    // only while the form is visible.
    if (!TitleChanged || checkingTitle || !isVisible() || !TitleExists())
        return false;
    // Once the focus change that is under way has ended: the edit clears its selection when it
    // loses the focus.
    QMetaObject::invokeMethod(
        this, [this] { SelectTitle(); }, Qt::QueuedConnection);
    return true;
}

bool TSenderForm::TitleExists()
{
    // While the message box is up, a focus-out of the title does not start a second check; the
    // scope guard clears the flag even if the lookup throws.
    checkingTitle = true;
    const auto done = qScopeGuard([this] { checkingTitle = false; });
    const bool taken = SenderTitleTaken(*DMQVDiner->SQLSender, CurrentRecNo(), form.edTitle->text());
    if (taken)
        showMessage(QStringLiteral("同じ登録名が存在します  \r\n別の登録名を入力してください  "),
                    MB_OK | MB_ICONINFORMATION);
    // A free title clears TitleChanged, so it is not checked again until it is edited. A taken one
    // stays flagged and is checked again on the next exit, move or close.
    TitleChanged = taken;
    return taken;
}

void TSenderForm::SelectTitle()
{
    form.edTitle->selectAll();
    form.edTitle->setFocus();
}

TSenderRow TSenderForm::ShownRow() const
{
    TSenderRow row;
    row.Title = form.edTitle->text();
    row.Corp = form.edCorp->text();
    row.Dptmnt = form.cbxDptmnt->currentText();
    row.Post = form.cbxPost->currentText();
    row.Name = form.edName->text();
    row.Tel = form.edTel->text();
    row.Fax = form.edFax->text();
    row.Mobile = form.edMobile->text();
    row.Pos = form.edPos->text();
    row.Tdfkn = form.edTdfkn->text();
    row.Adrs1 = form.edAdrs1->text();
    row.Adrs2 = form.edAdrs2->text();
    for (std::size_t i = 0; i < 4; ++i) {
        row.Head[i] = form.cbxHead[i]->currentText();
        row.Addition[i] = form.edAddition[i]->text();
        row.AdditionPrint[i] = form.sbtnAdditionPrint[i]->isChecked();
    }
    return row;
}

TSenderForm::TSaveResult TSenderForm::SaveRecord()
{
    // A title that is empty after trimming is refused, and the caret is put at the end of the
    // title edit.
    if (TrimText(form.edTitle->text()).isEmpty()) {
        showMessage(QStringLiteral("登録名を入力してください  "), MB_OK | MB_ICONINFORMATION);
        form.edTitle->end(false);
        form.edTitle->setFocus();
        return TSaveResult::Refused;
    }
    // The converted values are both written and used for the input lists, so the lists hold what
    // was stored.
    const TSenderRow stored = SenderValuesToStore(ShownRow());
    // NoRow and Failed are reported and end the save before the input lists are touched.
    switch (UpdateSender(*DMQVDiner->SQLSender, CurrentRecNo(), stored)) {
    case TSenderWrite::Done:
        break;
    case TSenderWrite::NoRow:
        showMessage(QStringLiteral("該当するデータが見つかりませんでした  "), MB_OK | MB_ICONERROR);
        return TSaveResult::Failed;
    case TSenderWrite::Failed:
        showMessage(QStringLiteral("保存できませんでした  "), MB_OK | MB_ICONERROR);
        return TSaveResult::Failed;
    }
    RaiseInputEntry(DMQVDiner->HisDptmnt.get(), form.cbxDptmnt, stored.Dptmnt);
    RaiseInputEntry(DMQVDiner->HisPost.get(), form.cbxPost, stored.Post);
    return TSaveResult::Saved;
}

void TSenderForm::RaiseInputEntry(THistoryData *list, QComboBox *combo, const QString &text)
{
    if (text.isEmpty() || !list)
        return;
    // The combo's own text changes here must not mark the record modified. The scope guard
    // restores the earlier value, even when an exception is thrown.
    const bool wasLoading = Loading;
    Loading = true;
    const auto restore = qScopeGuard([&] { Loading = wasLoading; });
    // Removing the old entry before inserting at the front moves it without a duplicate. Example:
    // items A, B, C with text C become C, A, B.
    if (const int at = combo->findText(text, Qt::MatchExactly); at >= 0)
        combo->removeItem(at);
    combo->insertItem(0, text);
    combo->setCurrentIndex(0);
    if (const int at = list->IndexOf(text); at >= 0)
        list->Delete(at);
    // The entry is stamped with today's date as a day number.
    list->Insert(0, text, DateToDayNumber(QDate::currentDate()));
    if (!list->Save())
        showMessage(list->FileName() + QStringLiteral("\r\nの書き込みに失敗しました  "), MB_OK | MB_ICONERROR);
}

void TSenderForm::MoveTo(int index)
{
    if (index < 0 || index >= RecNoList.size())
        return;
    // Unsaved edits are saved before moving. A taken title, or a save that was refused or failed,
    // keeps the current record shown.
    if (Modified) {
        if (TitleChanged && TitleExists()) {
            SelectTitle();
            return;
        }
        if (SaveRecord() != TSaveResult::Saved)
            return;
    }
    CurrentIndex = index;
    ShowRecord();
}

void TSenderForm::bbtnNewClick()
{
    HourglassCursor hourglass;
    if (Modified && SaveRecord() != TSaveResult::Saved)
        return;
    // The new title is derived from the titles already in the table and the current record count.
    const QString title = NextSenderTitle(ReadSenderTitleList(*DMQVDiner->SQLSender), int(RecNoList.size()));
    // The list keeps the table's order, not the numbers': the new number lies above all of them.
    const qint32 recNo = RecNoList.isEmpty() ? 1 : *std::max_element(RecNoList.cbegin(), RecNoList.cend()) + 1;
    if (InsertSender(*DMQVDiner->SQLSender, recNo, title)) {
        RecNoList.append(recNo);
        CurrentIndex = int(RecNoList.size()) - 1;
    } else {
        showMessage(QStringLiteral("差出人情報の作成に失敗しました  "), MB_OK | MB_ICONERROR);
    }
    // These run even after a failed insert, so the current record is shown again.
    ShowCount();
    ShowRecord();
    form.edCorp->setFocus();
}

void TSenderForm::bbtnDeleteClick()
{
    const QString question = QStringLiteral("差出人'") + TrimText(form.edTitle->text()) +
                             QStringLiteral("'を削除します  \r\nよろしいですか？");
    if (showMessage(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    HourglassCursor hourglass;
    const qint32 recNo = CurrentRecNo();
    if (DeleteSender(*DMQVDiner->SQLSender, recNo)) {
        // The index keeps its position, clamped to the new last record. Example: {4,6,8} at index
        // 2, deleting 8, leaves {4,6} at index 1. Deleting the only record gives -1.
        RecNoList.removeAt(CurrentIndex);
        CurrentIndex = std::min(CurrentIndex, int(RecNoList.size()) - 1);
        // If the deleted record was the sender in use, the record shown in its place takes over.
        if (recNo == CurrentSenderRecNo && CurrentIndex >= 0)
            CurrentSenderRecNo = RecNoList.at(CurrentIndex);
    } else {
        showMessage(QStringLiteral("削除できませんでした  "), MB_OK | MB_ICONERROR);
    }
    // As in FormCreate, the table is never left without a record: a fresh record 1 becomes current
    // and in use.
    if (RecNoList.isEmpty()) {
        if (InsertSender(*DMQVDiner->SQLSender, 1, QStringLiteral("差出人1"))) {
            RecNoList = {1};
            CurrentIndex = 0;
            CurrentSenderRecNo = 1;
        } else {
            showMessage(QStringLiteral("差出人情報の作成に失敗しました  "), MB_OK | MB_ICONERROR);
        }
    }
    ShowCount();
    ShowRecord();
}

void TSenderForm::btnSelectClick()
{
    if (Modified && SaveRecord() != TSaveResult::Saved)
        return;
    // done() still runs the close query, so a failing title check can keep the form open.
    done(ResultChosen);
}

void TSenderForm::reject()
{
    done(ResultClosed);
}

void TSenderForm::closeEvent(QCloseEvent *event)
{
    // The event itself is always ignored; closing goes through reject and done() so the close
    // query can refuse it.
    event->ignore();
    if (isVisible())
        reject();
}

void TSenderForm::done(int result)
{
    // A check that cannot reach the database (reported) does not keep the form open.
    bool mayClose = true;
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose)
        return;
    // FormClose records the sender in use and the window position before the dialog ends.
    RunGuarded([this] { FormClose(); });
    QDialog::done(result);
}

bool TSenderForm::FormCloseQuery()
{
    if (!Modified)
        return true;
    if (TitleChanged && TitleExists()) {
        SelectTitle();
        return false;
    }
    // A failed update is reported and the form closes all the same: a broken database must not
    // keep the user in it.
    return SaveRecord() != TSaveResult::Refused;
}

void TSenderForm::FormClose()
{
    // With no record shown, CurrentRecNo is 0 and the earlier sender in use is kept.
    if (CurrentRecNo() != 0)
        CurrentSenderRecNo = CurrentRecNo();
    // The position goes through PositionScale, so it is stored in 96-dpi units.
    QPoint position = pos();
    OverPositionKeys(position, [](std::span<const IniKey> keys) {
        IniFile settings(SettingsFileName());
        SaveIniKeys(settings, keys, PositionScale);
    });
    IniFile sender(DataPath + QStringLiteral("Sender.ini"));
    // The sender in use is kept in Sender.ini in the data folder, apart from the position in the
    // settings file.
    sender.WriteInteger(Section, QStringLiteral("Default"), CurrentSenderRecNo);
}

int TSenderForm::showMessage(const QString &text, unsigned flags)
{
    // Every message of the form is centred on it, with the product title as caption.
    return MessageBoxPos(this, text, ProductTitle(), flags, MBP_CENTER_OWNER);
}
