#include "listprint/PrinterOutput.h"

#include "common/app/AppError.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

PrinterOutput::PrinterOutput(QPrinter &printer)
    : printer(printer), destination(printer.outputFileName()), savedCopies(printer.copyCount())
{
    if (printer.outputFormat() != QPrinter::PdfFormat || destination.isEmpty())
        return;
    temporary.setFileTemplate(QFileInfo(destination).absoluteDir().filePath(QStringLiteral(".print-XXXXXX.pdf")));
    if (!temporary.open())
        throw EAppError(QStringLiteral("%1 を作成できません。\n%2").arg(destination, FileErrorReason(temporary)));
    temporary.close();
    printer.setOutputFileName(temporary.fileName());
    pdfFile = true;
}

PrinterOutput::~PrinterOutput()
{
    if (!destination.isEmpty())
        printer.setOutputFileName(destination);
    printer.setCopyCount(savedCopies);
}

void PrinterOutput::putInPlace()
{
    if (!toFile())
        return;
    QFile file(temporary.fileName());
    QString error;
    if (!file.open(QIODevice::ReadOnly) ||
        WriteFileAtomically(destination, file.readAll(), &error) != AtomicWriteResult::Written)
        throw EAppError(QStringLiteral("%1 に書き込めません。\n%2").arg(destination, error));
}
