// TFileImport: maps the fields of a comma-separated text file onto the items of the customer
// registry or of the call history, and starts the import run.
#pragma once

#include "exchange/FImportUi.h"
#include "exchange/model/FileImportRun.h"
#include "exchange/model/ImportItem.h"
#include "exchange/model/ImportMapping.h"
#include "exchange/model/ImportRequest.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class TFileImport;
// The dialog while it runs.
extern QPointer<TFileImport> FileImport;

class TFileImport : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 30;

    explicit TFileImport(QWidget *owner);
    ~TFileImport() override;

    void FormCreate();
    void FormShow();
    void cbxDBClick();
    // Reads the first line of the file; false when it was refused.
    bool ReadSourceFile(const QString &fileName);
    void bbtnBrowseFileClick();
    void bbtnSetClick();
    void bbtnAddClick();
    void bbtnConstClick();
    void bbtnDeleteClick();
    void bbtnRowClearClick();
    void bbtnAllClearClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void bbtnAllSetClick();
    void pmiSetOrderViewClick();
    void btnImportClick();
    // The run over the file read: disables the group boxes and advances the progress bar.
    TImportResult RunImport(int lines);
    // Puts field s into slot `slot` of row r (counted from 1) and shows it.
    void SetPiece(int r, int slot, int s);

    // What the import run gets: the destination, the file read, the mapping and the options.
    TImportRequest ImportRequest() const;
    const TImportMapping &Mapping() const { return mapping; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void done(int result) override;

private:
    void loadSettings();
    // The section after a completed run.
    void saveSettings();
    void setGridsActive(bool active);
    void showEmptySource();
    void refreshRow(int r);
    void refreshAll();
    void updateButtons();
    void updateOptions();
    int destRow() const;
    int srcField() const;
    void selectDest(int r, int column);
    void dropOnDest();
    void addPieceFromSource();
    void showSetOrder(int r);
    void edtFileEnter();
    void moveRow(int delta);
    void info(const QString &text);
    bool destDragEvent(QEvent *event);

    TFileImportUi ui;
    QList<TImportItem> items;
    TImportMapping mapping;
    QStringList samples;
    QString readFile;
    bool fileRead = false;
    int dest = -1;
    bool shownOnce = false;

    // Section FILE IMPORT.
    int ImportDest = 0;
    QString File;
    bool SkipRecord = false;
    bool NotAutoSupplement = false;
    bool SetCorp = false;
    int SetCorpType = 0;
    bool PriorityClass = true;
};
