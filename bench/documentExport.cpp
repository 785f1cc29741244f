#include "bench/documentExport.h"

#include "pty/pipedRun.h"
#include "pty/ptySession.h"

#include <fstream>
#include <stdexcept>

namespace bench {

void exportDocument(const std::string& lectern, const std::string& path) {
    // In the locale that both programs are shown in, so that less reads the glyphs that
    // lectern shows.
    const pty::PipedRun run =
        pty::runPiped(lectern, {}, pty::defaultEnvironment(), pty::defaultDeadline);
    if (run.status != 0 || run.output.empty()) {
        throw std::runtime_error(lectern + " printed no document into a pipe");
    }
    std::ofstream(path, std::ios::binary) << run.output;
}

} // namespace bench
