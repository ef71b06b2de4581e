// The behaviour both wizards share: the page switching with its buttons, the size check, the copy
// behind the action button and the results page. Each wizard adds its first page and its checks.
#pragma once

#include "utility/CopyWizardUi.h"
#include "utility/model/BackupSet.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

class TCopyWizard : public QDialog
{
    Q_OBJECT

public:
    ~TCopyWizard() override;

    void setVisible(bool visible) override;

    void btnCancelClick();
    void btnPriorClick();
    // Enter on the results: on to the next control as Tab would.
    bool NextFocusKeyPress() { return false; }
    void ShowResults();

    // The folders of the copy, with trailing "/".
    const QString &SourceFolder() const { return copier.SourceFolder; }
    const QString &DestFolder() const { return copier.DestFolder; }

protected:
    // The texts where the two wizards differ.
    struct TActionTexts
    {
        QString NoData;   // nothing of the set in the source
        QString NoSpace;  // less free space than needed
        QString Question; // before copying
        QString NoFolder; // the destination cannot be created
    };

    TCopyWizard(QWidget *owner, TBackupSetCopier::Direction direction, int helpContext, TActionTexts texts);
    // Once the wizard's Ui is set up: its frame and the edit "< 戻る" returns to.
    void wireFrame(TCopyWizardUi &ui, QLineEdit *edit);

    int showBox(const QString &text, unsigned flags);
    // The first page, "次へ >" the way on.
    void showFirstPage();
    // After a valid check: measures the set and shows the second page; a source without any file of
    // the set keeps the first page after the no-data message.
    void toConfirmPage();
    // The action: the space check, the question, the destination folder and the database lock,
    // then the copy steps under the hourglass. False when it stopped before copying anything.
    bool runCopy(const std::function<void()> &steps);
    // The results page with only "閉じる" left.
    void showResultPage(const QString &heading);
    static void FocusAtEnd(QLineEdit *edit);
    // The folder chooser of a "参照" button: starts at the edit's folder when it exists, else in the
    // settings folder; the chosen folder goes into the edit as returned, the caret at its end.
    void BrowseInto(QLineEdit *edit, const QString &title);

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    TBackupSetCopier copier;

private:
    TCopyWizardUi *frame = nullptr;
    QLineEdit *firstEdit = nullptr;
    TActionTexts texts;
};
