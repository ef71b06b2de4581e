// Entry of the main program.
#include "ProductInfo.h"
#include "ProgramEntry.h"

int main(int argc, char *argv[])
{
    return RunProgramWindow(argc, argv, ProductTitle());
}
