// An archive library that makes no archive: it writes the permission bits of the plain text it is
// given and of its folder, in octal, to "sfx-probe.txt" beside that folder, and reports 99.
#include "exchange/model/SfxInterface.h"

#include <cstdio>
#include <string>

#include <sys/stat.h>

namespace {

std::int32_t Probe(const TSfxParam *param, const char *name)
{
    std::string folder = param->Folder; // with its trailing separator
    struct stat text
    {
    }, dir{};
    const bool seen = ::stat((folder + name).c_str(), &text) == 0 && ::stat(folder.c_str(), &dir) == 0;
    folder.pop_back();
    const std::string probe = folder.substr(0, folder.rfind('/') + 1) + "sfx-probe.txt";
    if (std::FILE *out = std::fopen(probe.c_str(), "w")) {
        if (seen)
            std::fprintf(out, "%o %o", unsigned(text.st_mode & 07777), unsigned(dir.st_mode & 07777));
        std::fclose(out);
    }
    return 99;
}

} // namespace

extern "C" std::int32_t DrcCreateSFX(const TSfxParam *param, const char *name, std::uintptr_t)
{
    return Probe(param, name);
}

extern "C" std::int32_t DrcCreateSFX_TC(const TSfxParam *param, const char *name, std::uintptr_t)
{
    return Probe(param, name);
}
