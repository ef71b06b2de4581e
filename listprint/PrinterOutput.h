// The output of one print job on the print system's current printer. The printer must still be
// installed as the job begins, and the print system must have taken the job as it ends; otherwise
// the job is reported as not printed. A PDF-file printer writes into a temporary file that takes
// the destination's place only when the whole job succeeded, so a failed job leaves an existing
// file as it was. The printer's output file and copies are set back in any case.
#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

class PrinterOutput
{
public:
    PrinterOutput();
    ~PrinterOutput();
    PrinterOutput(const PrinterOutput &) = delete;
    PrinterOutput &operator=(const PrinterOutput &) = delete;

    QPrinter &printer() const { return output; }
    bool toFile() const { return pdfFile; }
    // After the job ended without error: throws when the print system did not take it; otherwise
    // the temporary file becomes the destination.
    void finish();

private:
    QPrinter &output;
    QString printerName;
    QString destination;
    int savedCopies;
    QTemporaryFile temporary;
    bool pdfFile = false;
};
