#include "pty/terminfoEntry.h"

#include <gtest/gtest.h>

namespace {

// The terminal tests load terminfo entries with setupterm and free each one as they load the
// next; the last stays loaded. tiparm keeps its parsed strings in that entry, in a tree that
// memcheck can follow only through tagged pointers, so it would count them as lost at exit.
class TerminfoRelease : public testing::Environment {
  public:
    void TearDown() override {
        pty::releaseTerminfoEntry();
    }
};

const testing::Environment* const release = testing::AddGlobalTestEnvironment(new TerminfoRelease);

} // namespace
