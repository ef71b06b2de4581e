// The reservation filter dialog "予約履歴 検索条件": edits the filter of the customer card's
// reservation history and of the reservation list.
#pragma once

#include "registry/RsvHisSchUi.h"
#include "registry/model/NarrowConditionRsvHis.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class TNumEdit;

class TRsvHisSearch : public QDialog
{
    Q_OBJECT

public:
    explicit TRsvHisSearch(QWidget *owner = nullptr);
    ~TRsvHisSearch() override;

    // Today, for the date pickers; tests set their own.
    static std::function<QDate()> Today;

    int HelpContext = 15;

    void LoadCondition(const TNarrowConditionRsvHis &Condition);
    void SaveCondition(TNarrowConditionRsvHis &Condition) const;

    void FormCreate();
    void btnSearchClick();
    void btnClearClick();

    TRsvHisSearchUi ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableRanges();
    void minPersonsChanged();
    // The leave rule of a price edit; true when it changed the edit's number or refused the text.
    bool priceLeft(TNumEdit *edit);
    bool priceEnter(TNumEdit *edit);
    bool everythingEmpty() const;

    QString heldPrice; // the price edit's text when it got the focus
};
