// An environment variable set for the life of the object, put back as it was afterwards.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { had ? qputenv(name, old) : qunsetenv(name); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name;
    QByteArray old;
    bool had;
};
