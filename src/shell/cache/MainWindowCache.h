#pragma once

namespace corvel {

struct MainWindowSeams;

namespace MainWindowCache {

// Plugs the rebuild of the local definition cache into the main window's seams; the rebuild
// keeps its connection for the rest of the run.
void attach(MainWindowSeams& seams);

} // namespace MainWindowCache
} // namespace corvel
