/*
 * Runs one step and turns any exception it throws into error-box text for showError, returning
 * whether the step finished.
 */
#include "platform/core/EntryGuard.h"

#include "platform/core/ErrorText.h"

namespace corvel {

bool guardEntry(const std::function<void()>& step, const std::function<void(const QString&)>& showError)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        showError(exceptionText(e));
    } catch (...) {
        showError(exceptionText(QStringLiteral("error desconocido")));
    }
    return false;
}

} // namespace corvel
