// The data utility as the start tests run it: its program folder from UTIL_HOST_PROGRAM_FOLDER, and every
// message box answered with OK and written to standard error as one line "box: <text>" (line breaks as
// "|"), so a run needs no hands.
#include "platform/MessageBox.h"
#include "utility/QVDinerUtilMain.h"

#include <QtGlobal>

#include <cstdio>

int main(int argc, char *argv[])
{
    SetMessageBoxResponder([](const MessageBoxRequest &request) {
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
        return static_cast<int>(IDOK);
    });
    return QVDinerUtilMain(argc, argv, qEnvironmentVariable("UTIL_HOST_PROGRAM_FOLDER"));
}
