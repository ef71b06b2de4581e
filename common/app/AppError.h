// The one base of the program's own exceptions: a message meant for the user as it stands.
// FbError (the database layer) and EHistoryDataError (the input lists) derive from it, and the
// handler guard (common/app/HandlerGuard.h) shows message() in the application's error box.
#pragma once

#include <QString>

#include <stdexcept>

class EAppError : public std::runtime_error
{
public:
    explicit EAppError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}

    // The text for the error box; what() holds the same text in UTF-8.
    QString message() const { return text; }

private:
    QString text;
};
