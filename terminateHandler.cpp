// The handler that the C++ runtime calls for an exception that nothing caught. The runtime's
// own names the exception's type, and for that brings its symbol demangler into the program
// when the runtime is linked in: 50 KiB, a sixth of the program's resident pages. lectern
// throws nothing of its own, so the one exception that can reach here is a failed
// allocation; saying so in general terms is enough. The abort then runs the fatal-signal
// path, which puts the terminal back.
#include <cstdlib>
#include <unistd.h>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    static constexpr char message[] = "lectern: ended by an exception that nothing caught\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    std::abort();
}

} // namespace __gnu_cxx
