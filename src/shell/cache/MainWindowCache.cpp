/*
 * Creates one shared rebuild and captures it in the seam's callback, which keeps it alive as long
 * as that callback exists.
 */
#include "shell/cache/MainWindowCache.h"

#include "shell/MainWindowSeams.h"
#include "shell/cache/CacheRebuild.h"

#include <memory>

namespace corvel::MainWindowCache {

void attach(MainWindowSeams& seams)
{
    auto descarga = std::make_shared<CacheRebuild>();
    seams.descargarModeloLocal = [descarga] { descarga->DescargarModeloLocal(); };
}

} // namespace corvel::MainWindowCache
