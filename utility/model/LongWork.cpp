/*
 * Keeps a process-wide count of live LongWork objects and one timer shared by them, so nested work
 * counts as running until the outermost object ends, and Pump throttles event handling across all
 * of them.
 */
#include "utility/model/LongWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int PumpIntervalMs = 100;

int Running = 0;

QElapsedTimer &LastPump()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

LongWork::LongWork()
{
    if (Running++ == 0)
        LastPump().start();
}

LongWork::~LongWork()
{
    --Running;
}

bool LongWork::IsRunning()
{
    return Running > 0;
}

void LongWork::Pump()
{
    if (LastPump().isValid() && LastPump().elapsed() < PumpIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    LastPump().start();
}
