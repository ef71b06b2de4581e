#include "common/ui/ProgramEntry.h"

#include "common/controls/DialogConventions.h"
#include "common/ui/QtJapaneseTexts.h"
#include "platform/FontSubstitutes.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QFont>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>

#include <cstdio>

namespace {

// The program's look over the platform's style: hint timings, "*" in password edits and a focus
// frame on buttons.
class ProgramStyle : public QProxyStyle
{
public:
    int pause = -1; // -1: the base style's timing
    int shortPause = -1;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay && pause >= 0)
            return pause;
        if (hint == SH_ToolTip_FallAsleepDelay && shortPause >= 0)
            return shortPause;
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*'; // as the system's masked edits show every character
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // A focused button always shows a dotted frame inside its edge: the focus often moves there
    // by a program's Enter, which the platform's style does not count as a keyboard move.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(4, 4, -5, -5));
        painter->restore();
    }
};

ProgramStyle *TheProgramStyle()
{
    if (auto *style = dynamic_cast<ProgramStyle *>(QApplication::style()))
        return style;
    auto *style = new ProgramStyle;
    QApplication::setStyle(style);
    return style;
}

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

// Qt's own texts in Japanese, whatever the locale the machine runs with.
void InstallJapaneseTexts()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        std::fprintf(stderr, "Qt's Japanese texts (qtbase_ja.qm) are not installed; its own buttons stay English.\n");
    // Installed last, so asked first; what it lacks comes from qtbase_ja.
    QCoreApplication::installTranslator(new QtJapaneseTexts(qApp));
}

} // namespace

bool NoWindowSystem(int argc, char *argv[])
{
    if (WindowSystem::Available())
        return false;
    std::fprintf(stderr, "%s: no display to show its windows on.\n", argc > 0 ? argv[0] : "program");
    return true;
}

void PrepareProgramWindows()
{
    InstallFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)); // every window's font
    InstallJapaneseTexts();
    TheProgramStyle();
    DialogConventions::installButtonEnter();
    DialogConventions::installSectionTyping();
}

void InstallHintTimings(int pauseMs, int hidePauseMs, int shortPauseMs)
{
    ProgramStyle *style = TheProgramStyle();
    style->pause = pauseMs;
    style->shortPause = shortPauseMs;
    qApp->installEventFilter(new HintDuration(hidePauseMs, qApp));
}
