// TSetDishMenu: the editor of the restaurant's dish menu with prices. It edits a copy of the menu
// and writes it on 設定.
#pragma once

#include "common/records/DishMenuEntry.h"

#include <QDialog>
#include <QList>
#include <QValidator>

class QLabel;
class QLineEdit;
class QPushButton;
class TDishListView;
class THistoryData;
class TNumEdit;

class TSetDishMenu : public QDialog
{
    Q_OBJECT

public:
    // Reads the menu from the data module's dish-menu list; sets the program-wide SetDishMenu.
    explicit TSetDishMenu(QWidget *owner);
    ~TSetDishMenu() override;

    // The dishes as edited so far, in menu order.
    const QList<TDishMenuItem> &Dishes() const { return dishes; }

    // Handlers.
    void bbtnAddClick();
    void bbtnUpdateClick();
    void bbtnDeleteClick();
    void bbtnTopClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void bbtnBottomClick();
    void bbtnSetClick();
    void edtPriceEnter();
    void edtPriceExit();
    void lvDishDblClick();
    void UpdateMoveButtons();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Cancel, Escape and closing the window: asks before discarding changes.
    void reject() override;

private:
    void setupControls();
    void information(const QString &text);
    void focusMenu();
    // Moves the selected dishes with `move` and keeps them selected, the first one focused.
    template <typename Move>
    void moveSelected(Move move);

    QList<TDishMenuItem> dishes;    // the list being edited
    QList<TDishMenuItem> orgDishes; // as read, to tell whether anything changed
    bool shownOnce = false;

    QLabel *lblMenu = nullptr;
    QLineEdit *edtMenu = nullptr;
    QLabel *lblPrice = nullptr;
    TNumEdit *edtPrice = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QPushButton *bbtnDelete = nullptr;
    TDishListView *lvDish = nullptr;
    QPushButton *bbtnTop = nullptr;
    QPushButton *bbtnUp = nullptr;
    QPushButton *bbtnDown = nullptr;
    QPushButton *bbtnBottom = nullptr;
    QPushButton *bbtnSet = nullptr;
    QPushButton *bbtnCancel = nullptr;
};

// What the user may type into a price edit: at most PriceMaxChars characters. The program may
// show longer texts (a price with separators).
inline constexpr int PriceMaxChars = 8;
class PriceLengthValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override;
};

// Writes the dishes into the dish-menu list in order (dish i dated i, the first one now) and saves
// it. Empty on success, else the reason for the user; see RewriteHistoryList.
QString WriteDishMenu(THistoryData &list, const QList<TDishMenuItem> &dishes);

// The open SetDishMenu window, nullptr while none is open.
extern TSetDishMenu *SetDishMenu;
