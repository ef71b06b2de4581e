/*
 * Exports CreateAdrsBar with C linkage for the object tests. Each call counts itself and stores
 * its arguments, the output folder's permission bits and whether the current user owns that folder
 * in the one FakeBarcodeControl that FakeBarcode() returns. It then returns the control's preset
 * result, or for 0 writes a barcode bitmap built from fixed symbols to the output file.
 */
#include "FakeBarcodeLib.h"

#include "outside/Dlbarckj/CustomerBarcode.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

FakeBarcodeControl control;

} // namespace

extern "C" {

FakeBarcodeControl *FakeBarcode()
{
    return &control;
}

#ifndef FAKEBAR_WITHOUT_ENTRY
// Cuts long text to fit the 1024-byte field and stores an empty string for null.
static void Copy(char (&field)[1024], const char *text)
{
    std::snprintf(field, sizeof field, "%s", text ? text : "");
}

std::int32_t CreateAdrsBar(const char *postCode, const char *address, std::int32_t direction, char *,
                           const char *programFolder, const char *dicFolder, const char *outputFile)
{
    ++control.calls;
    std::snprintf(control.postCode, sizeof control.postCode, "%s", postCode);
    control.addressLength = int(std::strlen(address));
    Copy(control.address, address);
    control.direction = direction;
    Copy(control.programFolder, programFolder);
    Copy(control.dicFolder, dicFolder);
    Copy(control.outputFile, outputFile);
    // The folder is the path up to the last slash; a path without one is used whole.
    const std::string folder = std::string(outputFile).substr(0, std::string(outputFile).rfind('/'));
    struct stat info
    {};
    control.folderMode = stat(folder.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    control.folderOwned = info.st_uid == getuid();
    if (control.result != 0)
        return control.result;
    const std::string bytes =
        BarcodeBitmapFile(BarcodeBars(BarcodeSymbols("1000013", QStringLiteral("1-3-2-503"))), direction == 1);
    std::FILE *file = std::fopen(outputFile, "wb");
    if (!file)
        return 6;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return 0;
}
#endif

} // extern "C"
