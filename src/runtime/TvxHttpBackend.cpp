/*
 * Keeps one process-wide factory for HTTP back ends; create uses it when one is set and otherwise
 * builds a TvxWebQueryBackend.
 */
#include "runtime/TvxHttpBackend.h"

#include "runtime/TvxWebQueryBackend.h"

namespace corvel {

namespace {

TvxHttpBackend::Factory& factory()
{
    static TvxHttpBackend::Factory f;
    return f;
}

} // namespace

void TvxHttpBackend::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<TvxHttpBackend> TvxHttpBackend::create()
{
    return factory() ? factory()() : std::make_unique<TvxWebQueryBackend>();
}

} // namespace corvel
