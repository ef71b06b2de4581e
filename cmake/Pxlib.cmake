# Finds pxlib (Debian's pxlib-dev) for the older product's Paradox tables. The reader also needs two
# routines that libpx exports without declaring them in its header (the password checksum and the
# block decryption): the configure step fails here when they do not link, not at the first import.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET pxlib)

include(CheckCSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${PXLIB_INCLUDE_DIRS})
set(CMAKE_REQUIRED_LIBRARIES ${PXLIB_LINK_LIBRARIES})
check_c_source_compiles([[
#include <paradox.h>
long px_passwd_checksum(const char *password);
void px_decrypt_db_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
int main(void)
{
    unsigned char block[256] = {0};
    px_decrypt_db_block(block, block, (unsigned long)px_passwd_checksum("x"), 256, 1);
    return block[0];
}
]] QVD_PXLIB_HAS_CHECKSUM)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_LIBRARIES)
if(NOT QVD_PXLIB_HAS_CHECKSUM)
    message(FATAL_ERROR "pxlib does not export px_passwd_checksum and px_decrypt_db_block: "
                        "the older product's encrypted tables cannot be checked")
endif()
