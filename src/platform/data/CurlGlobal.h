#pragma once

namespace corvel {

// libcurl's process-wide set-up, done once whichever client comes first.
void initCurlOnce();

} // namespace corvel
