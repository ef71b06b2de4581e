// set-startup-password: stores the start-up password in the machine-wide registry (or clears it).
// The password is read from standard input, never from the command line.
#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "shell/StartupPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool clear = args == QStringList{QStringLiteral("--clear")};
    if (!args.isEmpty() && !clear) {
        std::fprintf(stderr, "usage: set-startup-password [--clear]   (the password is read from standard input)\n");
        return 2;
    }
    const QString store = RegistryStoreFile(RegistryRoot::LocalMachine);
    if (!QDir().mkpath(QFileInfo(store).absolutePath())) {
        std::fprintf(stderr, "set-startup-password: cannot make the folder of %s\n", qPrintable(store));
        return 1;
    }
    IniFile ini(store);
    bool written = false;
    if (clear) {
        written = ini.DeleteKey(StartupPasswordKey(), StartupPasswordValue());
    } else {
        QTextStream in(stdin);
        const QString password = in.readLine();
        const auto stored = EncodeStartupPassword(password);
        if (!stored) {
            std::fprintf(stderr,
                         "set-startup-password: a password has 1 to %d characters of the keyboard's "
                         "letters, digits and signs\n",
                         MaxStartupPasswordLength);
            return 1;
        }
        written = ini.WriteString(StartupPasswordKey(), StartupPasswordValue(), *stored);
    }
    if (!written) {
        std::fprintf(stderr, "set-startup-password: cannot write %s\n", qPrintable(store));
        return 1;
    }
    // Readable by its owner and group only.
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    std::printf("%s\n", clear ? "start-up password cleared" : "start-up password set");
    return 0;
}
