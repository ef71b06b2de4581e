/*
 * Turns an engine status vector into an FbError holding its first code and every message line the
 * engine interprets from it; the asserts tie FbError's codes and status type to the engine header.
 */
#include "common/database/FbError.h"

#include <ibase.h>

#include <type_traits>

static_assert(std::is_same_v<ISC_STATUS, std::intptr_t>);
static_assert(FbError::BadDatabaseFormat == isc_bad_db_format);
static_assert(FbError::DeadLock == isc_deadlock);
static_assert(FbError::IoError == isc_io_error);
static_assert(FbError::LockConflict == isc_lock_conflict);
static_assert(FbError::UnavailableDatabase == isc_unavailable);
static_assert(FbError::ForeignKeyViolation == isc_foreign_key);
static_assert(FbError::UniqueKeyViolation == isc_unique_key_violation);

void FbError::check(const std::intptr_t *status)
{
    // Nothing is thrown when the vector does not open with 1 (an engine code follows) or when that
    // code is 0.
    if (status[0] != 1 || status[1] == 0)
        return;
    std::string message;
    char text[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(text, sizeof text, &p) > 0) {
        if (!message.empty())
            message += "\n";
        message += text;
    }
    throw FbError(message, status[1]);
}
