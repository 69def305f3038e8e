#pragma once

namespace corvel {

// The rebuild of the local definition cache at sign-in.
class CacheService {
public:
    virtual ~CacheService() = default;
    virtual void DescargarModeloLocal() = 0;
};

} // namespace corvel
