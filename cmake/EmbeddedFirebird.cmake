# Finds the Firebird client and lays out the embedded engine folder <program folder>/Fb.
find_path(FIREBIRD_INCLUDE_DIR ibase.h PATH_SUFFIXES firebird REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
    IMPORTED_LOCATION ${FIREBIRD_CLIENT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})

# The system engine's root holds the engine plugin, the message file and the character sets.
find_path(FIREBIRD_SYSTEM_ROOT plugins/libEngine12.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird
    NO_DEFAULT_PATH REQUIRED)

set(QVD_FB_FOLDER ${QVD_PROGRAM_FOLDER}/Fb)
# Real copies, not links: the engine resolves its companions relative to where it finds them.
file(MAKE_DIRECTORY ${QVD_FB_FOLDER}/plugins ${QVD_FB_FOLDER}/intl)
file(COPY ${FIREBIRD_SYSTEM_ROOT}/plugins/libEngine12.so DESTINATION ${QVD_FB_FOLDER}/plugins FOLLOW_SYMLINK_CHAIN)
file(COPY ${FIREBIRD_SYSTEM_ROOT}/firebird.msg DESTINATION ${QVD_FB_FOLDER} FOLLOW_SYMLINK_CHAIN)
file(COPY ${FIREBIRD_SYSTEM_ROOT}/intl/libfbintl.so DESTINATION ${QVD_FB_FOLDER}/intl FOLLOW_SYMLINK_CHAIN)
file(COPY ${FIREBIRD_SYSTEM_ROOT}/intl/fbintl.conf DESTINATION ${QVD_FB_FOLDER}/intl FOLLOW_SYMLINK_CHAIN)
# Fb/firebird.conf is written by FbInit (tools/fbinit), as for any copy of the program folder.
