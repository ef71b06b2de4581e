#include "common/database/FbError.h"

void FbError::check(const ISC_STATUS *status)
{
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
