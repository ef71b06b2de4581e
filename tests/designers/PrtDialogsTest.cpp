// The start menu and the open and save dialogs, driven through their controls on a temporary data
// folder with the message-box responder.
#include "designers/dialogs/PrintDataList.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/dialogs/PrtOpen.h"
#include "designers/dialogs/PrtSave.h"

#include "common/app/Folders.h"
#include "common/controls/PaintPanel.h"
#include "drawing/model/ImgUtils.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A layout document as far as the dialogs read it: the inverted signature, the version and header,
// and a thumbnail of w × h (none for 0).
QByteArray LayoutBytes(int w = 0, int h = 0)
{
    // A 19-byte signature, each byte inverted with a bitwise not.
    QByteArray bytes("QVDiner Layout File");
    for (char &b : bytes)
        b = static_cast<char>(~b);
    // Four version bytes and a 28-byte zero header put the thumbnail length at offset 19 + 32 =
    // 51.
    bytes += QByteArray("\xF5\x01\x00\x00", 4) + QByteArray(28, '\0');
    QByteArray jpeg;
    if (w > 0) {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::darkCyan);
        jpeg = EncodeJpeg(image);
    }
    // The length is written in the machine's byte order, followed by the JPEG bytes and 108 zero
    // bytes.
    const qint32 length = static_cast<qint32>(jpeg.size());
    bytes += QByteArray(reinterpret_cast<const char *>(&length), 4) + jpeg + QByteArray(108, '\0');
    return bytes;
}

class PrintDataDialogs : public WindowTest
{
protected:
    // These dialogs are driven without a database.
    PrintDataDialogs() { withDatabase = false; }

    // Each title becomes a .gpl file with a 135 × 200 thumbnail in the layout folder, which is
    // created first if needed.
    void Layouts(const QStringList &titles)
    {
        ASSERT_TRUE(QDir().mkpath(LayoutFolder));
        for (const QString &title : titles)
            ASSERT_TRUE(WriteFileBytes(LayoutFolder + title + QStringLiteral(".gpl"), LayoutBytes(135, 200)));
    }
    // Top-level captions in list order.
    static QStringList Titles(const QTreeWidget *list)
    {
        QStringList titles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            titles << list->topLevelItem(i)->text(0);
        return titles;
    }
    // Makes the matching item both current and selected, so the dialogs see it through either.
    static void Select(QTreeWidget *list, const QString &title)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == title) {
                list->setCurrentItem(list->topLevelItem(i));
                list->topLevelItem(i)->setSelected(true);
            }
    }
    // Renames the selected item in place to text and ends the editing with Enter.
    void RenameTo(TPrintDataList *files, const QString &text)
    {
        files->pmiRenameClick();
        QLineEdit *editor = nullptr;
        // The in-place editor has to be looked up again once renaming starts, and the test waits
        // until it is visible before typing into it.
        ASSERT_TRUE(WaitUntil([&] {
            editor = files->lvFile->findChild<QLineEdit *>(QStringLiteral("edTitleInPlace"));
            return editor && editor->isVisible();
        }));
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the handling of Enter run before the caller checks the result.
        QApplication::processEvents();
    }
};

TEST_F(PrintDataDialogs, StartMenuChoices)
{
    TPrintMenuDialog menu(nullptr);
    menu.Setup(DesignerKind::Address);
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("宛名印刷　メニュー"));
    EXPECT_EQ(menu.rbNew->text(), QStringLiteral("新規に宛名面を作成する"));
    EXPECT_EQ(menu.HelpContext(), 120);
    menu.SetChoice(0);
    // Choice 0 disables the continue button and choice 2 enables it.
    EXPECT_FALSE(menu.rbContinue->isEnabled());
    menu.SetChoice(2);
    EXPECT_TRUE(menu.rbContinue->isEnabled());
    EXPECT_EQ(menu.GetChoice(), 2);
    menu.show();
    for (auto [button, choice] : {std::pair{menu.rbOpen, 1}, std::pair{menu.rbNew, 0}}) {
        button->click();
        EXPECT_EQ(menu.GetChoice(), choice);
        // A clicked choice turns its text blue.
        EXPECT_EQ(button->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    EXPECT_TRUE(menu.GetShowNextTime());
    menu.ckbShowMenu->click();
    EXPECT_FALSE(menu.GetShowNextTime());
    TPrintMenuDialog card(nullptr);
    card.Setup(DesignerKind::Card);
    EXPECT_EQ(card.windowTitle(), QStringLiteral("名刺印刷　メニュー"));
    // The card menu has its own title and help context, 220 against the address menu's 120.
    EXPECT_EQ(card.HelpContext(), 220);
}

TEST_F(PrintDataDialogs, OpenShowsTheThumbnailAndNeedsASelection)
{
    Layouts({QStringLiteral("年賀"), QStringLiteral("暑中見舞い")});
    TPrintDataOpenDialog dialog(nullptr);
    dialog.SetKind(DesignerKind::Address);
    EXPECT_EQ(dialog.HelpContext(), 130);
    dialog.show();
    // Showing the dialog selects the first listed title.
    ASSERT_EQ(dialog.GetTitle(), Titles(dialog.files->lvFile).first()); // the first is selected on showing
    EXPECT_EQ(dialog.PreviewImage().size(), QSize(135, 200));
    // The 200-pixel-high thumbnail is shown in a preview 175 pixels high.
    EXPECT_EQ(dialog.pbxPreview->height(), 175);
    dialog.files->lvFile->clearSelection();
    EXPECT_TRUE(dialog.PreviewImage().isNull());
    EXPECT_FALSE(dialog.files->sbtnDelete->isEnabled());
    dialog.btnOK->click();
    // OK with nothing selected keeps the dialog open.
    EXPECT_TRUE(dialog.isVisible());
    // A listed file that went meanwhile.
    ASSERT_TRUE(QFile::remove(LayoutFolder + QStringLiteral("年賀.gpl")));
    Select(dialog.files->lvFile, QStringLiteral("年賀"));
    // Selecting the vanished file shows a not-found box and drops its item from the list.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ファイルが見つかりません  "));
    EXPECT_EQ(Titles(dialog.files->lvFile), QStringList{QStringLiteral("暑中見舞い")});
}

TEST_F(PrintDataDialogs, BrokenThumbnailsGiveAnEmptyPreview)
{
    ASSERT_TRUE(QDir().mkpath(LayoutFolder));
    QByteArray tooLong = LayoutBytes(20, 20);
    // Byte 54 is the fourth byte of the length at offset 51; setting it makes the length run past
    // the end of the file.
    tooLong[19 + 32 + 3] = '\x7F'; // a length beyond the file
    QByteArray notJpeg = LayoutBytes(20, 20);
    // Offset 55 is the first thumbnail byte, so the data no longer starts as a JPEG.
    notJpeg[19 + 36] = 'X';
    ASSERT_TRUE(WriteFileBytes(LayoutFolder + QStringLiteral("a.gpl"), tooLong));
    ASSERT_TRUE(WriteFileBytes(LayoutFolder + QStringLiteral("b.gpl"), notJpeg));
    TPrintDataOpenDialog dialog(nullptr);
    dialog.SetKind(DesignerKind::Address);
    dialog.show();
    for (const QString &title : {QStringLiteral("a"), QStringLiteral("b")}) {
        Select(dialog.files->lvFile, title);
        EXPECT_TRUE(dialog.PreviewImage().isNull()) << title.toStdString();
        // An unreadable thumbnail also leaves the preview control with an empty size.
        EXPECT_TRUE(dialog.pbxPreview->size().isEmpty());
    }
}

TEST_F(PrintDataDialogs, DoubleClickOpens)
{
    Layouts({QStringLiteral("案内")});
    TPrintDataOpenDialog dialog(nullptr);
    dialog.SetKind(DesignerKind::Address);
    dialog.show();
    QTreeWidget *list = dialog.files->lvFile;
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    // The first click selects the row, and the double click on it then accepts the dialog.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("案内"));
}

TEST_F(PrintDataDialogs, SaveChecksTheTypedTitle)
{
    Layouts({QStringLiteral("Nenga")});
    struct Case
    {
        const char *typed;
        int answer; // to the question, when one comes
        const char *message;
        bool closes;
        const char *title;
    } cases[] = {
        {"  ", 0, nullptr, false, ""},
        {"a:b", 0, "ファイル名には次の文字は使えません\r\n   \\ / : ; * ? \" < > | ", false, ""},
        {"nENGA", IDNO, "同名のファイルが存在します．上書きしますか？  ", false, ""},
        {"nENGA", IDYES, "同名のファイルが存在します．上書きしますか？  ", true, "Nenga"},
        {" 寒中見舞い ", 0, nullptr, true, "寒中見舞い"},
    };
    for (const Case &c : cases) {
        TPrintDataSaveDialog dialog(nullptr);
        dialog.SetKind(DesignerKind::Address);
        dialog.show();
        const int before = boxes.count();
        if (c.answer)
            boxes.answer(c.answer);
        // Typed text is trimmed first. A title of only spaces keeps the dialog open and shows no
        // message.
        dialog.edTitle->setText(QString::fromUtf8(c.typed));
        dialog.btnOK->click();
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.typed;
        if (c.message) {
            ASSERT_EQ(boxes.count(), before + 1) << c.typed;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(boxes.count(), before) << c.typed;
        }
        if (c.closes) {
            // Overwriting takes the existing file's spelling "Nenga" rather than the typed
            // "nENGA", because the match ignores case.
            EXPECT_EQ(dialog.GetTitle(), QString::fromUtf8(c.title));
        }
    }
    // The first box was the forbidden-character message, so index 1 is the first overwrite
    // question.
    EXPECT_EQ(boxes.shown()[1].defaultButton, 1); // Yes
}

TEST_F(PrintDataDialogs, DeleteAsksAndKeepsTheOpenDocument)
{
    Layouts({QStringLiteral("開いている"), QStringLiteral("古い")});
    TPrintDataSaveDialog dialog(nullptr);
    dialog.SetKind(DesignerKind::Address);
    dialog.SetCurrentTitle(QStringLiteral("開いている"));
    EXPECT_EQ(dialog.edTitle->text(), QStringLiteral("開いている"));
    // The title fills the edit, with the cursor after its five characters.
    EXPECT_EQ(dialog.edTitle->cursorPosition(), 5);
    dialog.show();
    TPrintDataList *files = dialog.files;
    // The open document is preselected, and delete stays disabled for it.
    EXPECT_FALSE(files->sbtnDelete->isEnabled());
    files->pmiDeleteClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("現在開いているファイルは削除できません  "));
    Select(files->lvFile, QStringLiteral("古い"));
    boxes.answer(IDNO);
    files->sbtnDelete->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("選択中のファイルを削除します  \r\nよろしいですか？"));
    // The delete question defaults to No, and answering No leaves the file in place.
    EXPECT_EQ(boxes.last().defaultButton, 2); // No
    EXPECT_TRUE(QFile::exists(LayoutFolder + QStringLiteral("古い.gpl")));
    boxes.answer(IDYES);
    // The Delete key asks the same question; answering Yes removes the file and its item.
    QTest::keyClick(files->lvFile, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(LayoutFolder + QStringLiteral("古い.gpl")));
    EXPECT_EQ(Titles(files->lvFile), QStringList{QStringLiteral("開いている")});
    // FilesChanged reports that the dialog changed files on disk.
    EXPECT_TRUE(dialog.FilesChanged());
}

TEST_F(PrintDataDialogs, RenameInPlace)
{
    Layouts({QStringLiteral("Open"), QStringLiteral("a"), QStringLiteral("b")});
    TPrintDataOpenDialog dialog(nullptr);
    dialog.SetKind(DesignerKind::Address);
    // "open" selects nothing, yet renaming "Open" is refused as the open document, so that check
    // ignores case.
    dialog.SetCurrentTitle(QStringLiteral("open")); // no exact match: nothing selected
    dialog.show();
    // Makes the dialog active before the key presses that follow.
    QApplication::setActiveWindow(&dialog);
    TPrintDataList *files = dialog.files;
    struct Case
    {
        const char *item;
        QString typed;
        const char *message; // nullptr: none
        QString caption;     // afterwards
    } cases[] = {
        {"a", QStringLiteral("a"), nullptr, QStringLiteral("a")},
        {"a", QStringLiteral("  "), nullptr, QStringLiteral("a")},
        {"Open", QStringLiteral("x"), "現在開いているファイルの名前は変更できません  ", QStringLiteral("Open")},
        {"a", QStringLiteral("B"), "指定されたファイル名は既に存在します  ", QStringLiteral("a")},
        {"a", QStringLiteral("a?"), "ファイル名には次の文字は使えません\r\n   \\ / : ; * ? \" < > | ",
         QStringLiteral("a")},
        {"a", QString(70, QChar(0x3041)), nullptr, QString(50, QChar(0x3041))},
    };
    for (const Case &c : cases) {
        const int before = boxes.count();
        Select(files->lvFile, QString::fromUtf8(c.item));
        // Keeps the item so its caption can be checked after the rename.
        QTreeWidgetItem *item = files->lvFile->selectedItems().value(0);
        ASSERT_TRUE(item);
        // Typing the same title, or a blank one, leaves the caption unchanged and shows no box.
        // "B" clashes with "b" regardless of case. A 70-character title is cut to 50 without a
        // message.
        RenameTo(files, c.typed);
        // A refused title starts the editing again; Escape ends it without leaving the dialog.
        if (QLineEdit *editor = files->lvFile->findChild<QLineEdit *>(QStringLiteral("edTitleInPlace"));
            editor && editor->isVisible())
            QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(boxes.count(), before + (c.message ? 1 : 0)) << c.typed.toStdString();
        if (c.message) {
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(item->text(0), c.caption) << c.typed.toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    // Only the last case renamed a file on disk, to the 50-character title.
    EXPECT_TRUE(QFile::exists(LayoutFolder + QString(50, QChar(0x3041)) + QStringLiteral(".gpl")));
    EXPECT_TRUE(dialog.FilesChanged());
    // Once the renames are done, Escape on the dialog closes it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
