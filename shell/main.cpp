// Entry of the main program.
#include "shell/QVDinerMain.h"

int main(int argc, char *argv[])
{
    return QVDinerMain(argc, argv);
}
