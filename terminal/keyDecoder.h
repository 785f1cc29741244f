#pragma once

#include "console/keyString.h"
#include "terminal/csiGuard.h"
#include "terminal/pcKeyTable.h"

#include <termkey.h>

#include <string>
#include <string_view>

// Turns the bytes that a terminal sends into PC key strings, through libtermkey.
class KeyDecoder {
  public:
    // fd is the terminal to read from, or -1 for a decoder that is only fed through push.
    // term names the terminfo entry that describes the terminal's keys; utf8 says whether
    // the terminal sends UTF-8.
    KeyDecoder(int fd, const char* term, bool utf8);
    ~KeyDecoder();
    KeyDecoder(const KeyDecoder&) = delete;
    KeyDecoder& operator=(const KeyDecoder&) = delete;

    // Bytes as if the terminal had sent them.
    void push(std::string_view bytes);

    // Reads what the terminal has sent, without waiting. False when the terminal has gone
    // (end of file, or an error other than EAGAIN and EINTR).
    bool readAvailable();

    // The next whole key as a PC key string; empty when no whole key is buffered. Keys that
    // have no PC form are dropped.
    KeyString next();

    // After next() found nothing: whether the buffer holds the start of a sequence that more
    // bytes could complete, such as a lone Escape, and how many milliseconds to wait for them.
    bool waiting() const;
    int waitTime() const;

    // Takes what is buffered as complete: a lone Escape becomes the Escape key.
    KeyString force();

  private:
    // Hands bytes from the backlog to the library, as far as its buffer has room.
    bool feedBacklog();
    // The PC key string of a key from the library, which may complete or start a sequence
    // that the library hands over in two parts. A forced key starts none.
    KeyString accept(const TermKeyKey& key, bool forced);

    TermKey* termkey;
    CsiGuard csiGuard;
    int fd;
    bool raw;
    std::string backlog;                          // received, not yet handed to the library
    pcKeys::Prefix prefix = pcKeys::Prefix::none; // waiting for the letter that may complete it
    KeyString prefixKey;                          // what the prefix is when no letter comes
    KeyString heldKey; // read after a prefix that turned out to be a key of its own
    bool partial = false;
};
