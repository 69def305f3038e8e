#pragma once

#include <QString>
#include <functional>

namespace corvel {

// The one guard at the user interface's entry points (a user action, a window event): an
// exception the step lets out goes to `showError` as the standard error box's text instead of
// through the event loop. False when the step failed.
bool guardEntry(const std::function<void()>& step, const std::function<void(const QString&)>& showError);

} // namespace corvel
