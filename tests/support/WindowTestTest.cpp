// The window-test base: controls found and clicked by name, modal dialogs answered, waits, and the
// data module on its own database.
#include "support/WindowTest.h"

#include "common/app/Folders.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>

namespace {

// A small window: a name edit, a save button that asks and records, a disabled button, an action
// and a button that opens a modal dialog.
class SampleWindow : public QWidget
{
public:
    SampleWindow()
    {
        setObjectName(QStringLiteral("SampleWindow"));
        auto *layout = new QVBoxLayout(this);
        edtName = add<QLineEdit>(layout, QStringLiteral("edtName"));
        add<QPushButton>(layout, QStringLiteral("btnSave"), [this] {
            if (ShowMessageBox({QStringLiteral("t"), QStringLiteral("保存しますか？"), MB_YESNO}) == IDYES)
                saved = edtName->text();
        });
        add<QPushButton>(layout, QStringLiteral("btnLocked"), [] {})->setEnabled(false);
        add<QPushButton>(layout, QStringLiteral("btnDialog"), [this] {
            QDialog dialog(this);
            auto *edit = new QLineEdit(&dialog);
            edit->setObjectName(QStringLiteral("edtInDialog"));
            dialogResult = dialog.exec();
            dialogText = edit->text();
        });
        actExport = new QAction(this);
        actExport->setObjectName(QStringLiteral("actExport"));
        connect(actExport, &QAction::triggered, this, [this] {
            FileDialogRequest request;
            request.kind = FileDialogKind::Save;
            exported = ShowFileDialog(request).fileName;
        });
    }

    template <class T>
    T *add(QVBoxLayout *layout, const QString &name, std::function<void()> onClick = {})
    {
        auto *widget = new T(this);
        widget->setObjectName(name);
        layout->addWidget(widget);
        if constexpr (std::is_base_of_v<QPushButton, T>)
            connect(widget, &QPushButton::clicked, this, [onClick] { onClick(); });
        return widget;
    }

    QLineEdit *edtName;
    QAction *actExport;
    QString saved;
    QString exported;
    int dialogResult = -1;
    QString dialogText;
};

class WithoutDatabase : public WindowTest
{
protected:
    WithoutDatabase() { withDatabase = false; }
};

TEST_F(WithoutDatabase, FindsAndClicksControlsByNameWithBoxesAnswered)
{
    SampleWindow window;
    window.show();
    find<QLineEdit>(QStringLiteral("edtName"))->setText(QStringLiteral("山田"));
    boxes.answer(IDNO);
    click(QStringLiteral("btnSave"));
    EXPECT_TRUE(window.saved.isEmpty());
    click(QStringLiteral("btnSave"), &window); // no answer left: the default button, Yes
    EXPECT_EQ(window.saved, QStringLiteral("山田"));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("保存しますか？"));

    files.choose(folders.dataFolder() + QStringLiteral("list.txt"));
    click(QStringLiteral("actExport"));
    EXPECT_EQ(window.exported, QFileInfo(folders.dataFolder() + QStringLiteral("list.txt")).absoluteFilePath());
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(dm, nullptr);
}

TEST_F(WithoutDatabase, MissingDisabledOrHiddenControlsFailTheTest)
{
    SampleWindow window;
    window.show();
    EXPECT_NONFATAL_FAILURE(find<QLineEdit>(QStringLiteral("edtNoSuch")), "no object named edtNoSuch");
    EXPECT_NONFATAL_FAILURE(find<QPushButton>(QStringLiteral("edtName")), "no object named edtName");
    EXPECT_NONFATAL_FAILURE(click(QStringLiteral("btnLocked")), "btnLocked is disabled");
    window.findChild<QPushButton *>(QStringLiteral("btnSave"))->hide();
    EXPECT_NONFATAL_FAILURE(click(QStringLiteral("btnSave")), "btnSave is hidden");
    EXPECT_NONFATAL_FAILURE(click(QStringLiteral("edtName")), "edtName is neither a button nor an action");

    SampleWindow second;
    EXPECT_NONFATAL_FAILURE(find<QLineEdit>(QStringLiteral("edtName")), "more than one object named edtName");
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtName"), &second), second.edtName);
}

TEST_F(WithoutDatabase, ModalDialogsAreDrivenWhileTheyRun)
{
    SampleWindow window;
    window.show();
    WhenModalShows([this](QWidget *dialog) {
        find<QLineEdit>(QStringLiteral("edtInDialog"), dialog)->setText(QStringLiteral("入力"));
        static_cast<QDialog *>(dialog)->accept();
    });
    click(QStringLiteral("btnDialog"));
    EXPECT_EQ(window.dialogResult, QDialog::Accepted);
    EXPECT_EQ(window.dialogText, QStringLiteral("入力"));
}

TEST_F(WithoutDatabase, WaitsEndAsSoonAsTheConditionHolds)
{
    int value = 0;
    QTimer::singleShot(0, [&] { value = 1; });
    QTimer::singleShot(1, [&] { value = 2; });
    TRY_EXPECT_EQ(value, 2);
    TRY_EXPECT_TRUE(value > 1);
    EXPECT_FALSE(WaitUntil([] { return false; }, 20));
}

class WithDatabase : public WindowTest
{};

TEST_F(WithDatabase, TheDataModuleIsOpenOnTheTestsOwnDatabase)
{
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(DMQVDiner, dm.get());
    EXPECT_TRUE(dm->Database->connected());
    EXPECT_TRUE(QFileInfo::exists(folders.dataFolder() + QStringLiteral("DB/QVDiner.fdb")));
    EXPECT_EQ(DBFolder, folders.dataFolder() + QStringLiteral("DB/"));
}

} // namespace
