/*
 * Runs a handler and turns any exception it throws into an error box; the result tells whether the
 * handler completed.
 */
#include "common/app/HandlerGuard.h"

#include "common/app/AppError.h"
#include "common/app/PlainMessage.h"

#include <QString>

#include <exception>

bool RunGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const EAppError &error) {
        ShowPlainError(error.message());
    } catch (const std::bad_alloc &) {
        ShowPlainError(QStringLiteral("メモリが不足しています"));
    } catch (const std::exception &error) {
        ShowPlainError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowPlainError(QStringLiteral("不明なエラーが発生しました"));
    }
    return false;
}
