/*
 * Owns one libtermkey instance from constructor to destructor and hands it bytes through push.
 */
#include "console/keyDecoder.h"

#include <termkey.h>

// A negative fd gives an instance with no descriptor, fed by push alone; otherwise NOTERMIOS keeps
// libtermkey from changing the terminal's modes.
KeyDecoder::KeyDecoder(int fd, const char* term, bool utf8)
    : termkey(fd < 0 ? termkey_new_abstract(term, utf8 ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW)
                     : termkey_new(fd, TERMKEY_FLAG_NOTERMIOS)) {}

KeyDecoder::~KeyDecoder() {
    termkey_destroy(termkey);
}

void KeyDecoder::push(std::string_view bytes) {
    termkey_push_bytes(termkey, bytes.data(), bytes.size());
}

bool KeyDecoder::readAvailable() {
    return false;
}

KeyString KeyDecoder::next() {
    return {};
}

bool KeyDecoder::waiting() const {
    return partial;
}

int KeyDecoder::waitTime() const {
    return termkey_get_waittime(termkey);
}

KeyString KeyDecoder::force() {
    return {};
}
