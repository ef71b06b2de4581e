// TFileExport "テキストファイルの出力": chooses the list to export (customers, reservations or
// calls), builds the output columns from the list's items, chooses the records (the rows selected
// in the list, a range of rows or all rows), the output type and the formatting options, and keeps
// all of it in the settings. The list of the chosen source stands beside it as its record picker.
#pragma once

#include "exchange/FExportUi.h"
#include "exchange/model/ExportItem.h"
#include "exchange/model/ExportSettings.h"

#include "common/app/Peers.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QCheckBox;

class TFileExport : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 40;

    // Window-modal over its owner, so that the picker list beside it stays usable. Sets FileExport.
    explicit TFileExport(QWidget *owner = nullptr);
    ~TFileExport() override;

    // The list of the chosen source tells that its rows or its selection changed.
    void SourceListChanged();

    // The current source's picker; the results of a closed or absent list are those of no rows.
    int GetListCount() const;
    int GetListSelCount() const;
    int GetListFirstSelected() const;
    int GetListLastSelected() const;
    bool IsListRowSelected(int Row) const;
    int GetListRowRecNo(int Row) const;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void cbxSourceClick();
    void bbtnSetClick();
    void bbtnAddClick();
    void bbtnAllSetClick();
    void bbtnDeleteClick();
    void bbtnAllDeleteClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void rbDataSelectClick(QAbstractButton *Sender);
    void rbTypeClick(QAbstractButton *Sender);
    void btnSaveClick();
    // The export run of 出力.
    void btnExportClick();
    // The text destination: 0 a new file (or overwrite), 1 append, 9 cancelled. fileName receives it.
    int ChooseTextFile(QString &fileName);
    // The archive destination, always with ".zip": 0 chosen, 9 cancelled. fileName receives it.
    int ChooseEncryptFile(QString &fileName);
    // Makes the archive of the text file through the archive library and copies it to the
    // destination; the text file and the archive are removed before any message. False after the
    // failure's message.
    bool CreateEncryptedFile(const QString &password, const QString &textPath, const QString &destination);
    // What 設定保存 writes (everything but the position); throws when the file cannot be written.
    void SaveSettings();

    // The current source's output columns.
    const TExportItemList &Items() const;
    // The range of rows (from 1; 0 … 0 for an empty list).
    int RangeBegin() const;
    int RangeEnd() const;

    int Source = -1;
    int DataCount = 0;
    // The choices, options, output columns and last destinations of every source, as the controls
    // show them.
    TFileExportSettings Settings;
    // The current source's item names.
    QStringList ItemNames;

    TFileExportUi ui;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TExportItemList &items();
    IRecordList *picker() const;
    void showPicker();
    void closePicker(int source);
    void resetRange();
    void rangeChanged(bool begin);
    void updateDataCount();
    void updateButtons();
    void updateMoveButtons();
    void fillSource();
    void fillDest();
    int destRow() const;
    // The selected item of sgSrc, or -1 (after the limit message when the list is full).
    int itemToInsert();
    void selectDest(int row);
    // changed: the check box the user changed, nullptr after loading.
    void optionToggled(const QCheckBox *changed);
    bool destDragEvent(QEvent *event);
    void startSourceDrag();
    // The destination steps both choices share: the stored path's question, the save dialog (its
    // answer made a path by chosenPath from the name and the filter's number) and the folder.
    // False when cancelled or when the folder cannot be made.
    bool chooseDestination(QString &path, const QString &filter,
                           const std::function<QString(const QString &, int)> &chosenPath);

    bool shown = false;
    bool srcDoubleClicked = false;
};

// The open export dialog, nullptr while none exists.
extern TFileExport *FileExport;
