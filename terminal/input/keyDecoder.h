#pragma once

#include "terminal/input/inputEvent.h"
#include "terminal/input/inputReader.h"
#include "terminal/input/terminfoKeys.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace terminal {

// Turns the bytes that a terminal sends into PC key strings, pastes and mouse reports.
class KeyDecoder {
  public:
    // fd is the terminal to read from, or -1 for a decoder that is only fed through push.
    // terminfoKeys are the key strings of the terminal's entry; utf8 says whether the
    // terminal sends UTF-8.
    KeyDecoder(int fd, TerminfoKeys terminfoKeys, bool utf8);

    // Bytes as if the terminal had sent them.
    void push(std::string_view bytes);

    // Reads what the terminal has sent, without waiting. False when the terminal has gone
    // (end of file, or an error other than EAGAIN and EINTR).
    bool readAvailable();

    // The next whole event; nothing when no whole one is buffered. Keys that have no PC
    // form and sequences that the decoder does not know are read and dropped.
    InputEvent next();

    // After next() found nothing: whether the buffer holds the start of something that more
    // bytes could complete, such as a lone Escape, a paste without its end or a sequence too
    // long to hold, and how many milliseconds to wait for them.
    bool waiting() const;
    int waitTime() const;

    // Whether anything received waits to be decoded, or a paste to be ended.
    bool holdsInput() const { return !pending().empty() || pasteText.has_value(); }

    // Takes what is buffered as complete: a lone Escape becomes the Escape key, a paste
    // ends with the text it has, and a sequence cut short or too long to hold is dropped,
    // so that what follows is read on its own. Then as next().
    InputEvent force();

  private:
    std::string_view pending() const;
    void consume(std::size_t count);
    void skipBytes();
    // Reads on in a paste: the text up to its end marker, or a part of a long one.
    std::optional<Paste> readPaste();

    int fd;
    InputReader reader;
    bool utf8;
    std::string buffer; // received; the first `decoded` bytes of it are decoded
    std::size_t decoded = 0;
    std::optional<std::string> pasteText; // of a paste whose end has not come yet
    Skip skip = Skip::none;
    bool partial = false;
};

} // namespace terminal
