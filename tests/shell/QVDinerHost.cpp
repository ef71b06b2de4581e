// QVDiner as the end-to-end tests run it: the program itself, with the build's program folder (or the
// one QVDINER_HOST_PROGRAM_FOLDER names) and
// every message box answered with its default button and written to standard error as one line
// "box: <text>", so a run needs no hands. A top-level window brought to the front is written as
// "raised: <object name>".
// Lines on standard input act as a user: "trigger <action>" triggers the action of that object
// name, "close <window>" closes the top-level window of that object or class name, "expect <window>"
// writes "shown: <window>" once such a window is visible, after "boxes wait" a box is written
// but waits as one that nobody answers, and "interrupted at exit" leaves errno at EINTR for the exit
// handlers registered before (those run after it), as a signal that interrupted the event loop's
// wait leaves it when a library ends the process with exit(); it answers "armed: interrupted at exit".
#include "platform/MessageBox.h"
#include "shell/QVDinerMain.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

int DefaultAnswer(const MessageBoxRequest &request)
{
    static const int sets[][3] = {{IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                  {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
    const unsigned buttons = request.buttons();
    return buttons < 6 ? sets[buttons][qBound(1, request.defaultButton(), 3) - 1] : IDOK;
}

// Reports windows brought to the front, which no test can see from outside the process.
class RaiseReporter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            std::fprintf(stderr, "raised: %s\n", watched->objectName().toUtf8().constData());
            std::fflush(stderr);
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallRaiseReporter()
{
    auto *reporter = new RaiseReporter;
    reporter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(reporter);
}
Q_COREAPP_STARTUP_FUNCTION(InstallRaiseReporter)

bool boxesWait = false;

bool Named(const QWidget *window, const QString &name)
{
    return window->objectName() == name || QLatin1String(window->metaObject()->className()) == name;
}

// Runs one command line from the event loop, as a click would.
void RunCommand(const QString &line)
{
    const QString verb = line.section(u' ', 0, 0);
    const QString name = line.section(u' ', 1);
    if (line == QLatin1String("boxes wait")) {
        boxesWait = true;
        return;
    }
    if (line == QLatin1String("interrupted at exit")) {
        std::atexit([] { errno = EINTR; });
        std::fprintf(stderr, "armed: interrupted at exit\n");
        std::fflush(stderr);
        return;
    }
    if (verb == QLatin1String("expect")) {
        auto *poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, [poll, name] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && Named(window, name)) {
                    std::fprintf(stderr, "shown: %s\n", name.toUtf8().constData());
                    std::fflush(stderr);
                    poll->deleteLater();
                    poll->stop();
                    return;
                }
        });
        poll->start(20);
        return;
    }
    QTimer::singleShot(0, [verb, name] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (verb == QLatin1String("trigger")) {
                if (auto *action = window->findChild<QAction *>(name)) {
                    action->trigger();
                    return;
                }
            } else if (verb == QLatin1String("close") && Named(window, name)) {
                window->close();
                return;
            }
        }
    });
}

void InstallCommandReader()
{
    auto *reader = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(reader, &QSocketNotifier::activated, [reader] {
        static QByteArray pending;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            reader->setEnabled(false);
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            RunCommand(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });
}
Q_COREAPP_STARTUP_FUNCTION(InstallCommandReader)

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SetMessageBoxResponder([](const MessageBoxRequest &request) {
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
        if (boxesWait) {
            QEventLoop unanswered;
            unanswered.exec();
            return static_cast<int>(IDCANCEL);
        }
        return DefaultAnswer(request);
    });
    const QString folder = qEnvironmentVariable("QVDINER_HOST_PROGRAM_FOLDER", QStringLiteral(QVD_PROGRAM_FOLDER));
    return QVDinerMain(argc, argv, folder);
}
