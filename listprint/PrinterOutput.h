// The output of one print job on the application printer: a PDF-file printer writes into a
// temporary file that takes the destination's place only when the whole job succeeded, so a failed
// job leaves an existing file as it was. The printer's output file and copies are set back in any
// case.
#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

class PrinterOutput
{
public:
    explicit PrinterOutput(QPrinter &printer);
    ~PrinterOutput();
    PrinterOutput(const PrinterOutput &) = delete;
    PrinterOutput &operator=(const PrinterOutput &) = delete;

    bool toFile() const { return pdfFile; }
    // After the job ended well: the temporary file becomes the destination.
    void putInPlace();

private:
    QPrinter &printer;
    QString destination;
    int savedCopies;
    QTemporaryFile temporary;
    bool pdfFile = false;
};
