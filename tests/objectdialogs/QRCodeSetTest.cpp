// The QR-code dialog: the sender list and the fill from a sender over rows the tests insert, "更新"
// through the content the object composes, kind and carrier, the prefixes at the caret, the window
// size kept in the settings file, and OK and Cancel.
#include "objectdialogs/QRCodeSet.h"
#include "tests/objectdialogs/TypeIntoUpDown.h"

#include "common/app/CustomColors.h"
#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/FbTransaction.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/QRControl.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/WindowTest.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>

#include <array>
#include <memory>
#include <optional>

namespace {

// One Sender row as the tests insert it. heads[i] and additions[i] fill HeadN and AdditionN for N
// = i + 1, so each heading is paired with the value in the same slot.
struct SenderRow
{
    qint32 recNo;
    QString title, corp, name, tel;
    std::array<QString, 4> heads, additions;
};

// The content the object last handed to the QR-code control.
QString Content()
{
    // The control holds code page 932 bytes, which are converted back here. A character with no
    // form in that code page therefore comes back changed; the "山田ß" name later reads as "山田?".
    return Cp932::ToUnicode(SharedQRControl()->Content());
}

// Fixture using the database. The Sender rows are written through dm's work statement, and the
// window size is written to the settings file.
class QRCodeSettingDialogTest : public WindowTest
{
protected:
    // Binds every column by name and commits in a transaction of its own, so a dialog opened
    // afterwards reads the row.
    void insert(const SenderRow &row)
    {
        FbTransaction transaction(*dm->Database);
        FbStatement &q = *dm->SQLWork;
        q.setSql(QStringLiteral("INSERT INTO Sender (RecNo, Title, Corp, Name, Tel, Head1, Head2, Head3, Head4, "
                                "Addition1, Addition2, Addition3, Addition4) VALUES (:RecNo, :Title, :Corp, :Name, "
                                ":Tel, :Head1, :Head2, :Head3, :Head4, :Addition1, :Addition2, :Addition3, "
                                ":Addition4)"));
        q.param(QStringLiteral("RecNo")).setInteger(row.recNo);
        q.param(QStringLiteral("Title")).setString(row.title);
        q.param(QStringLiteral("Corp")).setString(row.corp);
        q.param(QStringLiteral("Name")).setString(row.name);
        q.param(QStringLiteral("Tel")).setString(row.tel);
        for (int i = 0; i < 4; ++i) {
            q.param(QStringLiteral("Head%1").arg(i + 1)).setString(row.heads[std::size_t(i)]);
            q.param(QStringLiteral("Addition%1").arg(i + 1)).setString(row.additions[std::size_t(i)]);
        }
        q.execute();
        transaction.commit();
    }

    // Deletes by RecNo in its own committed transaction. It is used to make a sender disappear
    // after the dialog has already listed it.
    void removeSender(qint32 recNo)
    {
        FbTransaction transaction(*dm->Database);
        dm->SQLWork->setSql(QStringLiteral("DELETE FROM Sender WHERE RecNo = :RecNo"));
        dm->SQLWork->param(QStringLiteral("RecNo")).setInteger(recNo);
        dm->SQLWork->execute();
        transaction.commit();
    }

    // Setup receives the designer's object. The tests check that this object never changes, even
    // after "更新", so the dialog's edits land only in its PreviewObject.
    std::unique_ptr<TQRCodeSettingDialog> Open(const TQRCodeRect &qr)
    {
        auto dialog = std::make_unique<TQRCodeSettingDialog>(nullptr);
        dialog->Setup(qr);
        dialog->show();
        EXPECT_TRUE(WaitUntil([&] { return dialog->isVisible(); }));
        return dialog;
    }

    // A default object with only its design rectangle set.
    std::unique_ptr<TQRCodeSettingDialog> Open()
    {
        TQRCodeRect qr;
        qr.SetDesignRect({50, 60, 50, 60});
        return Open(qr);
    }

    // Only the keys that are given are written under DESIGN, so a case can leave out QRWidth or
    // QRHeight on its own.
    static void WriteSize(std::optional<int> width, std::optional<int> height)
    {
        IniFile ini(SettingsFileName());
        if (width)
            ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("QRWidth"), *width);
        if (height)
            ini.WriteInteger(QStringLiteral("DESIGN"), QStringLiteral("QRHeight"), *height);
    }

    // Returns -1 when the key is missing, so an unwritten size never matches an expected one.
    static int StoredSize(const char *key)
    {
        return IniFile(SettingsFileName()).ReadInteger(QStringLiteral("DESIGN"), QString::fromLatin1(key), -1);
    }
};

TEST_F(QRCodeSettingDialogTest, FillFromASenderTakesNameNumbersAndAddresses)
{
    // Three senders. The first has a company and a telephone number. The second has neither, and
    // its name is wide-name encoded with a character outside the basic plane. The third is deleted
    // after the list has been filled.
    const SenderRow rows[] = {
        {1,
         QStringLiteral("本店"),
         QStringLiteral("山田商店"),
         QStringLiteral("山田太郎"),
         QStringLiteral("0312345678"),
         {QStringLiteral("携帯"), QStringLiteral("E-Mail"), QStringLiteral("携帯"), QStringLiteral("E-Mail")},
         {QStringLiteral("090-1111-2222"), QStringLiteral("a@example.jp"), QStringLiteral("080-3333-4444"),
          QStringLiteral("b@example.jp")}},
        {2,
         QStringLiteral("自宅"),
         QString(),
         EncodeWideNameText(QStringLiteral("𠮷田花子")),
         QString(),
         {QStringLiteral("FAX"), QStringLiteral("携帯"), QStringLiteral("携帯"), QStringLiteral("e-mail")},
         {QStringLiteral("0311110000"), QStringLiteral("090 5555 6666"), QStringLiteral("(070)7777-8888"),
          QStringLiteral("c@example.jp")}},
        {3, QStringLiteral("支店"), QStringLiteral("消える店"), QString(), QStringLiteral("0450000000"), {}, {}},
    };
    for (const SenderRow &row : rows)
        insert(row);
    auto dialog = Open();
    const auto &ui = dialog->ui();
    // Each row becomes one entry showing its Title, and the first entry starts selected with the
    // fill button enabled.
    ASSERT_EQ(ui.cmbSender->count(), 3);
    EXPECT_EQ(ui.cmbSender->itemText(1), QStringLiteral("自宅"));
    EXPECT_EQ(ui.cmbSender->currentIndex(), 0);
    EXPECT_TRUE(ui.btnGetSender->isEnabled());
    // The phone book kind is chosen so that the fill writes into the name, number and address
    // edits.
    ui.rbPhoneBook->click();
    // Sender 3 keeps its entry in the list although its row is now gone.
    removeSender(3);

    struct Case
    {
        qint32 recNo;
        std::array<QString, 6> edits; // name, kana, TEL 1 and 2, E-Mail 1 and 2
    };
    const std::array<QString, 6> before = {QStringLiteral("前の名前"), QStringLiteral("マエ"),
                                           QStringLiteral("0000"),     QStringLiteral("1111"),
                                           QStringLiteral("p@x.jp"),   QStringLiteral("q@x.jp")};
    const Case cases[] = {
        // The company as name, the telephone number first, then mobile 1; mobile 2 has no place.
        {1,
         {QStringLiteral("山田商店"), QString(), QStringLiteral("0312345678"), QStringLiteral("09011112222"),
          QStringLiteral("a@example.jp"), QStringLiteral("b@example.jp")}},
        // No company: the decoded name; no telephone: both mobiles, digits only; "携帯" and "E-Mail"
        // found whatever their case; a line under another heading is not taken.
        {2,
         {QStringLiteral("𠮷田花子"), QString(), QStringLiteral("09055556666"), QStringLiteral("07077778888"),
          QStringLiteral("c@example.jp"), QString()}},
        // Gone since the list was filled: nothing changes.
        {3, before},
    };
    // The same order as Case::edits and as before.
    QLineEdit *edits[] = {ui.nmedtName, ui.edtKana, ui.edtTel1, ui.edtTel2, ui.edtMail1, ui.edtMail2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recNo);
        // Every case starts from the same non-empty texts. An edit the fill leaves alone shows its
        // old text, and one it clears shows empty; the kana is cleared in cases 1 and 2.
        for (std::size_t i = 0; i < 6; ++i)
            edits[i]->setText(before[i]);
        // The entry is found by the RecNo kept in its item data, not by its position.
        ui.cmbSender->setCurrentIndex(ui.cmbSender->findData(c.recNo));
        click(QStringLiteral("btnGetSender"));
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(edits[i]->text(), c.edits[i]) << edits[i]->objectName().toStdString();
    }
    // No message box appears, not even for sender 3, whose row had vanished.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(QRCodeSettingDialogTest, AnEmptySenderTableOffersNoneAndNoFill)
{
    auto dialog = Open();
    const auto &ui = dialog->ui();
    ASSERT_EQ(ui.cmbSender->count(), 1);
    EXPECT_EQ(ui.cmbSender->currentText(), QStringLiteral("なし"));
    EXPECT_EQ(ui.cmbSender->currentData().toInt(), -1);
    EXPECT_FALSE(ui.btnGetSender->isEnabled());
}

TEST_F(QRCodeSettingDialogTest, UpdateTakesWhatTheEditsHold)
{
    // kind and carrier are pointers to members of the Ui struct, so each case clicks its own
    // buttons on the freshly opened dialog.
    struct Case
    {
        const char *name;
        QRadioButton *TQRCodeSettingDialogUi::*kind;
        QRadioButton *TQRCodeSettingDialogUi::*carrier;
        std::array<QString, 4> edits; // TEL 1 and 2, E-Mail 1 and 2
        std::array<QString, 4> held;  // Tel[0], Tel[1], Mail[0], Mail[1] afterwards
        QString content;
    };
    const QString crlf = QStringLiteral("\r\n");
    // As a worked case, the first entry has only TEL 2, "090-1234-5678". It is reduced to digits
    // and moved into Tel[0], leaving Tel[1] empty. With the other carrier, the content becomes
    // CRLF-ended MEMORY lines instead of one MECARD line.
    const Case cases[] = {
        {"second number alone moves to the first place",
         &TQRCodeSettingDialogUi::rbPhoneBook,
         &TQRCodeSettingDialogUi::rbDocomo,
         {QString(), QStringLiteral("090-1234-5678"), QString(), QString()},
         {QStringLiteral("09012345678"), QString(), QString(), QString()},
         QStringLiteral("MECARD:N:山田?;SOUND:ﾔﾏﾀﾞ;TEL:09012345678;NOTE:常連;;")},
        {"emptied edits leave nothing behind",
         &TQRCodeSettingDialogUi::rbPhoneBook,
         &TQRCodeSettingDialogUi::rbSoftBank,
         {QString(), QString(), QString(), QString()},
         {QString(), QString(), QString(), QString()},
         QStringLiteral("MEMORY:常連") + crlf + QStringLiteral("NAME1:山田?") + crlf + QStringLiteral("NAME2:ﾔﾏﾀﾞ") +
             crlf},
        {"second address alone moves to the first place",
         &TQRCodeSettingDialogUi::rbPhoneBook,
         &TQRCodeSettingDialogUi::rbSoftBank,
         {QStringLiteral("03-1111-2222"), QStringLiteral("080-3333-4444"), QString(), QStringLiteral("b@x.jp")},
         {QStringLiteral("0311112222"), QStringLiteral("08033334444"), QStringLiteral("b@x.jp"), QString()},
         QStringLiteral("MEMORY:常連") + crlf + QStringLiteral("NAME1:山田?") + crlf + QStringLiteral("NAME2:ﾔﾏﾀﾞ") +
             crlf + QStringLiteral("TEL1:0311112222") + crlf + QStringLiteral("TEL2:08033334444") + crlf +
             QStringLiteral("MAIL1:b@x.jp") + crlf},
        {"mail",
         &TQRCodeSettingDialogUi::rbMail,
         &TQRCodeSettingDialogUi::rbDocomo,
         {},
         {QStringLiteral("0399998888"), QStringLiteral("09077776666"), QStringLiteral("old1@x.jp"),
          QStringLiteral("old2@x.jp")},
         QStringLiteral("MATMSG:TO:shop@x.jp;SUB:ご予約;BODY:2名") + crlf + QStringLiteral("19時;;")},
        {"text",
         &TQRCodeSettingDialogUi::rbText,
         &TQRCodeSettingDialogUi::rbSoftBank,
         {},
         {QStringLiteral("0399998888"), QStringLiteral("09077776666"), QStringLiteral("old1@x.jp"),
          QStringLiteral("old2@x.jp")},
         QStringLiteral("一行目") + crlf + QStringLiteral("二行目")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The object holds numbers and addresses the edits are then changed from.
        TQRCodeRect designer;
        designer.SetContentKind(qkMeCard);
        designer.SetTel(0, QStringLiteral("0399998888"));
        designer.SetTel(1, QStringLiteral("09077776666"));
        designer.SetMail(0, QStringLiteral("old1@x.jp"));
        designer.SetMail(1, QStringLiteral("old2@x.jp"));
        auto dialog = Open(designer);
        const auto &ui = dialog->ui();
        (ui.*c.kind)->click();
        (ui.*c.carrier)->click();
        ui.nmedtName->setText(QStringLiteral("山田ß")); // ß has no form in code page 932
        ui.edtKana->setText(QStringLiteral("ﾔﾏﾀﾞ"));
        ui.edtMemo->setText(QStringLiteral("常連"));
        // Only phone book cases type into the four edits. Mail and text cases expect held to equal
        // the numbers and addresses the object was loaded with.
        if (c.kind == &TQRCodeSettingDialogUi::rbPhoneBook) {
            QLineEdit *edits[] = {ui.edtTel1, ui.edtTel2, ui.edtMail1, ui.edtMail2};
            for (std::size_t i = 0; i < 4; ++i)
                edits[i]->setText(c.edits[i]);
        }
        ui.edtMailTo->setText(QStringLiteral("shop@x.jp"));
        ui.edtSubject->setText(QStringLiteral("ご予約"));
        // The body's "\n" comes out as CRLF in the MATMSG content, as do the line breaks of the
        // text memo.
        ui.memBody->setPlainText(QStringLiteral("2名\n19時"));
        ui.memText->setPlainText(QStringLiteral("一行目\n二行目"));
        click(QStringLiteral("btnUpdate"));

        const TQRCodeRect &qr = dialog->PreviewObject();
        const std::array<QString, 4> held = {qr.GetTel(0), qr.GetTel(1), qr.GetMail(0), qr.GetMail(1)};
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(Content(), c.content);
        // The numbers and addresses the object was opened with are checked again after "更新".
        EXPECT_EQ(designer.GetTel(0), QStringLiteral("0399998888")) << "the designer's object is not touched";
    }
}

TEST_F(QRCodeSettingDialogTest, KindButtonsAndCarriersFollowTheContentKind)
{
    struct Case
    {
        quint8 kind;
        const char *button, *carrier, *page;
    };
    // qkMeCard and qkMemory share the phone book button and page and differ only by carrier.
    // qkMatMsg and qkMailTo do the same on the mail page.
    const Case cases[] = {
        {qkText, "rbText", "rbDocomo", "tsText"},
        {qkMeCard, "rbPhoneBook", "rbDocomo", "tsPhoneBook"},
        {qkMemory, "rbPhoneBook", "rbSoftBank", "tsPhoneBook"},
        {qkMatMsg, "rbMail", "rbDocomo", "tsMail"},
        {qkMailTo, "rbMail", "rbSoftBank", "tsMail"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        TQRCodeRect designer;
        designer.SetContentKind(c.kind);
        designer.SetText(QStringLiteral("x"));
        auto dialog = Open(designer);
        const auto &ui = dialog->ui();
        EXPECT_TRUE(find<QRadioButton>(QString::fromLatin1(c.button))->isChecked());
        // The focus starts there, so Space cannot switch to another kind by surprise.
        EXPECT_TRUE(WaitUntil([&] { return find<QRadioButton>(QString::fromLatin1(c.button))->hasFocus(); }));
        EXPECT_TRUE(find<QRadioButton>(QString::fromLatin1(c.carrier))->isChecked());
        EXPECT_EQ(ui.pgcContent->currentWidget()->objectName(), QString::fromLatin1(c.page));
        // Only the text kind disables both carrier buttons and the note label.
        const bool text = c.kind == qkText;
        EXPECT_EQ(ui.rbDocomo->isEnabled(), !text);
        EXPECT_EQ(ui.rbSoftBank->isEnabled(), !text);
        EXPECT_EQ(ui.lblAuNote->isEnabled(), !text);
        // "更新" gives the kind back from the buttons.
        click(QStringLiteral("btnUpdate"));
        // Since the kind read back equals the kind loaded, the kind button and the carrier
        // together recover all five kinds.
        EXPECT_EQ(dialog->PreviewObject().ContentKind, c.kind);
    }

    // Clicking a kind button switches the page and the carriers' enabled state at once, without
    // "更新".
    auto dialog = Open();
    const auto &ui = dialog->ui();
    ui.rbMail->click();
    EXPECT_EQ(ui.pgcContent->currentWidget(), ui.tsMail);
    EXPECT_TRUE(ui.rbSoftBank->isEnabled());
    ui.rbText->click();
    EXPECT_EQ(ui.pgcContent->currentWidget(), ui.tsText);
    EXPECT_FALSE(ui.rbDocomo->isEnabled());
    EXPECT_FALSE(ui.lblAuNote->isEnabled());
}

TEST_F(QRCodeSettingDialogTest, PrefixesGoInAtTheCaret)
{
    struct Case
    {
        const char *button;
        int caret, anchor;
        QString text;
        int caretAfter;
    };
    const Case cases[] = {
        {"btnAddTel", 2, 2, QStringLiteral("山田TEL:様"), 6},
        {"btnAddHttp", 0, 0, QStringLiteral("http://山田様"), 7},
        {"btnAddTel", 3, 3, QStringLiteral("山田様TEL:"), 7},
        // With a selection the prefix goes before it and the selection stays.
        {"btnAddHttp", 1, 3, QStringLiteral("山http://田様"), 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        auto dialog = Open();
        QPlainTextEdit *memo = dialog->ui().memText;
        memo->setPlainText(QStringLiteral("山田様"));
        QTextCursor cursor = memo->textCursor();
        // Setting the anchor first and then moving with KeepAnchor selects the range between them.
        // Equal positions leave a bare caret.
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.caret, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(memo->toPlainText(), c.text);
        EXPECT_EQ(memo->textCursor().position(), c.caretAfter);
        EXPECT_FALSE(memo->textCursor().hasSelection());
    }
}

TEST_F(QRCodeSettingDialogTest, TheSizeComesFromTheSettingsFileAndIsWrittenBack)
{
    // The size used whenever the stored size is rejected.
    const QSize designed = TQRCodeSettingDialogUi::DesignedSize;
    struct Case
    {
        std::optional<int> width, height;
        QSize opened;
    };
    // 400 x 500 opens at 580 x 500 because the width is raised to the minimum 580. 700 x 300
    // raises only the height, to 460. A missing key, or a width of 32767, gives the designed size.
    const Case cases[] = {
        {400, 500, {580, 500}},        {700, 300, {700, 460}},        {700, 520, {700, 520}},
        {400, std::nullopt, designed}, {std::nullopt, 520, designed}, {32767, 520, designed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width.value_or(-1) << " x " << c.height.value_or(-1));
        QFile::remove(SettingsFileName());
        WriteSize(c.width, c.height);
        auto dialog = std::make_unique<TQRCodeSettingDialog>(nullptr);
        // Stored values are unscaled, and ScaleDpi turns them into the pixel size the constructor
        // applies.
        EXPECT_EQ(dialog->size(), QSize(ScaleDpi(c.opened.width()), ScaleDpi(c.opened.height())));
        // Destroying the dialog writes the opened size back, so a rejected or raised size is
        // replaced by the one actually used.
        dialog.reset();
        EXPECT_EQ(StoredSize("QRWidth"), c.opened.width());
        EXPECT_EQ(StoredSize("QRHeight"), c.opened.height());
    }

    auto dialog = Open();
    EXPECT_EQ(dialog->minimumSize(), QSize(ScaleDpi(580), ScaleDpi(460)));
    dialog->resize(ScaleDpi(800), ScaleDpi(600));
    ASSERT_TRUE(WaitUntil([&] { return dialog->size() == QSize(ScaleDpi(800), ScaleDpi(600)); }));
    // Cancel still stores the size. A window resized to ScaleDpi(800) x ScaleDpi(600) is stored as
    // 800 x 600, in unscaled units.
    click(QStringLiteral("btnCancel"));
    dialog.reset();
    EXPECT_EQ(StoredSize("QRWidth"), 800);
    EXPECT_EQ(StoredSize("QRHeight"), 600);
}

TEST_F(QRCodeSettingDialogTest, OkRefreshesBeforeClosingAndCancelLeavesTheDesignersObject)
{
    TQRCodeRect designer;
    designer.SetDesignRect({50, 60, 50, 60});
    designer.SetText(QStringLiteral("元"));
    designer.SetCellSize(2);
    auto dialog = Open(designer);
    const auto &ui = dialog->ui();
    EXPECT_EQ(ui.udSize->value(), 2);
    // The edit's leave rule turns a typed 7 into 5, which is then the cell size that OK stores.
    Type(ui.udSize, QStringLiteral("7"), ui.btnColor);
    EXPECT_EQ(ui.udSize->edit()->text(), QStringLiteral("5"));
    ui.memText->setPlainText(QStringLiteral("新しい文章"));
    // OK moves the edits into the preview object before the dialog closes, so no separate "更新" is
    // needed for Text and CellSize to change.
    click(QStringLiteral("btnOK"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->PreviewObject().Text, QStringLiteral("新しい文章"));
    EXPECT_EQ(dialog->PreviewObject().CellSize, 5);

    // A second dialog opened on the same object: even after "更新", Cancel leaves the designer's
    // text, cell size and design rectangle unchanged.
    dialog = Open(designer);
    dialog->ui().memText->setPlainText(QStringLiteral("捨てる"));
    click(QStringLiteral("btnUpdate"));
    click(QStringLiteral("btnCancel"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(designer.Text, QStringLiteral("元"));
    EXPECT_EQ(designer.CellSize, 2);
    EXPECT_EQ(designer.GetDesignRect().Left, 50);
}

TEST_F(QRCodeSettingDialogTest, EnterInTheSizeEditMovesToOk)
{
    auto dialog = Open();
    const auto &ui = dialog->ui();
    ui.udSize->edit()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return ui.udSize->edit()->hasFocus(); }));
    // Return in the size edit moves the focus to OK instead of accepting, so the dialog stays
    // open.
    QTest::keyClick(ui.udSize->edit(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return ui.btnOK->hasFocus(); }));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(QRCodeSettingDialogTest, ThePreviewIsCentredWhileItFitsAndStartsAtTheCornerOtherwise)
{
    TQRCodeRect designer;
    designer.SetText(QStringLiteral("QR"));
    designer.SetCellSize(1);
    auto dialog = Open(designer);
    const auto &ui = dialog->ui();
    // With cell size 1 and short text the symbol fits. It is shown at its design rectangle's size,
    // centred in the viewport to within one pixel.
    const QRect symbol = ui.pbPreview->geometry();
    const DesignRectangle design = dialog->PreviewObject().GetDesignRect();
    EXPECT_EQ(symbol.size(), QSize(design.width(), design.height()));
    const QRect view = ui.sbPreview->viewport()->rect();
    EXPECT_LE(std::abs(symbol.center().x() - view.center().x()), 1);
    EXPECT_LE(std::abs(symbol.center().y() - view.center().y()), 1);

    // 600 characters at cell size 5 make the symbol wider than the viewport, so it starts at the
    // scroll area's origin instead of being centred.
    ui.memText->setPlainText(QString(600, QLatin1Char('A')));
    Type(ui.udSize, QStringLiteral("5"), ui.btnColor);
    click(QStringLiteral("btnUpdate"));
    ASSERT_GT(ui.pbPreview->width(), view.width());
    EXPECT_EQ(ui.pbPreview->pos(), QPoint(0, 0));
}

TEST_F(QRCodeSettingDialogTest, TheColourButtonSharesTheCustomColoursAndOnlyOkSetsTheColour)
{
    TQRCodeRect designer;
    designer.SetText(QStringLiteral("QR"));
    designer.SetForeColor(0x000080); // dark red
    auto dialog = Open(designer);
    const auto &ui = dialog->ui();
    // Slot 2 is set to white in memory first. Reading black inside the dialog shows that the
    // button loaded the slots before opening it.
    QColorDialog::setCustomColor(2, Qt::white);
    QColor started, slot2;
    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        started = colours->currentColor();
        slot2 = QColorDialog::customColor(2);
        colours->setCurrentColor(Qt::green);
        colours->reject();
    });
    click(QStringLiteral("btnColor"));
    EXPECT_EQ(started, QColor(0x80, 0, 0));
    EXPECT_EQ(slot2, QColor(Qt::black)) << "the slots come from the (missing) file";
    // Cancel leaves the colour panel at the object's colour, but the custom colours file is still
    // written.
    EXPECT_TRUE(QFile::exists(CustomColorsFileName())) << "written after Cancel too";
    EXPECT_EQ(ui.pnlColor->Color(), QColor(0x80, 0, 0));

    WhenModalShows([&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 255));
        colours->accept();
    });
    click(QStringLiteral("btnColor"));
    // Accepting changes only the panel. The object's ForeColor changes at "更新", where blue is
    // stored as 0xFF0000, while the designer's object keeps 0x000080.
    EXPECT_EQ(ui.pnlColor->Color(), QColor(0, 0, 255));
    click(QStringLiteral("btnUpdate"));
    EXPECT_EQ(dialog->PreviewObject().ForeColor, 0xFF0000);
    EXPECT_EQ(designer.ForeColor, 0x000080);
}

} // namespace
