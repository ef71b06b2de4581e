// TSetOrderView: the nine pieces set for one import item, read only.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

class TSetOrderView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 33;

    // Centred over owner.
    explicit TSetOrderView(QWidget *owner);
    ~TSetOrderView() override;

    // The texts of slots 1 to 9 (missing ones empty).
    void SetItems(const QStringList &texts);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidget *sgOrder = nullptr;
    QPushButton *btnClose = nullptr;
};
