// TLayoutDetailDialog ("フォント・配置の詳細設定"): bytes 60 to 100 of the layout-detail block (size
// levels, company ratios, name spacing and alignment, company break), automatic layout on or off
// and the visible items of the split frame set.
#pragma once

#include "objectdialogs/LytDtlUi.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QPoint;
class TExTrackBar;
class TLayoutDetail;

// The position a click at x selects on a track bar whose channel runs from left to right, with
// positions counted from 1 to max: 0 at or left of the channel (the bar raises it to its minimum),
// max at or right of it, the nearest step in between.
int TrackPositionAtClick(int x, int left, int right, int max);

class TLayoutDetailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TLayoutDetailDialog(QWidget *owner);
    ~TLayoutDetailDialog() override;

    // 0 postcard, 1 envelope, 2 label, 3 card: labels and cards have no sender sizes, the address
    // papers no additional information.
    void SetPaperKind(int kind);
    // Automatic layout is on unless the split frame set is in use.
    void SetAutoLayout(bool split);
    // 0 both visible-item columns editable, 1 only the recipient's, 2 only the sender's.
    void SetDataSource(int source);

    uint8_t PaperKind = 0;
    bool SplitLayout = false; // read by the designer after OK
    uint8_t DataSource = 0;

    // Visible items of the split frame set. The address lines take index 0 or 1 (any other reads
    // false and writes nothing); the contact lines 0 to 3, any other index being the fourth.
    bool GetPosVisible() const;
    void SetPosVisible(bool value);
    bool GetAddressVisible(int index) const;
    void SetAddressVisible(int index, bool value);
    bool GetNameVisible() const;
    void SetNameVisible(bool value);
    bool GetCorpVisible() const;
    void SetCorpVisible(bool value);
    bool GetDptmntVisible() const;
    void SetDptmntVisible(bool value);
    bool GetPostVisible() const;
    void SetPostVisible(bool value);
    bool GetSenderPosVisible() const;
    void SetSenderPosVisible(bool value);
    bool GetSenderAddressVisible(int index) const;
    void SetSenderAddressVisible(int index, bool value);
    bool GetSenderNameVisible() const;
    void SetSenderNameVisible(bool value);
    bool GetSenderCorpVisible() const;
    void SetSenderCorpVisible(bool value);
    bool GetSenderDptmntVisible() const;
    void SetSenderDptmntVisible(bool value);
    bool GetSenderPostVisible() const;
    void SetSenderPostVisible(bool value);
    bool GetAdditionVisible(int index) const;
    void SetAdditionVisible(int index, bool value);

    void SetDetail(const TLayoutDetail &detail);
    // Writes bytes 60 to 100 of the block (98 and 99 as 0) and leaves the others as they are.
    void GetDetail(TLayoutDetail &detail) const;

    int HelpContext() const { return helpContext; }

    void ckbAutoClick();
    void tbrMouseDown(TExTrackBar *Sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

    TLayoutDetailDialogUi ui;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QList<QCheckBox *> recipientItems() const;
    QList<QCheckBox *> senderItems() const;
    QList<TExTrackBar *> sizeBars() const;
    void enableItemsBySource();
    void enableRatios(bool enable);

    int helpContext = 150;
    int page = 0; // PRINTFORM Detail
};
