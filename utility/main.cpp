// Entry of the data utility.
#include "utility/QVDinerUtilMain.h"

int main(int argc, char *argv[])
{
    return QVDinerUtilMain(argc, argv);
}
