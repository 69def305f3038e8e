/*
 * Chooses the HTTP back end: a factory set for the whole process builds it, otherwise a
 * WebQueryBackend is made.
 */
#include "runtime/HttpQueryBackend.h"

#include "runtime/WebQueryBackend.h"

namespace corvel {

namespace {

HttpQueryBackend::Factory& factory()
{
    static HttpQueryBackend::Factory f;
    return f;
}

} // namespace

void HttpQueryBackend::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<HttpQueryBackend> HttpQueryBackend::create()
{
    // An empty factory falls back to WebQueryBackend.
    return factory() ? factory()() : std::make_unique<WebQueryBackend>();
}

} // namespace corvel
