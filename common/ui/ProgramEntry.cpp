#include "common/ui/ProgramEntry.h"

#include "platform/WindowSystem.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

#include <cstdio>

namespace {

class HintTimingStyle : public QProxyStyle
{
public:
    HintTimingStyle(int pauseMs, int shortPauseMs) : pause(pauseMs), shortPause(shortPauseMs) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return pause;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return shortPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int pause;
    int shortPause;
};

// Shows every widget's own hint for the program's time instead of Qt's time by text length.
class HintDuration : public QObject
{
public:
    HintDuration(int hidePauseMs, QObject *parent) : QObject(parent), hidePause(hidePauseMs) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            if (auto *widget = qobject_cast<QWidget *>(watched);
                widget && !widget->toolTip().isEmpty() && widget->toolTipDuration() < 0) {
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget, {},
                                   hidePause);
                return true;
            }
        return QObject::eventFilter(watched, event);
    }

private:
    int hidePause;
};

} // namespace

bool NoWindowSystem(int argc, char *argv[])
{
    if (WindowSystem::Available())
        return false;
    std::fprintf(stderr, "%s: no display to show its windows on.\n", argc > 0 ? argv[0] : "program");
    return true;
}

void InstallHintTimings(int pauseMs, int hidePauseMs, int shortPauseMs)
{
    QApplication::setStyle(new HintTimingStyle(pauseMs, shortPauseMs));
    qApp->installEventFilter(new HintDuration(hidePauseMs, qApp));
}
