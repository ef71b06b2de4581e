// The data utility as the start tests run it: its program folder from UTIL_HOST_PROGRAM_FOLDER.
#include "utility/QVDinerUtilMain.h"

#include <QtGlobal>

int main(int argc, char *argv[])
{
    return QVDinerUtilMain(argc, argv, qEnvironmentVariable("UTIL_HOST_PROGRAM_FOLDER"));
}
