#include "terminal/keyDecoder.h"

#include "codepage/cp437.h"
#include "terminal/pcKeyTable.h"

#include <termkey.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>
#include <utility>

using namespace pcKeys;

namespace {

// A key that is one byte long adds nothing to what libtermkey reads by itself, and the names
// terminfo gives such bytes (the Linux console's Ctrl+Z is "suspend") are not keys of the PC.
// libtermkey numbers the terminfo function keys above F12 as each entry does, and the
// entries disagree: xterm's F13 is Shift+F1, rxvt's is Shift+F3. Without those entries the
// library reads xterm's modified function keys from their modifier parameter. The mouse
// entry goes too: the program never asks for mouse reports, and with xterm's entry
// (ESC [ <) the library would misread the ones that a terminal still sends.
const char* terminfoKey(const char* name, const char* value, void*) {
    const std::string_view capability(name);
    if (capability == "key_mouse" || (value != nullptr && std::strlen(value) == 1)) {
        return nullptr;
    }
    constexpr std::string_view functionKey = "key_f";
    if (capability.starts_with(functionKey)) {
        const char* digits = capability.data() + functionKey.size();
        const char* end = capability.data() + capability.size();
        int number = 0;
        const auto [last, error] = std::from_chars(digits, end, number);
        if (error == std::errc{} && last == end && number > 12) {
            return nullptr;
        }
    }
    return value;
}

TermKey* openLibrary(const char* term, bool utf8) {
    // The library reads the terminfo entry when it starts, so the hook goes in before that.
    const int flags = TERMKEY_FLAG_NOSTART | (utf8 ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW);
    TermKey* termkey = termkey_new_abstract(term != nullptr ? term : "", flags);
    termkey_hook_terminfo_getstr(termkey, terminfoKey, nullptr);
    termkey_start(termkey);
    return termkey;
}

KeyString keyString(PcKey key) {
    if (key.extended) {
        return {'\0', static_cast<char>(key.code)};
    }
    if (key.code == 0) {
        return {};
    }
    return KeyString(1, static_cast<char>(key.code));
}

PcKey cp437Key(long codepoint) {
    const std::optional<std::uint8_t> code = codepage::cp437Code(static_cast<char32_t>(codepoint));
    return code ? ordinary(*code) : noPcKey;
}

PcKey altLetterKey(long codepoint) {
    const long letter = codepoint >= 'A' && codepoint <= 'Z' ? codepoint - 'A' + 'a' : codepoint;
    if (letter < 'a' || letter > 'z') {
        return noPcKey;
    }
    for (const LetterRow& row : altLetterRows) {
        const std::size_t position = row.letters.find(static_cast<char>(letter));
        if (position != std::string_view::npos) {
            return scanCode(static_cast<unsigned char>(row.firstScanCode + position));
        }
    }
    return noPcKey;
}

PcKey characterKey(const TermKeyKey& key, bool raw) {
    const long codepoint = key.code.codepoint;
    switch (key.modifiers) {
    case 0:
        // An 8-bit terminal sends the code page's codes themselves.
        if (raw) {
            return codepoint < 256 ? ordinary(static_cast<unsigned char>(codepoint)) : noPcKey;
        }
        return cp437Key(codepoint);
    case ctrl:
        if (codepoint >= 'a' && codepoint <= 'z') {
            return ordinary(static_cast<unsigned char>(codepoint - 'a' + 1));
        }
        return noPcKey;
    case alt:
        return altLetterKey(codepoint);
    case ctrl | alt:
        // The library takes the bytes 128 to 159 for C1 controls and reports them as
        // Ctrl+Alt+@ to Ctrl+Alt+_; from an 8-bit terminal they are characters.
        if (raw && codepoint >= 0x40 && codepoint <= 0x5f) {
            return ordinary(static_cast<unsigned char>(codepoint + 0x40));
        }
        return noPcKey;
    default:
        return noPcKey;
    }
}

PcKey symbolKey(const TermKeyKey& key) {
    for (const SymbolKey& row : symbolKeys) {
        if (row.sym == key.code.sym && row.modifiers == key.modifiers) {
            return row.key;
        }
    }
    // On the PC, Shift changes none of these keys but Tab.
    if ((key.modifiers & shift) != 0) {
        for (const SymbolKey& row : symbolKeys) {
            if (row.sym == key.code.sym && row.modifiers == (key.modifiers & ~shift)) {
                return row.key;
            }
        }
    }
    return noPcKey;
}

PcKey functionKey(const TermKeyKey& key) {
    const int number = key.code.number;
    for (const FunctionKeyBand& band : functionKeyBands) {
        if (band.modifiers == key.modifiers && number >= band.first && number <= band.last) {
            return scanCode(static_cast<unsigned char>(band.firstScanCode + number - band.first));
        }
    }
    return noPcKey;
}

// termkey_interpret_csi stores up to 17 arguments whatever room it is told of, so every
// call gives it that much.
constexpr std::size_t csiArgumentRoom = 17;

PcKey csiKey(TermKey* termkey, const TermKeyKey& key) {
    long arguments[csiArgumentRoom];
    std::size_t argumentCount = std::size(arguments);
    unsigned long command = 0;
    if (termkey_interpret_csi(termkey, &key, arguments, &argumentCount, &command) !=
            TERMKEY_RES_KEY ||
        argumentCount > 1) {
        return noPcKey;
    }
    const long parameter = argumentCount == 1 ? arguments[0] : 0;
    for (const CsiKey& row : csiKeys) {
        if (command == static_cast<unsigned char>(row.finalByte) && parameter == row.parameter) {
            return row.key;
        }
    }
    return noPcKey;
}

PcKey pcKey(TermKey* termkey, const TermKeyKey& key, bool raw) {
    switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
        return characterKey(key, raw);
    case TERMKEY_TYPE_KEYSYM:
        return symbolKey(key);
    case TERMKEY_TYPE_FUNCTION:
        return functionKey(key);
    case TERMKEY_TYPE_UNKNOWN_CSI:
        return csiKey(termkey, key);
    default:
        // Mouse, position and mode reports, DCS and OSC strings.
        return noPcKey;
    }
}

Prefix prefixOf(TermKey* termkey, const TermKeyKey& key) {
    if (key.type == TERMKEY_TYPE_UNICODE && key.modifiers == alt && key.code.codepoint == 'O') {
        return Prefix::ss3;
    }
    if (key.type == TERMKEY_TYPE_UNKNOWN_CSI) {
        long arguments[csiArgumentRoom];
        std::size_t argumentCount = std::size(arguments);
        unsigned long command = 0;
        if (termkey_interpret_csi(termkey, &key, arguments, &argumentCount, &command) ==
                TERMKEY_RES_KEY &&
            argumentCount == 0 && command == '[') {
            return Prefix::linuxFunctionKey;
        }
    }
    return Prefix::none;
}

const PrefixedLetter* prefixedLetter(Prefix prefix, const TermKeyKey& letter) {
    if (letter.type != TERMKEY_TYPE_UNICODE || letter.modifiers != 0) {
        return nullptr;
    }
    for (const PrefixedLetter& row : prefixedLetters) {
        if (row.prefix == prefix && row.letter == letter.code.codepoint) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

KeyDecoder::KeyDecoder(int terminalFd, const char* term, bool utf8)
    : termkey(openLibrary(term, utf8)), csiGuard(utf8), fd(terminalFd), raw(!utf8) {}

KeyDecoder::~KeyDecoder() {
    termkey_destroy(termkey);
}

bool KeyDecoder::feedBacklog() {
    // The library moves its bytes down once it has read past the middle of its buffer. When
    // that happens as it looks beneath two or more Escapes for the end of a sequence that
    // has not ended, it steps back out to before the start of its buffer and later copies
    // from outside it. Held to half its buffer, it never reads past the middle.
    const std::size_t half = termkey_get_buffer_size(termkey) / 2;
    const std::size_t held =
        termkey_get_buffer_size(termkey) - termkey_get_buffer_remaining(termkey);
    const std::size_t room = held < half ? half - held : 0;
    const std::size_t count = std::min(room, backlog.size());
    if (count == 0) {
        return false;
    }
    termkey_push_bytes(termkey, backlog.data(), count);
    backlog.erase(0, count);
    return true;
}

void KeyDecoder::push(std::string_view bytes) {
    // The library's buffer is small; what does not fit waits here, so a paste loses nothing.
    // The library gets more only once it has turned what it holds into keys.
    std::string guarded(bytes);
    csiGuard.protect(guarded);
    backlog.append(guarded);
}

bool KeyDecoder::readAvailable() {
    if (fd < 0) {
        return true;
    }
    char bytes[4096];
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count > 0) {
        push({bytes, static_cast<std::size_t>(count)});
        return true;
    }
    // A count of 0 is end of file and sets no errno, so errno is looked at only for a negative
    // count.
    return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

KeyString KeyDecoder::next() {
    for (;;) {
        if (!heldKey.empty()) {
            partial = false;
            return std::exchange(heldKey, {});
        }
        TermKeyKey key;
        const TermKeyResult result = termkey_getkey(termkey, &key);
        if (result == TERMKEY_RES_KEY) {
            KeyString pcKeyString = accept(key, false);
            if (!pcKeyString.empty()) {
                partial = false;
                return pcKeyString;
            }
        } else if (!feedBacklog()) {
            partial = result == TERMKEY_RES_AGAIN || prefix != Prefix::none;
            return {};
        }
    }
}

bool KeyDecoder::waiting() const {
    return partial;
}

int KeyDecoder::waitTime() const {
    return termkey_get_waittime(termkey);
}

KeyString KeyDecoder::accept(const TermKeyKey& key, bool forced) {
    if (prefix != Prefix::none) {
        if (const PrefixedLetter* row = prefixedLetter(std::exchange(prefix, Prefix::none), key)) {
            return keyString(row->key);
        }
        KeyString first = std::exchange(prefixKey, {});
        KeyString second = accept(key, forced);
        if (first.empty()) {
            return second;
        }
        heldKey = second;
        return first;
    }
    // The library can interpret a sequence only right after it has handed it over.
    KeyString pcKeyString = keyString(pcKey(termkey, key, raw));
    if (!forced) {
        prefix = prefixOf(termkey, key);
        if (prefix != Prefix::none) {
            prefixKey = pcKeyString;
            return {};
        }
    }
    return pcKeyString;
}

KeyString KeyDecoder::force() {
    if (KeyString whole = next(); !whole.empty()) {
        return whole;
    }
    KeyString pcKeyString;
    TermKeyKey key;
    if (prefix != Prefix::none) {
        // No letter came in time: the prefix is a key of its own.
        prefix = Prefix::none;
        pcKeyString = std::exchange(prefixKey, {});
    } else if (termkey_getkey_force(termkey, &key) == TERMKEY_RES_KEY) {
        pcKeyString = accept(key, true);
    }
    if (!pcKeyString.empty()) {
        partial = false;
        return pcKeyString;
    }
    return next();
}
