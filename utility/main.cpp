// Entry of the data utility.
#include "ProductInfo.h"
#include "ProgramEntry.h"

int main(int argc, char *argv[])
{
    return RunProgramWindow(argc, argv, UtilProductTitle());
}
