#pragma once

#include "bench/resultTable.h"

#include <vector>

namespace bench {

// Times the viewer's own work in this process, through the test backend, with Google
// Benchmark; gives one table row for each figure (lectern only).
std::vector<TableRow> runViewerBenchmarks();

} // namespace bench
