/*
 * Builds the backup wizard's controls on the shared frame: instructions, the destination edit and
 * its browse button on the select page.
 */
#include "utility/BackupDataUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

void TBackupDataUi::setupUi(QDialog *form)
{
    setupFrame(form, false);
    // The frame's action button serves as Backup, so the base's enabling applies to it.
    btnBackup = btnAction;

    Text(tabshtSelect, QStringLiteral("使用しているデータのバックアップをとります"), 16, 20);
    Text(tabshtSelect, QStringLiteral("保存先のフォルダーを指定してください"), 16, 64);
    Text(tabshtSelect, QStringLiteral("保存先："), 16, 107, 56);
    edtDest = PathEdit(tabshtSelect, "edtDest", 72, 104, 300);
    bbtnBrowseDest = BrowseButton(tabshtSelect, "bbtnBrowseDest", 378, 104);

    QWidget::setTabOrder(edtDest, bbtnBrowseDest);
    QWidget::setTabOrder(bbtnBrowseDest, lvResult);
    QWidget::setTabOrder(lvResult, btnCancel);
    QWidget::setTabOrder(btnCancel, btnPrior);
    QWidget::setTabOrder(btnPrior, btnNext);
    QWidget::setTabOrder(btnNext, btnBackup);
    QWidget::setTabOrder(btnBackup, btnClose);
}
