// TGetRecvHis: reads the calls stored in the telephony device (or, by a hidden key chord, from a
// comma-separated text file) and saves the chosen ones into the call history.
#pragma once

#include "platform/MsgTarget.h"
#include "telephony/QVCommInterface.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QPushButton;
class QTreeWidget;
class TDMQVDiner;

// Posted to itself when shown, so that the window is on screen before the device is read.
constexpr unsigned WM_GETHIS_START = WM_APP + 0x103;

// Commas outside double quotes in a line of code page 932 bytes; both bytes of a double-byte
// character are skipped.
int CountCsvSeparators(const QByteArray &line);

// The texts of one row: the date as "YYYY/MM/DD" and the time as "hh:mm:ss" when they have 8 and 6
// characters (else as stored), the number as the no-number text or hyphenated.
struct DeviceHistoryRowTexts
{
    QString Date;
    QString Time;
    QString Number;
};
DeviceHistoryRowTexts DeviceHistoryTexts(const TDeviceHistoryRec &record);

// The call one record stores in RecvHis: none when its date (8 digits) or its time (6 digits,
// when it has 6 characters) is not a real one.
struct DeviceHistoryCall
{
    QDateTime RecvDateTime;
    QString Tel; // digits, or the no-number letter as delivered
};
std::optional<DeviceHistoryCall> DeviceHistoryCallOf(const TDeviceHistoryRec &record);

// A record from the three fields of a text line, each cut to its field.
TDeviceHistoryRec DeviceHistoryRecord(const QString &number, const QString &date, const QString &time);

// The records of a comma-separated text file in code page 932: lines of exactly three fields.
// Lines of another shape, and lines too long to be a record, are skipped. False when the file
// cannot be read.
bool ReadDeviceHistoryFile(const QString &fileName, QList<TDeviceHistoryRec> &records);

struct DeviceHistorySaveResult
{
    int saved = 0;       // 0 also when the batch failed and was rolled back
    int skipped = 0;     // rows without a readable date or time
    bool failed = false; // the database refused the batch: nothing was saved
};
// Inserts the records into RecvHis in one transaction, walking from the last to the first, so
// the last record gets the lowest new record number. Any failure saves nothing.
DeviceHistorySaveResult SaveDeviceHistory(TDMQVDiner &dataModule, const QList<TDeviceHistoryRec> &records);

class TDeviceHistoryList;

class TGetRecvHis : public QDialog
{
    Q_OBJECT

public:
    explicit TGetRecvHis(QWidget *owner);
    ~TGetRecvHis() override;

    void WMGetHisStart(WindowMessage &message);
    void btnSaveClick();
    void lvRecvHisEnter();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readDevice();
    void loadFromTextFile();
    void clearRows();
    void addRow(const TDeviceHistoryRec &record);
    void selectFirstRow();
    bool chordHeld() const;

    MsgTarget messages{this};
    TDeviceHistoryList *lvRecvHis = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;
    QList<TDeviceHistoryRec> records; // one per row, in row order
    QSet<int> keysDown;               // the chord's key, as the keyboard reported it
    bool started = false;
};

// The open GetRecvHis window, nullptr while none is open.
extern TGetRecvHis *GetRecvHis;
