/*
 * Builds the frame that the backup and restore wizards share. The dialog has a fixed size and
 * holds a stacked widget with three untabbed pages: the second page checks sizes and folders, and
 * the third lists the results. A row of buttons sits below the pages. setupFrame fills the
 * TCopyWizardUi pointers, so it must run before a wizard uses any of them. The restore flag
 * changes the title and the confirm texts, adds a source panel that pushes the destination panel
 * down, and shortens the result list. Each wizard builds its own first page with the static
 * helpers PathEdit, BrowseButton and Text.
 */
#include "utility/CopyWizardUi.h"

#include "common/ui/ControlMakers.h"

#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace ControlMakers;

namespace {

// Unscaled dialog size that setupFrame passes through ScaleDpi. The stacked widget spans 8 + 464 =
// 472 across, and the button row ends at 300 + 28 = 328, so both fit inside 480 by 340.
constexpr int FormWidth = 480;
constexpr int FormHeight = 340;

// A sunken panel showing a size or a folder.
QLabel *Panel(QWidget *page, const char *name, int x, int y, int w, Qt::Alignment alignment)
{
    // Every panel is 22 high. The captions beside it are placed 3 lower (for example y 27 against
    // 24), so the 18-high text sits roughly centred on the panel.
    auto *panel = MakeControl<QLabel>(page, name, x, y, w, 22);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // AlignVCenter is always added, so callers pass only the horizontal alignment.
    panel->setAlignment(alignment | Qt::AlignVCenter);
    return panel;
}

QPushButton *Button(QWidget *form, const char *name, const QString &caption, int x, int w = 84)
{
    // Every button sits on one row at y 300, below the pages, which end at 8 + 280 = 288.
    auto *button = MakeControl<QPushButton>(form, name, x, 300, w, 28);
    button->setText(caption);
    // Keeps a focused button from becoming the dialog's default button for Enter.
    button->setAutoDefault(false);
    return button;
}

QWidget *Page(QStackedWidget *pages, const char *name)
{
    auto *page = Named(new QWidget, name);
    // Pages take indexes in the order they are added, so the setupFrame calls fix Select = 0,
    // Confirm = 1 and Result = 2.
    pages->addWidget(page);
    return page;
}

} // namespace

QLabel *TCopyWizardUi::Text(QWidget *page, const QString &text, int x, int y, int w)
{
    auto *label = new QLabel(text, page);
    Place(label, x, y, w, 18);
    return label;
}

QLineEdit *TCopyWizardUi::PathEdit(QWidget *page, const char *name, int x, int y, int w)
{
    auto *edit = LineEdit(page, name, x, y, w, 200);
    // The input method stays off while a path is typed into this edit.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

QPushButton *TCopyWizardUi::BrowseButton(QWidget *page, const char *name, int x, int y)
{
    auto *button = MakeControl<QPushButton>(page, name, x, y - 2, 72, 26);
    button->setText(QStringLiteral("参照"));
    button->setIcon(QIcon(QStringLiteral(":/utility/icons/folder.svg")));
    // The folder icon is 16 scaled pixels, smaller than the 24 used on the main window's picture
    // buttons.
    button->setIconSize(QSize(ScaleDpi(16), ScaleDpi(16)));
    button->setAutoDefault(false);
    return button;
}

void TCopyWizardUi::setupFrame(QDialog *form, bool restore)
{
    // The same frame serves both wizards, and only the title and texts below depend on restore.
    form->setWindowTitle(restore ? QStringLiteral("復元") : QStringLiteral("バックアップ"));
    form->setFixedSize(ScaleDpi(FormWidth), ScaleDpi(FormHeight));

    pgctlWizard = MakeControl<QStackedWidget>(form, "pgctlWizard", 8, 8, 464, 280);
    pgctlWizard->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tabshtSelect = Page(pgctlWizard, "tabshtSelect");
    tabshtConfirm = Page(pgctlWizard, "tabshtConfirm");
    tabshtResult = Page(pgctlWizard, "tabshtResult");

    // The size check.
    QWidget *confirm = tabshtConfirm;
    Text(confirm, QStringLiteral("必要なサイズ："), 16, 27, 84);
    // Right-aligned so the kilobyte figures line up against their KB captions.
    pnlNeedSize = Panel(confirm, "pnlNeedSize", 100, 24, 90, Qt::AlignRight);
    Text(confirm, QStringLiteral("KB"), 194, 27, 20);
    Text(confirm, QStringLiteral("／"), 216, 27, 14);
    Text(confirm, QStringLiteral("現在の空き容量："), 232, 27, 96);
    pnlFreeSize = Panel(confirm, "pnlFreeSize", 328, 24, 90, Qt::AlignRight);
    Text(confirm, QStringLiteral("KB"), 422, 27, 20);
    Text(confirm, QStringLiteral("※必要サイズは環境によって誤差がでますので、目安として参考にしてください"), 16, 56);
    Text(confirm, QStringLiteral("必要なサイズと空き容量を確認してください"), 16, 100);
    Text(confirm,
         restore ? QStringLiteral("よろしければ復元ボタンを押してください")
                 : QStringLiteral("よろしければバックアップボタンを押してください"),
         16, 120);
    // Backup puts the destination panel at 164. Restore puts the source panel at 164 and the
    // destination at 164 + 32 = 196.
    int y = 164;
    if (restore) {
        Text(confirm, QStringLiteral("復元元："), 16, y + 3, 56);
        pnlConfirmationSrc = Panel(confirm, "pnlConfirmationSrc", 72, y, 376, Qt::AlignLeft);
        y += 32;
    }
    Text(confirm, restore ? QStringLiteral("復元先：") : QStringLiteral("保存先："), 16, y + 3, 56);
    pnlConfirmationDest = Panel(confirm, "pnlConfirmationDest", 72, y, 376, Qt::AlignLeft);

    // The results.
    lblResult = Text(tabshtResult, QString(), 16, 12);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    // The list starts at y 36. Backup gives it 228 (ending at 264 of the 280-high page). Restore
    // gives it 196 (ending at 232), leaving room for its check box below.
    lvResult = MakeControl<QTreeWidget>(tabshtResult, "lvResult", 16, 36, 432, restore ? 196 : 228);
    lvResult->setColumnCount(3);
    lvResult->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("成否"), QStringLiteral("要因")});
    // Only the header of column 1, the success column, is centred.
    lvResult->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lvResult->setRootIsDecorated(false);
    lvResult->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResult->header()->setSectionsMovable(false);
    // Columns take 260 + 48 + 110 = 418 of the list's 432, leaving the rest for the frame.
    lvResult->setColumnWidth(0, ScaleDpi(260));
    lvResult->setColumnWidth(1, ScaleDpi(48));
    lvResult->setColumnWidth(2, ScaleDpi(110));

    // Back ends at 104 + 80 = 184, Next runs from 186 to 266, and the action button starts at 286.
    btnPrior = Button(form, "btnPrior", QStringLiteral("< 戻る"), 104, 80);
    btnNext = Button(form, "btnNext", QStringLiteral("次へ >"), 186, 80);
    btnAction = restore ? Button(form, "btnRestore", QStringLiteral("復元"), 286)
                        : Button(form, "btnBackup", QStringLiteral("バックアップ"), 286);
    btnCancel = Button(form, "btnCancel", QStringLiteral("キャンセル"), 388);
    // Cancel and Close are both placed at x 388, so they overlap; which one the user sees is left
    // to the wizard.
    btnClose = Button(form, "btnClose", QStringLiteral("閉じる"), 388);
}
