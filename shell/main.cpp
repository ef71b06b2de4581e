// Entry of the main program.
#include "common/app/ProductInfo.h"
#include "common/ui/ProgramEntry.h"

int main(int argc, char *argv[])
{
    return RunProgramWindow(argc, argv, ProductTitle());
}
