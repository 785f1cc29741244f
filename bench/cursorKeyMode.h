#pragma once

#include <string>
#include <string_view>

// Follows a program's output to know whether the terminal would now send application
// cursor keys: set by CSI ? 1 h (DECCKM, part of terminfo smkx), cleared by CSI ? 1 l,
// by a soft reset (CSI ! p) and by a full reset (ESC c). Sequences may be split across
// reads.
namespace bench {

class CursorKeyMode {
  public:
    void scan(std::string_view output);
    bool application() const { return application_; }

  private:
    void finishControlSequence(char final);

    enum class State { ground, escape, controlSequence };
    State state_ = State::ground;
    // Parameter and intermediate bytes of the control sequence being read.
    std::string collected_;
    bool application_ = false;
};

} // namespace bench
