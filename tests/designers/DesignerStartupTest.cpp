// Creation, start-up, settings and the card mode of the designer windows.
#include "DesignerWindowFixture.h"

#include "common/app/Settings.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/ui/AppSub.h"
#include "designers/model/SenderTable.h"
#include "platform/IniFile.h"
#include "registry/MeiboLst.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>

#include <algorithm>

namespace {

// openNewPostcard answers the start menu with New and the new-paper dialog with OK. The menu
// opened on choice 0 with its continue button disabled, since no last document exists yet.
TEST_F(DesignerWindowTest, AFirstStartOffersNewAndMakesANewPostcard)
{
    TLayoutForm &form = openNewPostcard();
    EXPECT_TRUE(menuSeen.shown);
    EXPECT_EQ(menuSeen.choice, 0);
    EXPECT_FALSE(menuSeen.lastEnabled);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷 - 新規"));
    // A new document counts as modified and has no file path until it is saved.
    EXPECT_TRUE(form.Document.Modified);
    EXPECT_TRUE(form.Document.FilePath.isEmpty());
    EXPECT_EQ(form.Document.PaperIndex, 0);
    // A postcard with more than four frames prints the recipient and the sender.
    EXPECT_EQ(form.Document.PrintTarget, 0);
    EXPECT_TRUE(form.ui.actSender->isChecked());

    // No section yet: 690 × 680 centred in the work area, or 690 × 550 when that does not fit (the
    // caption's height is not known before the window is first shown).
    const QRect work = form.screen()->availableGeometry();
    // ScaleDpi converts 96-dpi units to the screen, so the check holds at any display scale.
    const QSize size(ScaleDpi(690),
                     ScaleDpi(ScaleDpi(680) < work.height() && ScaleDpi(690) < work.width() ? 680 : 550));
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(form.pos(),
              work.topLeft() + QPoint((work.width() - size.width()) / 2, (work.height() - size.height()) / 2));
}

TEST_F(DesignerWindowTest, StoredSettingsShapeTheWindow)
{
    // In the second case, 300 × 200 is raised to 529 × 500 and Ratio 9 and Grid 7 read as 0. In
    // the third, height 499 is raised to 500 and the negatives read as 0.
    struct Case
    {
        const char *keys; // the LAYOUT section's lines
        QSize size;       // 96-dpi units
        int ratio;
        int grid;
        bool toolBar;
    } cases[] = {
        {"Left=30\nTop=40\nWidth=700\nHeight=560\nRatio=3\nGrid=2\n", {700, 560}, 3, 2, true},
        {"Left=30\nTop=40\nWidth=300\nHeight=200\nRatio=9\nGrid=7\nToolBar=0\n", {529, 500}, 0, 0, false},
        {"Left=30\nTop=40\nWidth=600\nHeight=499\nRatio=-1\nGrid=-1\n", {600, 500}, 0, 0, true},
    };
    for (const Case &c : cases) {
        // Removing the file leaves only this case's keys, because the previous case's close wrote
        // its settings back.
        QFile::remove(SettingsFileName());
        IniFile ini(SettingsFileName());
        // Each line splits at its first '=' into key and value.
        for (const QString &line : QString::fromLatin1(c.keys).split(u'\n', Qt::SkipEmptyParts))
            ini.WriteString(QStringLiteral("LAYOUT"), line.section(u'=', 0, 0), line.section(u'=', 1));
        answerStartMenu(-1);
        TLayoutForm &form = showLayout();
        EXPECT_EQ(form.pos(), QPoint(30, 40)) << c.keys;
        // The width is raised to the kind's minimum, and to what the tool bars need.
        EXPECT_EQ(form.size(),
                  QSize(std::max(ScaleDpi(c.size.width()), form.minimumSizeHint().width()), ScaleDpi(c.size.height())))
            << c.keys;
        EXPECT_EQ(form.ui.cbxRatio->currentIndex(), c.ratio) << c.keys;
        // The menu's ratio items are indexed like the combo box, so both must show the stored
        // ratio.
        EXPECT_TRUE(form.ui.mmiRatioItems[size_t(c.ratio)]->isChecked()) << c.keys;
        // Grid levels 0 to 3 map to these four actions in order, and level 0 also leaves the grid
        // toggle unchecked.
        const QAction *grid[] = {form.ui.actGridNone, form.ui.actGridSmall, form.ui.actGridNomal, form.ui.actGridBig};
        EXPECT_TRUE(grid[c.grid]->isChecked()) << c.keys;
        EXPECT_EQ(form.GridLevel, c.grid) << c.keys;
        EXPECT_EQ(form.ui.actGrid->isChecked(), c.grid != 0) << c.keys;
        EXPECT_EQ(form.ui.pnlToolBar->isVisibleTo(&form), c.toolBar) << c.keys;
        EXPECT_EQ(form.ui.mmiToolBar->isChecked(), c.toolBar) << c.keys;
        closeDesigner();
    }
}

TEST_F(DesignerWindowTest, AMaximisedWindowKeepsItsNormalBoundsAndTheViewChoicesAreWrittenBack)
{
    // Max=1 opens the window maximised, yet the written Width and Height must stay at the stored
    // 700 × 560 rather than the maximised size.
    IniFile ini(SettingsFileName());
    for (const auto &[key, value] :
         {std::pair{"Left", "30"}, {"Top", "40"}, {"Width", "700"}, {"Height", "560"}, {"Max", "1"}, {"Menu", "1"}})
        ini.WriteString(QStringLiteral("LAYOUT"), QString::fromLatin1(key), QString::fromLatin1(value));
    answerStartMenu(-1);
    TLayoutForm &form = showLayout();
    EXPECT_TRUE(form.isMaximized());
    form.ui.mmiRatioItems[4]->trigger();
    EXPECT_EQ(form.ui.cbxRatio->currentIndex(), 4);
    form.ui.mmiToolBar->trigger();
    EXPECT_FALSE(form.ui.pnlToolBar->isVisibleTo(&form));
    // Toggles the start menu off, so Menu goes from 1 to 0.
    form.ui.mmiShowMenu->trigger();
    closeDesigner();

    // Read only after closeDesigner, because the designer writes its settings as it closes.
    const IniFile written(SettingsFileName());
    const QString s = QStringLiteral("LAYOUT");
    EXPECT_EQ(written.ReadInteger(s, QStringLiteral("Width"), 0), 700);
    EXPECT_EQ(written.ReadInteger(s, QStringLiteral("Height"), 0), 560);
    EXPECT_TRUE(written.ReadBool(s, QStringLiteral("Max"), false));
    EXPECT_EQ(written.ReadInteger(s, QStringLiteral("Ratio"), 0), 4);
    EXPECT_FALSE(written.ReadBool(s, QStringLiteral("ToolBar"), true));
    EXPECT_FALSE(written.ReadBool(s, QStringLiteral("Menu"), true));
    // PrintRange and Grid were never stored, so their written values are the defaults. Grid is
    // read with default 9 to tell a written 0 from a missing key.
    EXPECT_TRUE(written.ReadBool(s, QStringLiteral("PrintRange"), false));
    EXPECT_EQ(written.ReadInteger(s, QStringLiteral("Grid"), 9), 0);
}

TEST_F(DesignerWindowTest, WithoutTheStartMenuTheLastDocumentOpensOrANewOneIsMade)
{
    TLayoutForm &form = openNewPostcard();
    const QString path = DocumentPath(DesignerKind::Address, QStringLiteral("年賀"));
    ASSERT_TRUE(form.SaveLayoutFile(path));
    // Switches the start menu off, so the next designer skips it and goes by the last document.
    form.ui.mmiShowMenu->trigger();
    closeDesigner();

    // The last document is there: it opens at once.
    TLayoutForm &again = showLayout();
    // No start menu answer is queued; the wait is for the last document to finish opening.
    EXPECT_TRUE(WaitUntil([&] { return again.Document.DocumentOpen; }));
    EXPECT_EQ(again.Document.FilePath, path);
    EXPECT_EQ(again.windowTitle(), QStringLiteral("宛名印刷 - 年賀"));
    closeDesigner();

    // Gone: New runs at once.
    ASSERT_TRUE(QFile::remove(path));
    // Only the new-paper dialog needs an answer, since the start menu stays off from above.
    answerNewPaper(true);
    TLayoutForm &fresh = showLayout();
    EXPECT_TRUE(fresh.Document.DocumentOpen);
    EXPECT_TRUE(fresh.Document.FilePath.isEmpty());
}

TEST_F(DesignerWindowTest, TheStartMenuOffersTheLastDocumentWhileItExists)
{
    TLayoutForm &form = openNewPostcard();
    const QString path = DocumentPath(DesignerKind::Address, QStringLiteral("案内"));
    ASSERT_TRUE(form.SaveLayoutFile(path));
    closeDesigner();

    // Choice 2 is the continue button, which is enabled because the saved last document exists.
    // The reopened document is unmodified.
    answerStartMenu(2);
    TLayoutForm &again = showLayout();
    EXPECT_EQ(menuSeen.choice, 2);
    EXPECT_TRUE(menuSeen.lastEnabled);
    EXPECT_EQ(again.Document.FilePath, path);
    EXPECT_FALSE(again.Document.Modified);
}

TEST_F(DesignerWindowTest, ACancelledStartMenuLeavesNoDocumentAndNewStillWorks)
{
    answerStartMenu(-1);
    TLayoutForm &form = showLayout();
    // Cancelling leaves the window open with no document and a title without a document name.
    EXPECT_FALSE(form.Document.DocumentOpen);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("宛名印刷"));
    // idle runs UpdateActions, so the enabled states are checked after it has set them.
    idle();
    for (const QAction *action : {form.ui.actClose, form.ui.actSave, form.ui.actSaveAs})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(form.ui.actOpen->isEnabled());

    answerNewPaper(true);
    form.ui.actNew->trigger();
    EXPECT_TRUE(form.Document.DocumentOpen);
    idle();
    for (const QAction *action : {form.ui.actClose, form.ui.actSave, form.ui.actSaveAs})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // Actions whose handlers are not connected stay disabled.
    EXPECT_FALSE(form.ui.actUndo->isEnabled());
}

TEST_F(DesignerWindowTest, TheCardModeChangesTheWindowAndLabelModeStaysAsCreated)
{
    // Label and card mode share one form class. Card mode gives Mode 2, data source 2, the CARD
    // section and card hints, and neither mode writes the LAYOUT section.
    struct Case
    {
        bool card;
        const char *title;
        const char *section;
        const char *printerFile;
        quint8 dataSource;
        const char *newHint;
    } cases[] = {
        {false, "ラベル印刷", "LABEL", "Card.pi", 1, "新規作成|新しくラベルのレイアウトを作成します"},
        {true, "名刺印刷", "CARD", "Label.pi", 2, "新規作成|新しく名刺のレイアウトを作成します"},
    };
    for (const Case &c : cases) {
        answerStartMenu(-1);
        TLabelForm &form = showLabel(c.card);
        EXPECT_EQ(form.Mode(), c.card ? 2 : 1);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(form.HelpContext(), 210);
        EXPECT_EQ(form.Document.DataSource, c.dataSource);
        EXPECT_EQ(form.ui.actNew->toolTip() + u'|' + form.ui.actNew->statusTip(), QString::fromUtf8(c.newHint));
        closeDesigner();
        // Closing writes the mode's section of the settings file and a printer file.
        EXPECT_TRUE(IniFile(SettingsFileName()).SectionExists(QString::fromLatin1(c.section))) << c.section;
        EXPECT_TRUE(QFile::exists(folders.settingsFolder() + QString::fromLatin1(c.printerFile))) << c.printerFile;
    }
    EXPECT_FALSE(IniFile(SettingsFileName()).SectionExists(QStringLiteral("LAYOUT")));
}

TEST_F(DesignerWindowTest, TheCardModesHintsNameCards)
{
    answerStartMenu(-1);
    TLabelForm &form = showLabel(true);
    // Each pair is a tool tip and a status tip joined by '|'. For Close and Save As, both are the
    // same long text.
    const std::pair<QAction *, const char *> hints[] = {
        {form.ui.actNew, "新規作成|新しく名刺のレイアウトを作成します"},
        {form.ui.actOpen, "開く|保存された名刺レイアウトを開きます"},
        {form.ui.actClose, "現在開いている名刺レイアウトを閉じます|現在開いている名刺レイアウトを閉じます"},
        {form.ui.actSave, "上書き保存|編集中の名刺レイアウトを保存します"},
        {form.ui.actSaveAs,
         "編集中の名刺レイアウトに名前を付けて保存します|編集中の名刺レイアウトに名前を付けて保存します"},
        {form.ui.actPrint, "印刷|表示中の名刺レイアウトでお客様名簿データや差出人情報を印刷します"},
        {form.ui.actExit, "印刷の終了|名刺印刷を終了します"},
    };
    for (const auto &[action, hint] : hints)
        EXPECT_EQ(action->toolTip() + u'|' + action->statusTip(), QString::fromUtf8(hint));
}

TEST_F(DesignerWindowTest, TheDefaultSenderIsReadWhenADesignerOpens)
{
    // The Default key of Sender.ini's SENDER section replaces whatever CurrentSenderRecNo held
    // when a designer opens. With the file gone, the next designer sets it to 0.
    IniFile(DataPath + QStringLiteral("Sender.ini"))
        .WriteInteger(QStringLiteral("SENDER"), QStringLiteral("Default"), 7);
    CurrentSenderRecNo = 3;
    answerStartMenu(-1);
    showLabel(false);
    EXPECT_EQ(CurrentSenderRecNo, 7);
    closeDesigner();
    QFile::remove(DataPath + QStringLiteral("Sender.ini"));
    answerStartMenu(-1);
    showLayout();
    EXPECT_EQ(CurrentSenderRecNo, 0);
}

TEST_F(DesignerWindowTest, WithoutAPrinterNoPrinterChoiceIsKept)
{
    // An empty printer list leaves no printer choice, and closing then writes no Layout.pi.
    PrintSystem::UsePdfPrinters({});
    answerStartMenu(-1);
    TLayoutForm &form = showLayout();
    EXPECT_EQ(form.PrinterChoice, nullptr);
    closeDesigner();
    EXPECT_FALSE(QFile::exists(folders.settingsFolder() + QStringLiteral("Layout.pi")));
}

TEST_F(DesignerWindowTest, EscapeClosesTheDesignerAndItsListReturnsToItsOwnMode)
{
    answerStartMenu(-1);
    TLayoutForm &form = showLayout();
    // The open designer shows the customer list with its close button hidden.
    ASSERT_NE(MeiboList, nullptr);
    EXPECT_TRUE(MeiboList->isVisible());
    EXPECT_FALSE(MeiboList->ui.btnClose->isVisibleTo(MeiboList));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // This is waited for, and either outcome is accepted, because the list may be hidden or
    // destroyed after the designer closes.
    EXPECT_TRUE(WaitUntil([] { return MeiboList == nullptr || !MeiboList->isVisible(); }));
}

TEST_F(DesignerWindowTest, TheLongPartOfAHintShowsWhileTheDesignerIsActiveAndUnderTheCursor)
{
    answerStartMenu(-1);
    TLayoutForm &form = showLayout();
    // Panel 0 follows status tips only while the designer is active and the cursor is over it, so
    // both are set up first.
    ActivateLikeTheDesktop(form);
    QLabel *panel = form.ui.StatusBarPanels[0];
    QCursor::setPos(form.frameGeometry().center());
    form.ui.actOpen->showStatusText(&form);
    EXPECT_EQ(panel->text(), QStringLiteral("保存された宛名レイアウトを開きます"));
    // A tip of only spaces clears the panel rather than showing blanks.
    QStatusTipEvent blank(QStringLiteral("  "));
    QCoreApplication::sendEvent(&form, &blank);
    EXPECT_EQ(panel->text(), QString());

    // Outside the window, or with the designer inactive, the panel keeps what it shows.
    form.ui.actOpen->showStatusText(&form);
    QCursor::setPos(form.frameGeometry().bottomRight() + QPoint(50, 50));
    form.ui.actSave->showStatusText(&form);
    EXPECT_EQ(panel->text(), QStringLiteral("保存された宛名レイアウトを開きます"));
    QCursor::setPos(form.frameGeometry().center());
    // Deactivation is sent directly, so the window counts as inactive while the cursor stays over
    // it.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&form, &deactivate);
    form.ui.actSave->showStatusText(&form);
    EXPECT_EQ(panel->text(), QStringLiteral("保存された宛名レイアウトを開きます"));
}

} // namespace
