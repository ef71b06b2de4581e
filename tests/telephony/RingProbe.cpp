// A program with an open line of a telephony stand-in, for tests that need the line in a process of
// its own (a descriptor limit that must not hit the test itself).
//   ring_probe SETTINGS_FOLDER LIBRARY FREE_DESCRIPTORS
// Opens a line of LIBRARY (kind 1, port 1) with SETTINGS_FOLDER published, then allows only
// FREE_DESCRIPTORS more open descriptors than it holds, prints "ready", and from then on prints one
// line per message the line sends: message number, code and the text's bytes in hexadecimal.
#include "platform/LibraryFolders.h"
#include "platform/MsgTarget.h"
#include "telephony/QVCommInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    SetLibrarySettingsFolder(args[1]);

    QObject window;
    MsgTarget target(&window);
    for (unsigned msg : {WM_COMM_RECEIVE, WM_COMM_ERROR, WM_COMM_INFO}) {
        target.setHandler(msg, [](WindowMessage &m) {
            const auto *record = reinterpret_cast<const TCommMessage *>(m.LParam);
            std::printf("%u %d %s\n", m.Msg, record->Code, CommMessageText(*record).toHex().constData());
            std::fflush(stdout);
        });
    }

    void *library = ::dlopen(QFile::encodeName(args[2]).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto open = library ? reinterpret_cast<TOpenCommLine>(::dlsym(library, "OpenCommLine")) : nullptr;
    if (!open || open(target.handle(), 1, 1) != LineOpen)
        return 3;

    const auto held = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(held) + args[3].toULong();
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
