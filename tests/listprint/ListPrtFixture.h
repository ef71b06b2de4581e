// The list-print dialog's test fixture: a settings and data folder of its own, the customer list as
// a fake picker, and the dialog opened on them.
#pragma once

#include "listprint/ListPrt.h"

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/Cp932.h"
#include "platform/PrintSystem.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/Waits.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace ListPrintTesting {

// Item texts from top to bottom; an empty row, such as the blank last row of the print order,
// shows as an empty string.
inline QStringList Rows(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Builds an ini section with the name converted to CP932 and the values appended as given. For
// example, Section("A", "1,2", "3,4") gives "[A]\r\nItemNo=1,2\r\nItemSize=3,4\r\n".
inline QByteArray Section(const QString &name, const char *itemNo, const char *itemSize)
{
    return Cp932::FromUnicode(QStringLiteral("[%1]\r\n").arg(name)) + "ItemNo=" + itemNo + "\r\nItemSize=" + itemSize +
           "\r\n";
}

// Stands for the preview: counts the redraws.
class RecordingPreview final : public IListPrintPreview
{
public:
    // Registers itself in the global ListPrintPreview, so the dialog's redraw calls land here
    // instead of in a real preview.
    RecordingPreview() { ListPrintPreview = this; }
    // Clears the global on destruction, so no pointer to the destroyed object remains after the
    // test.
    ~RecordingPreview() { ListPrintPreview = nullptr; }
    // Copying is deleted because a copy would also clear the global when destroyed.
    RecordingPreview(const RecordingPreview &) = delete;
    RecordingPreview &operator=(const RecordingPreview &) = delete;
    void RefreshPreview() override { ++refreshes; }
    // Closing only clears the global and keeps the count of redraws.
    void ClosePreview() override { ListPrintPreview = nullptr; }
    int refreshes = 0;
};

class ListPrintTest : public WindowTest
{
protected:
    // One PDF-file printer, so that the dialog finds a printer with papers.
    ListPrintTest()
    {
        // The default is no database; a derived fixture sets it to true in its own constructor
        // body, which runs after this one.
        withDatabase = false;
        // The printer list is in place before any dialog is constructed.
        PrintSystem::UsePdfPrinters({{QStringLiteral("Office"), folders.rootPath() + QStringLiteral("/Office.pdf")}});
    }
    ~ListPrintTest() override
    {
        // The dialog is destroyed while the PDF printer is still installed, and only then are the
        // system printers restored.
        dialog.reset();
        PrintSystem::UseSystemPrinters();
    }

    // An ASSERT failure inside a void helper returns from the helper only; the calling test goes
    // on unless it checks for failure itself.
    void settings(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(SettingsFileName(), bytes)); }
    void templates(const QString &file, const QByteArray &bytes)
    {
        ASSERT_TRUE(WriteFileBytes(DataPath + file, bytes));
    }

    // Shows the dialog, which reads the settings written before this call.
    TListPrint *open()
    {
        dialog = std::make_unique<TListPrint>();
        dialog->show();
        return dialog.get();
    }
    void reopen()
    {
        // The old dialog is destroyed before the new one is built, so the new one starts from what
        // the old one left on disk.
        dialog.reset();
        open();
    }

    TListPrintUi &ui() { return dialog->ui; }
    // The dialog made the active window, as a click on it would.
    void activate()
    {
        ActivateLikeTheDesktop(*dialog);
        // WaitUntil polls because activation arrives through the event loop.
        ASSERT_TRUE(WaitUntil([this] { return dialog->isActiveWindow(); }));
    }
    void focus(QWidget *control)
    {
        control->setFocus();
        ASSERT_TRUE(WaitUntil([control] { return control->hasFocus(); })) << control->objectName().toStdString();
    }

    QListWidget *src() { return dialog->ui.lbxSrc; }
    QListWidget *dest() { return dialog->ui.lbxDest; }
    QComboBox *combo() { return dialog->ui.cbxTemplateName; }
    QStringList templateNames()
    {
        QStringList names;
        for (int i = 0; i < combo()->count(); ++i)
            names << combo()->itemText(i);
        return names;
    }
    void chooseTemplate(int index)
    {
        combo()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the
        // signal is emitted by hand to run the dialog's handler.
        emit combo()->activated(index);
    }
    void chooseSource(int source)
    {
        dialog->ui.cbxSource->setCurrentIndex(source);
        emit dialog->ui.cbxSource->activated(source);
    }
    void saveAs(const QString &name)
    {
        // The name is typed into the editable combo and then saved as a template under it.
        combo()->setEditText(name);
        dialog->ui.bbtnSaveTemplate->click();
    }
    // The enabled state of 保存 (template), 削除, 全削除, 設定保存 and 印刷.
    QList<bool> layoutButtons()
    {
        return {dialog->ui.bbtnSaveTemplate->isEnabled(), dialog->ui.bbtnDelete->isEnabled(),
                dialog->ui.bbtnAllDelete->isEnabled(), dialog->ui.btnSave->isEnabled(),
                dialog->ui.btnPrint->isEnabled()};
    }
    void setItem(const QString &name)
    {
        // The name must match exactly one source item, or the helper fails and selects nothing.
        const auto found = src()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        src()->setCurrentItem(found.first());
        dialog->ui.bbtnSet->click();
    }

    FakeRecordList customers{RecordListKind::Customers};
    std::unique_ptr<TListPrint> dialog;
};

} // namespace ListPrintTesting
