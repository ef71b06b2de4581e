// Errors of the database layer: the engine's code and message from a status vector.
#pragma once

#include "common/app/AppError.h"

#include <cstdint>
#include <string>

class FbError : public EAppError
{
public:
    // The engine's error codes the program tells apart (checked against the engine's own values).
    enum EngineCode : std::intptr_t {
        BadDatabaseFormat = 335544323,   // the file is no database
        DeadLock = 335544336,            // update conflict
        IoError = 335544344,             // a file could not be opened, read or created
        LockConflict = 335544345,        // a lock conflict on a no-wait transaction
        UnavailableDatabase = 335544375, // no engine to open the database with
        ForeignKeyViolation = 335544466,
        UniqueKeyViolation = 335544665,
    };

    // engineCode 0 marks a misuse found by the layer itself, not by the engine.
    FbError(const std::string &message, std::intptr_t engineCode = 0)
        : EAppError(QString::fromStdString(message)), code(engineCode)
    {}

    // The first error code of the status vector (for example 335544375, unavailable database).
    std::intptr_t engineCode() const { return code; }
    bool isEngineError() const { return code != 0; }

    // Throws the error the status vector holds, if any.
    // The engine's status vector (ISC_STATUS elements).
    static void check(const std::intptr_t *status);

private:
    std::intptr_t code;
};
