// TSetIPPBXDetail: the optical-line device settings kept in QVComm3ip.ini (device address, numbers,
// extensions and the device password), one page per device kind.
#pragma once

#include "common/controls/HintSwitch.h"
#include "telephony/SetIPPBXUi.h"

#include <QDialog>
#include <QString>

class QLineEdit;

// True for four decimal numbers from 0 to 255 separated by dots, each written without sign,
// leading zero or blank.
bool IsValidIPv4Address(const QString &text);

// The detail page of a device kind: 1, 2, 3, 4, 5, or 9 for any other kind.
int IPPBXPageOfKind(int kind);

// The values of QVComm3ip.ini, trimmed.
struct TIPPBXValues
{
    QString Host;
    QString From;
    QString Telno;
    QString User;
    QString Password; // never logged or shown outside its masked edit

    bool operator==(const TIPPBXValues &) const = default;
};

// SettingsFolder + "QVComm3ip.ini".
QString IPPBXIniFileName();
// The values in the file; all empty when it is missing.
TIPPBXValues ReadIPPBXValues(const QString &fileName);
// Writes IPPBX/Host and the keys the page shows, leaving every other key as it is. The file is
// readable only by its owner (and the owner's group when the folder is shared by a group), since
// it holds the device password. False when it could not be written.
bool WriteIPPBXValues(const QString &fileName, int page, const TIPPBXValues &values);

class TSetIPPBXDetail : public QDialog
{
    Q_OBJECT

public:
    explicit TSetIPPBXDetail(QWidget *owner);

    // The kind's name and id: shows the kind's page, filled from the file.
    void ShowKindPage(const QString &kindName, int kind);
    // Hints follow the settings dialog's "ヒント表示".
    void setHintsVisible(bool visible) { hints.setVisible(visible); }

    // After a successful "設定": whether any of the five values differs from what the file held.
    bool DetailChanged() const { return detailChanged; }
    int Kind() const { return kindId; }
    int Page() const { return page; }

    void btnSetClick();

private:
    const TIPPBXPageEdits &shownEdits() const;
    bool check();
    bool refuse(QLineEdit *edit, const QString &message, bool caretAtEnd = false);
    TIPPBXValues enteredValues() const;

    TSetIPPBXDetailUi ui;
    HintSwitch hints;

    bool IniExisted = false;
    TIPPBXValues fileValues;
    QString kindName;
    int kindId = 0;
    int page = 9;
    bool detailChanged = false;
};
