// QVDiner as the end-to-end tests run it: the program itself, with the build's program folder (or the
// one QVDINER_HOST_PROGRAM_FOLDER names) and
// every message box answered with its default button and written to standard error as one line
// "box: <text>", so a run needs no hands. A top-level window brought to the front is written as
// "raised: <object name>".
#include "platform/MessageBox.h"
#include "shell/QVDinerMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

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
        return DefaultAnswer(request);
    });
    const QString folder = qEnvironmentVariable("QVDINER_HOST_PROGRAM_FOLDER", QStringLiteral(QVD_PROGRAM_FOLDER));
    return QVDinerMain(argc, argv, folder);
}
