#include "pty/terminfoEntry.h"

#include <gtest/gtest.h>

namespace {

// The terminal tests load terminfo entries one after another, each in place of the one
// before; the last stays loaded until the end, where it is freed so that memcheck does not
// count tiparm's strings in it as lost.
class TerminfoRelease : public testing::Environment {
  public:
    void TearDown() override { pty::releaseTerminfoEntry(); }
};

const testing::Environment* const release = testing::AddGlobalTestEnvironment(new TerminfoRelease);

} // namespace
