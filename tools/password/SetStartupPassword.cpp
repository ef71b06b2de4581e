// set-startup-password: stores the start-up password in the machine-wide registry (or clears it).
// The password is read from standard input, never from the command line.
#include "common/app/FolderTools.h"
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

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Every user of the shared settings folder must read it (a program that cannot read it does not
    // start); nobody else may. The settings folder is the one the program uses, made as it makes it.
    const QString settings = GetSettingsFolder();
    struct stat folder
    {};
    if (settings.isEmpty() || ::stat(QFile::encodeName(settings).constData(), &folder) != 0) {
        std::fprintf(stderr, "set-startup-password: no settings folder; %s stays readable by its group only\n",
                     qPrintable(store));
        folder.st_gid = static_cast<gid_t>(-1);
    }
    const QByteArray storeName = QFile::encodeName(store);
    if (::chmod(storeName.constData(), 0640) != 0 ||
        (folder.st_gid != static_cast<gid_t>(-1) &&
         ::chown(storeName.constData(), static_cast<uid_t>(-1), folder.st_gid) != 0)) {
        std::fprintf(stderr, "set-startup-password: cannot give %s to the group of %s\n", qPrintable(store),
                     qPrintable(settings));
        return 1;
    }
    struct stat result
    {};
    ::stat(storeName.constData(), &result);
    const group *owners = ::getgrgid(result.st_gid);
    std::printf("%s; %s is readable by group %s\n", clear ? "start-up password cleared" : "start-up password set",
                qPrintable(store), owners ? owners->gr_name : QByteArray::number(result.st_gid).constData());
    return 0;
}
