// Build tool: converts the postal-code package into Dic/Zip.dic.
// Usage: DicConvert <package folder> <output file>
#include "outside/DicData/PostalDicWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: DicConvert <package folder> <output file>\n");
        return 2;
    }
    QList<PostalSourceEntry> entries;
    QString error;
    if (!ReadPostalSource(args[1], entries, error)) {
        std::fprintf(stderr, "DicConvert: %s\n", qPrintable(error));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(BuildPostalDic(entries)) < 0 || !out.commit()) {
        std::fprintf(stderr, "DicConvert: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
