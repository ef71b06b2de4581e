// The designer windows' tests: a designer on temporary data and settings folders, with our shipped
// Lyt.fmt and its backgrounds in the program folder, one PDF-file printer, the customer database and the start menu and
// new-paper dialog answered as the test queues them.
//
//   TEST_F(DesignerWindowTest, Something) {
//       TLayoutForm &form = openNewPostcard();   // start menu: New; new-paper dialog: OK
//       ...
//   }
#pragma once

#include "common/app/Folders.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "designers/model/PaperFiles.h"
#include "platform/PrintSystem.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/WindowTest.h"
#include "tools/shipped/ShippedBackgrounds.h"
#include "tools/shipped/ShippedPapers.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

class DesignerWindowTest : public WindowTest
{
protected:
    // What the start menu showed when it opened.
    struct StartMenuSeen
    {
        bool shown = false;
        int choice = -1;
        bool lastEnabled = false;
    };

    void SetUp() override
    {
        WindowTest::SetUp();
        ProgramFolder = folders.rootPath() + QStringLiteral("/program/");
        ASSERT_TRUE(QDir().mkpath(ProgramFolder + QStringLiteral("Common/Format")));
        ASSERT_TRUE(WriteFileBytes(StandardPaperPath(), ShippedStandardPapers().ToBytes()));
        // Drawn once for all tests.
        static const QList<QByteArray> bitmaps = [] {
            QList<QByteArray> files;
            for (const TShippedBackground &background : ShippedBackgrounds())
                files.append(BackgroundBitmapFile(background));
            return files;
        }();
        for (qsizetype i = 0; i < bitmaps.size(); ++i)
            ASSERT_TRUE(WriteFileBytes(PaperBackgroundPath(ShippedBackgrounds()[i].Name), bitmaps[i]));
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
    }

    void TearDown() override
    {
        closeDesigner();
        WindowTest::TearDown();
        PrintSystem::UseSystemPrinters();
    }

    // Answers the next start menu: choice 0 to 2 with OK, -1 Cancel; then runs next (the answer of
    // the dialog the choice opens).
    void answerStartMenu(int choice, std::function<void()> next = {})
    {
        answered = false;
        WhenModalShows([this, choice, next](QWidget *modal) {
            auto *menu = qobject_cast<TPrintMenuDialog *>(modal);
            ASSERT_NE(menu, nullptr);
            menuSeen = {true, menu->GetChoice(), menu->rbContinue->isEnabled()};
            if (next)
                next();
            else
                answered = true;
            if (choice < 0) {
                menu->btnCancel->click();
                return;
            }
            QRadioButton *buttons[] = {menu->rbNew, menu->rbOpen, menu->rbContinue};
            buttons[choice]->click();
            menu->btnOK->click();
        });
    }

    // Answers the next new-paper dialog: OK with what prepare chose (the paper it selected first
    // when none), or Cancel.
    void answerNewPaper(bool ok, std::function<void(QWidget *)> prepare = {})
    {
        answered = false;
        WhenModalShows([this, ok, prepare](QWidget *modal) {
            if (prepare)
                prepare(modal);
            answered = true;
            find<QPushButton>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"), modal)->click();
        });
    }

    // Shows the designer and waits until its start-up has run with the answers queued before.
    template <class Form>
    Form &show(std::unique_ptr<Form> form)
    {
        Form &shown = *form;
        designer = std::move(form);
        designer->show();
        waitForAnswers();
        return shown;
    }
    TLayoutForm &showLayout() { return show(std::make_unique<TLayoutForm>()); }
    TLabelForm &showLabel(bool card)
    {
        auto form = std::make_unique<TLabelForm>();
        form->SetCardMode(card);
        return show(std::move(form));
    }

    // The address designer with a new postcard (the start menu's New, the dialog's first paper).
    TLayoutForm &openNewPostcard()
    {
        answerStartMenu(0, [this] { answerNewPaper(true); });
        TLayoutForm &form = showLayout();
        EXPECT_TRUE(form.Document.DocumentOpen);
        return form;
    }

    // Until the last queued answer was given and its dialog has closed; also the start-up itself.
    void waitForAnswers()
    {
        // The designer itself counts as modal while it runs.
        EXPECT_TRUE(WaitUntil([this] { return answered && QApplication::activeModalWidget() == designer.get(); }));
        QCoreApplication::processEvents();
    }

    // Runs the enabling of an idle moment.
    void idle() { designer->UpdateActions(); }

    // Closes the designer without its prompt and releases it.
    void closeDesigner()
    {
        if (!designer)
            return;
        designer->Document.Modified = false;
        designer->close();
        designer.reset();
    }

    std::unique_ptr<TDesignerWindow> designer;
    StartMenuSeen menuSeen;
    bool answered = true;
};
