#include "runtime/TvxHttpBackend.h"

#include "runtime/TWebQueryBackend.h"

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

// Without a registered factory (tests register fakes) the back end is TWebQuery2's.
std::unique_ptr<TvxHttpBackend> TvxHttpBackend::create()
{
    return factory() ? factory()() : std::make_unique<TWebQueryBackend>();
}

} // namespace corvel
