// Errors of the database layer: the engine's code and message from a status vector.
#pragma once

#include "common/app/AppError.h"

#include <ibase.h>

#include <string>

class FbError : public EAppError
{
public:
    // engineCode 0 marks a misuse found by the layer itself, not by the engine.
    FbError(const std::string &message, ISC_STATUS engineCode = 0)
        : EAppError(QString::fromStdString(message)), code(engineCode)
    {}

    // The first error code of the status vector (for example 335544375, unavailable database).
    ISC_STATUS engineCode() const { return code; }
    bool isEngineError() const { return code != 0; }

    // Throws the error the status vector holds, if any.
    static void check(const ISC_STATUS *status);

private:
    ISC_STATUS code;
};
