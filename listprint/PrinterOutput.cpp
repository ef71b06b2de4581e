#include "listprint/PrinterOutput.h"

#include "common/app/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/Leftovers.h"
#include "platform/PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// A job killed midway leaves its temporary file beside the destination; the next job into the
// folder removes what is plainly such a file: its name, a regular file of this user.
void RemoveKilledJobsFiles(const QString &folder)
{
    static const QRegularExpression temporaryName(QStringLiteral("\\.print-[A-Za-z0-9]{6}\\.pdf"));
    for (const QString &path : OwnLeftovers(folder, temporaryName, S_IFREG))
        QFile::remove(path);
}

QString NotPrinted(const QString &reason)
{
    return reason + QStringLiteral("\n印刷されませんでした。");
}

} // namespace

PrinterOutput::PrinterOutput()
    : output(PrintSystem::CurrentPrinter()), printerName(PrintSystem::CurrentPrinterName()),
      destination(output.outputFileName()), savedCopies(output.copyCount())
{
    // A queue removed since it was chosen would take nothing, and Qt would not say so.
    if (!PrintSystem::CurrentPrinterInstalled())
        throw EAppError(NotPrinted(QStringLiteral("プリンター「%1」が見つかりません。").arg(printerName)));
    if (output.outputFormat() != QPrinter::PdfFormat || destination.isEmpty())
        return;
    const QDir folder = QFileInfo(destination).absoluteDir();
    RemoveKilledJobsFiles(folder.path());
    temporary.setFileTemplate(folder.filePath(QStringLiteral(".print-XXXXXX.pdf")));
    if (!temporary.open())
        throw EAppError(QStringLiteral("%1 を作成できません。\n%2").arg(destination, FileErrorReason(temporary)));
    temporary.close();
    output.setOutputFileName(temporary.fileName());
    pdfFile = true;
}

PrinterOutput::~PrinterOutput()
{
    if (!destination.isEmpty())
        output.setOutputFileName(destination);
    output.setCopyCount(savedCopies);
}

void PrinterOutput::finish()
{
    if (!PrintSystem::JobTaken(printerName))
        throw EAppError(NotPrinted(QStringLiteral("プリンター「%1」が印刷を受け付けませんでした。").arg(printerName)));
    if (!toFile())
        return;
    QFile file(temporary.fileName());
    QString error;
    if (!file.open(QIODevice::ReadOnly) ||
        WriteFileAtomically(destination, file.readAll(), &error) != AtomicWriteResult::Written)
        throw EAppError(QStringLiteral("%1 に書き込めません。\n%2").arg(destination, error));
}
