// Drccrtpup.so: the text file named by the parameter block and the name buffer becomes a ZIP archive
// beside it ("<name without extension>.zip"), its one entry the text file under its own name
// (UTF-8 name flag), encrypted with AES-256 and the block's password. Answers 0 when the archive is
// written, 11 when the disk is full, 1 for a block or name that is not well-formed, 2 when the text
// file cannot be read and 3 when the archive cannot be written. A failed archive leaves no file.
#include "exchange/model/SfxInterface.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr std::int32_t BadArguments = 1;
constexpr std::int32_t TextUnreadable = 2;
constexpr std::int32_t ArchiveNotWritten = 3;

// The zero-terminated text of a fixed buffer; false when the buffer holds no terminator or no text.
bool TextOf(const char *buffer, std::size_t size, std::string &text)
{
    const std::size_t length = ::strnlen(buffer, size);
    if (length == 0 || length == size)
        return false;
    text.assign(buffer, length);
    return true;
}

std::int32_t CreateArchive(const TSfxParam *param, const char *name)
{
    std::string password, folder, file;
    if (!param || !name || !TextOf(param->Password, sizeof param->Password, password) ||
        !TextOf(param->Folder, sizeof param->Folder, folder) || !TextOf(name, SfxTextSize, file))
        return BadArguments;
    if (file.find('/') != std::string::npos || file == "." || file == "..")
        return BadArguments;
    if (folder.back() != '/')
        folder += '/';
    const std::size_t dot = file.rfind('.');
    const std::string archive = folder + (dot == std::string::npos ? file : file.substr(0, dot)) + ".zip";
    const std::string text = folder + file;

    int openError = 0;
    zip_t *zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!zip)
        return ArchiveNotWritten;
    zip_source_t *source = zip_source_file(zip, text.c_str(), 0, -1);
    if (!source) {
        zip_discard(zip);
        return TextUnreadable;
    }
    const zip_int64_t index = zip_file_add(zip, file.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        zip_discard(zip);
        return ArchiveNotWritten;
    }
    if (zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) != 0) {
        zip_discard(zip);
        return ArchiveNotWritten;
    }
    // The archive is written into a temporary file and renamed at the end, so a failure leaves none.
    if (zip_close(zip) != 0) {
        const int system = zip_error_code_system(zip_get_error(zip));
        const int code = zip_error_code_zip(zip_get_error(zip));
        zip_discard(zip);
        if (system == ENOSPC || system == EDQUOT)
            return SfxDiskFull;
        return code == ZIP_ER_READ || code == ZIP_ER_OPEN ? TextUnreadable : ArchiveNotWritten;
    }
    return SfxDone;
}

} // namespace

extern "C" {

std::int32_t DrcCreateSFX(const TSfxParam *param, const char *name, std::uintptr_t)
{
    return CreateArchive(param, name);
}

std::int32_t DrcCreateSFX_TC(const TSfxParam *param, const char *name, std::uintptr_t)
{
    return CreateArchive(param, name);
}

} // extern "C"
