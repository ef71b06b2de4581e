/*
 * Builds the restore wizard's controls on the frame made by setupFrame. The first page asks for
 * the backup folder and the restore target, and the result page gets the data-folder check box.
 * The frame's action button becomes btnRestore, and the browse buttons carry tags 0 and 1, which
 * TRestoreData reads to tell them apart. The tab order runs from the first page's controls through
 * the result list to the frame's buttons.
 */
#include "utility/RestoreDataUi.h"

#include "common/ui/ControlMakers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>

using ControlMakers::MakeControl;

void TRestoreDataUi::setupUi(QDialog *form)
{
    setupFrame(form, true);
    // btnRestore is another name for the frame's action button, not a second button.
    btnRestore = btnAction;

    QWidget *page = tabshtSelect;
    Text(page, QStringLiteral("バックアップしたデータを使用できる状態にします"), 16, 16);
    Text(page, QStringLiteral("復元する元のデータフォルダーと、復元する先のデータフォルダーを指定してください"), 16,
         40);
    Text(page, QStringLiteral("バックアップの保存場所："), 16, 76);
    edtSrc = PathEdit(page, "edtSrc", 32, 98, 340);
    bbtnBrowseSrc = BrowseButton(page, "bbtnBrowseSrc", 378, 98);
    bbtnBrowseSrc->setProperty("tag", 0);
    Text(page, QStringLiteral("復元先："), 16, 140);
    rbNowDataPath = MakeControl<QRadioButton>(page, "rbNowDataPath", 32, 162, 400, 20);
    rbNowDataPath->setText(QStringLiteral("現在のデータ保存フォルダーに上書きする"));
    rbSelectDataPath = MakeControl<QRadioButton>(page, "rbSelectDataPath", 32, 186, 400, 20);
    rbSelectDataPath->setText(QStringLiteral("フォルダーを指定する"));
    // Indented further and narrower than edtSrc (52 against 32, 320 against 340), so it sits under
    // the second radio button.
    edtDest = PathEdit(page, "edtDest", 52, 212, 320);
    bbtnBrowseDest = BrowseButton(page, "bbtnBrowseDest", 378, 212);
    bbtnBrowseDest->setProperty("tag", 1);

    // Placed on the result page, not on the folder page.
    chkChangeDataPath = MakeControl<QCheckBox>(tabshtResult, "chkChangeDataPath", 16, 242, 432, 20);
    chkChangeDataPath->setText(QStringLiteral("データ保存フォルダーを復元したフォルダーに変更する"));

    QWidget::setTabOrder(edtSrc, bbtnBrowseSrc);
    QWidget::setTabOrder(bbtnBrowseSrc, rbNowDataPath);
    QWidget::setTabOrder(rbNowDataPath, rbSelectDataPath);
    QWidget::setTabOrder(rbSelectDataPath, edtDest);
    QWidget::setTabOrder(edtDest, bbtnBrowseDest);
    QWidget::setTabOrder(bbtnBrowseDest, lvResult);
    QWidget::setTabOrder(lvResult, chkChangeDataPath);
    QWidget::setTabOrder(chkChangeDataPath, btnCancel);
    QWidget::setTabOrder(btnCancel, btnPrior);
    QWidget::setTabOrder(btnPrior, btnNext);
    QWidget::setTabOrder(btnNext, btnRestore);
    QWidget::setTabOrder(btnRestore, btnClose);
}
