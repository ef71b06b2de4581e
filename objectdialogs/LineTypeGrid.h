// TLineTypeGrid: one column of five cells, each a sample of an outline type (solid, dash, dot,
// dash-dot, dash-dot-dot); the chosen cell is filled light blue. Up and Down or a click choose.
#pragma once

#include <QWidget>

#include <functional>

class TLineTypeGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowCount = 5;

    explicit TLineTypeGrid(QWidget *parent = nullptr);

    int Row() const { return row; }
    // Shows the row; values outside 0-4 are ignored.
    void SetRow(int value);

    // After the user chose another row.
    std::function<void()> OnSelect;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect CellRect(int index) const;
    void Choose(int value);

    int row = 0;
};
