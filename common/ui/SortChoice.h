// The sort order of a record list with a sort combo ("表示順：") and a direction button: another
// sort type starts at 昇順, the button toggles the direction and shows it ("UP" 昇順, "DOWN"
// 降順), Enter in the combo moves to the list. OnChanged follows every change.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

class SortChoice : public QObject
{
public:
    // The combo and the button stay the window's; list gets the focus after Enter in the combo.
    SortChoice(QComboBox *combo, QPushButton *direction, QWidget *list);

    // The combo's rows with the type chosen, and the direction shown.
    void fill(const QStringList &captions, int type, bool ascending);
    int type() const { return sortType; }
    bool ascending() const { return sortDir; }

    std::function<void()> OnChanged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chosen(int index);
    void toggle();
    void showDirection();

    QComboBox *combo;
    QPushButton *direction;
    QWidget *list;
    int sortType = 0;
    bool sortDir = true;
};
