// The push buttons along a dialog's lower edge.
#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A named push button that does not take Enter just because it has the focus; the dialogs move
// the focus with Enter instead.
QPushButton *DialogButton(QWidget *parent, const char *name, const QString &caption);

// The buttons in a row at the right.
QHBoxLayout *RightButtonRow(std::initializer_list<QPushButton *> buttons);
