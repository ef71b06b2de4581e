// QVCommRing: rings the open line of a running program's telephony stand-in (scripts/ring).
//   QVCommRing [--settings FOLDER] TEXT
// TEXT is a caller's number, a NoNumberReason letter, "ERROR <code> <text>" or "INFO <code> <text>".
// Without --settings it rings the first of the settings folders a program may use whose socket exists.
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/CommonDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The program's settings folders in the order of its rule: below each common data folder, then the
// program folder.
QStringList CandidateFolders()
{
    QStringList folders;
    for (const QString &common : CommonDataCandidates())
        if (!common.trimmed().isEmpty())
            folders << QDir::cleanPath(common.trimmed() + QStringLiteral("/Kelvo/QVDiner"));
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    return folders;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QStringList folders;
    if (args.size() == 3 && args[0] == QStringLiteral("--settings")) {
        folders = {args[1]};
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: QVCommRing [--settings FOLDER] TEXT\n");
        return 2;
    }
    if (folders.isEmpty()) {
        for (const QString &folder : CandidateFolders()) {
            if (QFileInfo::exists(RingSocketPath(folder))) {
                folders = {folder};
                break;
            }
        }
        if (folders.isEmpty()) {
            std::fprintf(stderr, "QVCommRing: no open line found in %s; give --settings FOLDER\n",
                         qPrintable(CandidateFolders().join(QStringLiteral(", "))));
            return 1;
        }
    }
    QString error;
    if (!SendRingText(folders.first(), args.first(), &error)) {
        std::fprintf(stderr, "QVCommRing: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
