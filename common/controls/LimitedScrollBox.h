// TLimitedScrollBox: a scroll area that never scrolls on its own to show the control that gets the
// focus, so moving through the controls with the keyboard leaves the view where the user put it.
#pragma once

#include <QScrollArea>

class TLimitedScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TLimitedScrollBox(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
