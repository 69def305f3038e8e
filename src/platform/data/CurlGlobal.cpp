/*
 * Runs libcurl's process-wide set-up once through std::call_once, even when threads call together.
 */
#include "platform/data/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace corvel {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace corvel
