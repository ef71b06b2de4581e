// Entry of the data utility.
#include "common/app/ProductInfo.h"
#include "common/ui/ProgramEntry.h"

int main(int argc, char *argv[])
{
    return RunProgramWindow(argc, argv, UtilProductTitle());
}
