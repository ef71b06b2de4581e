/*
 * Edits a QR code through the form and a private TQRCodeRect, previewObject, which the preview
 * panel paints at its origin. Setup copies a code into previewObject and fills the controls from
 * it. btnUpdateClick writes the controls back, regenerates the code and resizes the preview; OK
 * runs the same update before accepting. The window size is read from the settings file in the
 * constructor and written back in the destructor. The sender combo is filled from the database so
 * that a sender's name, phone numbers and mail addresses can be copied into the phone-book fields.
 */
#include "objectdialogs/QRCodeSet.h"

#include "common/app/ColorRef.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/WindowSettings.h"
#include "dictionary/TntNMDic.h"
#include "drawing/model/DrawColor.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/QRSender.h"
#include "drawing/model/TextSeam.h"
#include "objectdialogs/ColorPick.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>

#include <algorithm>

namespace {

// The settings section that holds the window size keys.
const QString Design = QStringLiteral("DESIGN");
// The value a size key takes when it is absent. The stored size is used only when both keys are
// read.
constexpr int NotSet = 32767;
// The largest number of characters memBody may hold.
constexpr int BodyLength = 200;

// The window size keys, in 96-dpi units.
struct StoredSize
{
    int width = NotSet;
    int height = NotSet;
};

// Both loading and saving build the same key table over the fields of size, so they always use the
// same names and defaults.
template <class Run>
void OverSizeKeys(StoredSize &size, Run run)
{
    const IniKey keys[] = {{Design, QStringLiteral("QRWidth"), &size.width, NotSet},
                           {Design, QStringLiteral("QRHeight"), &size.height, NotSet}};
    run(std::span<const IniKey>(keys));
}

// Memo lines are kept with CR LF, as the object's texts have always held them.
QString MemoText(const QPlainTextEdit *memo)
{
    // For example, the editor's "a\nb" is returned as "a\r\nb".
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit *memo, QString text)
{
    // The reverse of MemoText: CR LF becomes a line feed before the text is shown.
    memo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString Digits(const QLineEdit *edit)
{
    return FilterChars(edit->text(), FILTER_DIGITS);
}

} // namespace

TQRCodeSettingDialog::TQRCodeSettingDialog(QWidget *owner)
    : QDialog(owner), previewObject(std::make_unique<TQRCodeRect>())
{
    form.setupUi(this);
    StoredSize stored;
    OverSizeKeys(stored, [](std::span<const IniKey> keys) { LoadIniKeys(IniFile(SettingsFileName()), keys); });
    const QSize smallest = TQRCodeSettingDialogUi::SmallestSize;
    setMinimumSize(ScaleDpi(smallest.width()), ScaleDpi(smallest.height()));
    QSize designed = TQRCodeSettingDialogUi::DesignedSize;
    if (stored.width != NotSet && stored.height != NotSet)
        designed = {std::max(stored.width, smallest.width()), std::max(stored.height, smallest.height())};
    resize(ScaleDpi(designed.width()), ScaleDpi(designed.height()));
    // Lays the controls out for the size just set; resizeEvent repeats this on each later resize.
    form.arrange(size());

    previewObject->WorkFolder = SettingsFolder;
    FillSenderList();

    // The panel is sized to the object's design rectangle, and the rectangle is kept at the
    // origin, so drawing at 0, 0 fills the panel.
    form.pbPreview->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &) {
        previewObject->Draw(painter, 0, 0);
    };
    for (QRadioButton *button : {form.rbText, form.rbPhoneBook, form.rbMail})
        connect(button, &QRadioButton::clicked, this, Guarded(this, &TQRCodeSettingDialog::rbKindClick));
    connect(form.btnAddTel, &QPushButton::clicked, this,
            Guarded([this] { btnAddPrefixClick(QStringLiteral("TEL:")); }));
    connect(form.btnAddHttp, &QPushButton::clicked, this,
            Guarded([this] { btnAddPrefixClick(QStringLiteral("http://")); }));
    connect(form.btnGetSender, &QPushButton::clicked, this, Guarded(this, &TQRCodeSettingDialog::btnGetSenderClick));
    connect(form.btnUpdate, &QPushButton::clicked, this, Guarded(this, &TQRCodeSettingDialog::btnUpdateClick));
    connect(form.btnColor, &QPushButton::clicked, this, Guarded(this, &TQRCodeSettingDialog::btnColorClick));
    connect(form.btnOK, &QPushButton::clicked, this, Guarded(this, &TQRCodeSettingDialog::btnOKClick));
    connect(form.btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cutting the text with setPlainText fires textChanged again, but that call sees at most 200
    // characters and returns. The caret is moved to the end because setPlainText resets it to the
    // start.
    connect(form.memBody, &QPlainTextEdit::textChanged, this, [this] {
        if (form.memBody->toPlainText().size() <= BodyLength)
            return;
        form.memBody->setPlainText(form.memBody->toPlainText().left(BodyLength));
        form.memBody->moveCursor(QTextCursor::End);
    });

    form.nmedtName->OnConvertNeed = [this](TTntNMDEdit *sender, TNameDicKind kind, bool show, const QString &reading) {
        RunGuarded([&] {
            HourglassCursor hourglass;
            NameDicConvertNeed(this, sender, 0, kind, show, reading);
        });
    };
    form.nmedtName->OnConvertKeyDown = [](TTntNMDEdit *, quint32 key, bool &result) {
        NameDicConvertKeyDown(key, result);
    };
    // The name-dictionary selection goes to nmedtName, whatever index is asked for.
    msgTarget.setHandler(WM_NAMEDICSELECT, [this](WindowMessage &) {
        RunGuarded([this] { NameDicSelect([this](int) { return form.nmedtName; }); });
    });

    DialogConventions::install(this);
    // Enter in the size edit moves the focus to OK rather than on to the next control.
    DialogConventions::setEnterRoute(form.udSize->edit(), [this] {
        form.btnOK->setFocus();
        return true;
    });
    ObjectDialogParts::HelpKey(this, &HelpContext);
    CenterForm(this, owner);
}

TQRCodeSettingDialog::~TQRCodeSettingDialog()
{
    // The handlers capture this, so they are cleared before the dialog's members go away.
    form.pbPreview->OnPaint = nullptr;
    form.nmedtName->OnConvertNeed = nullptr;
    form.nmedtName->OnConvertKeyDown = nullptr;

    const QRect bounds = NormalWindowBounds(this);
    // ScaleDpi with false turns the pixel size back into the 96-dpi units the keys hold, the
    // reverse of the scaling done on load.
    StoredSize stored{ScaleDpi(bounds.width(), false), ScaleDpi(bounds.height(), false)};
    OverSizeKeys(stored, [](std::span<const IniKey> keys) {
        // In deferred mode the keys are written to the file only by UpdateFile.
        IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
        SaveIniKeys(ini, keys);
        ini.UpdateFile();
    });
}

void TQRCodeSettingDialog::FillSenderList()
{
    QList<QRSenderTitle> senders;
    // A database error is shown; the dialog still opens, without senders to choose from.
    RunGuarded([&] { senders = ReadSenderTitles(*DMQVDiner->SQLSender); });
    for (const QRSenderTitle &sender : senders)
        form.cmbSender->addItem(sender.Title, sender.RecNo);
    if (senders.isEmpty()) {
        // With no senders, a "なし" item with -1 is shown and the copy button is disabled.
        // btnGetSenderClick also ignores -1.
        form.cmbSender->addItem(QStringLiteral("なし"), -1);
        form.btnGetSender->setEnabled(false);
    }
    form.cmbSender->setCurrentIndex(0);
}

void TQRCodeSettingDialog::Setup(const TQRCodeRect &QRCode)
{
    TQRCodeRect &qr = *previewObject;
    qr.Assign(QRCode);
    // At ratio 1 and moved to the origin, the preview shows the code at its design size from the
    // panel's top-left corner.
    qr.SetRatio(1.0);
    const DesignRectangle design = qr.GetDesignRect();
    qr.SetDesignRect(design.translated(-design.Left, -design.Top));

    ShowKind(qr.ContentKind);
    SetMemoText(form.memText, qr.Text);
    form.nmedtName->setText(qr.Name);
    form.edtKana->setText(qr.Kana);
    form.edtTel1->setText(qr.GetTel(0));
    form.edtTel2->setText(qr.GetTel(1));
    form.edtMail1->setText(qr.GetMail(0));
    form.edtMail2->setText(qr.GetMail(1));
    form.edtMemo->setText(qr.Memo);
    form.edtMailTo->setText(qr.MailTo);
    form.edtSubject->setText(qr.Subject);
    SetMemoText(form.memBody, qr.Body);
    // A cell size outside the up-down's range is shown at the nearer limit.
    form.udSize->setValue(std::clamp(qr.CellSize, form.udSize->low(), form.udSize->high()));
    form.pnlColor->SetColor(ColorFromTColor(qr.ForeColor));

    qr.Update(false);
    // The design rectangle is moved back to the origin after Update, as in btnUpdateClick, before
    // the panel is sized to it.
    qr.SetDesignRect(qr.GetDesignRect().translated(-qr.GetDesignRect().Left, -qr.GetDesignRect().Top));
    PlacePreview();
}

quint8 TQRCodeSettingDialog::ChosenKind() const
{
    // Text ignores the carrier buttons. Phone book gives qkMemory with SoftBank checked and
    // qkMeCard otherwise; mail gives qkMailTo or qkMatMsg in the same way.
    if (form.rbText->isChecked())
        return qkText;
    const bool softBank = form.rbSoftBank->isChecked();
    if (form.rbPhoneBook->isChecked())
        return softBank ? qkMemory : qkMeCard;
    return softBank ? qkMailTo : qkMatMsg;
}

void TQRCodeSettingDialog::ShowKind(quint8 Kind)
{
    QRadioButton *kind = form.rbText;
    // The reverse of ChosenKind. Any other kind shows the text button.
    if (Kind == qkMeCard || Kind == qkMemory)
        kind = form.rbPhoneBook;
    else if (Kind == qkMatMsg || Kind == qkMailTo)
        kind = form.rbMail;
    kind->setChecked(true);
    (Kind == qkMemory || Kind == qkMailTo ? form.rbSoftBank : form.rbDocomo)->setChecked(true);
    ShowPage();
}

void TQRCodeSettingDialog::ShowPage()
{
    const bool text = form.rbText->isChecked();
    form.pgcContent->setCurrentWidget(text                            ? form.tsText
                                      : form.rbPhoneBook->isChecked() ? form.tsPhoneBook
                                                                      : form.tsMail);
    // The carrier choice and its note mean nothing for text, so they are disabled while text is
    // chosen.
    form.pnlCarrier->setEnabled(!text);
    form.lblAuNote->setEnabled(!text);
}

void TQRCodeSettingDialog::rbKindClick()
{
    ShowPage();
}

void TQRCodeSettingDialog::btnAddPrefixClick(const QString &Prefix)
{
    QTextCursor caret = form.memText->textCursor();
    caret.setPosition(caret.selectionStart());
    caret.insertText(Prefix);
    form.memText->setTextCursor(caret);
    form.memText->setFocus();
}

void TQRCodeSettingDialog::btnGetSenderClick()
{
    const qint32 recNo = form.cmbSender->currentData().toInt();
    // -1 is the "なし" placeholder, which has no record to read.
    if (recNo == -1)
        return;
    const std::optional<QRSenderContact> sender = ReadSenderContact(*DMQVDiner->SQLSender, recNo);
    // When no contact is found for the record, the fields keep what they held.
    if (!sender)
        return;
    form.nmedtName->setText(sender->Name);
    // The kana edit is emptied rather than left holding the previous person's reading.
    form.edtKana->clear();
    form.edtTel1->setText(sender->Tel[0]);
    form.edtTel2->setText(sender->Tel[1]);
    form.edtMail1->setText(sender->Mail[0]);
    form.edtMail2->setText(sender->Mail[1]);
}

void TQRCodeSettingDialog::btnUpdateClick()
{
    HourglassCursor hourglass;
    TQRCodeRect &qr = *previewObject;
    qr.SetContentKind(ChosenKind());
    qr.SetCellSize(form.udSize->value());
    qr.SetForeColor(ColorRefFromColor(form.pnlColor->Color()));

    qr.SetText(AsShiftJis(MemoText(form.memText)));
    qr.SetName(AsShiftJis(form.nmedtName->text()));
    qr.SetKana(AsShiftJis(form.edtKana->text()));
    // What the edits show is what the code holds: an emptied edit leaves no number or address behind.
    const auto tel = FilledFirst(Digits(form.edtTel1), Digits(form.edtTel2));
    const auto mail = FilledFirst(AsShiftJis(form.edtMail1->text()), AsShiftJis(form.edtMail2->text()));
    for (int i = 0; i < 2; ++i) {
        qr.SetTel(i, tel[std::size_t(i)]);
        qr.SetMail(i, mail[std::size_t(i)]);
    }
    qr.SetMemo(AsShiftJis(form.edtMemo->text()));
    qr.SetMailTo(AsShiftJis(form.edtMailTo->text()));
    qr.SetSubject(AsShiftJis(form.edtSubject->text()));
    qr.SetBody(AsShiftJis(MemoText(form.memBody)));

    // The code is regenerated from the new contents, then moved back to the origin so the preview
    // draws it from the panel's corner.
    qr.Update(true);
    const DesignRectangle design = qr.GetDesignRect();
    qr.SetDesignRect(design.translated(-design.Left, -design.Top));
    PlacePreview();
}

void TQRCodeSettingDialog::btnColorClick()
{
    qint32 color = ColorRefFromColor(form.pnlColor->Color());
    if (!PickColor(this, color, CustomColorUse::Shared))
        return;
    form.pnlColor->SetColor(ColorFromTColor(color));
    // Only the colour changes here, so the preview is repainted without regenerating the code.
    previewObject->SetForeColor(color);
    form.pbPreview->update();
}

void TQRCodeSettingDialog::btnOKClick()
{
    // The controls are applied first, so the accepted object always holds what the controls show,
    // even if Update was never pressed.
    btnUpdateClick();
    accept();
}

void TQRCodeSettingDialog::PlacePreview()
{
    const DesignRectangle design = previewObject->GetDesignRect();
    // A panel of at least 1 × 1 is kept even when the design rectangle is empty.
    form.pbPreview->resize(std::max(design.width(), 1), std::max(design.height(), 1));
    form.pbPreview->update();
}

void TQRCodeSettingDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // After each resize the controls are laid out again for the new size.
    form.arrange(size());
}

// The focus starts on the chosen kind button, as it would when tabbing into a group of radio buttons.
void TQRCodeSettingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (QRadioButton *button : {form.rbText, form.rbPhoneBook, form.rbMail})
        if (button->isChecked())
            button->setFocus();
}
