#include "terminal/input/keyDecoder.h"

#include "terminal/input/controlBytes.h"
#include "terminal/input/pcKeyTable.h"
#include "terminal/input/typedCharacters.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace terminal {
namespace {

constexpr std::string_view pasteEnd = "\x1b[201~";
constexpr std::string_view eightBitPasteEnd = "\x9b"
                                              "201~";
// How long a lone Escape waits for the rest of a sequence before it is the Escape key.
constexpr int escapeWaitMilliseconds = 50;
// How long a paste whose end marker has not come waits for more before it ends. A program
// that pastes, or a slow line, may pause inside a paste; ended early, the rest of it would
// run as commands.
constexpr int pastePauseMilliseconds = 1000;
// A paste longer than this comes in parts, so that no paste is held whole.
constexpr std::size_t pastePartLength = 4096;

} // namespace

KeyDecoder::KeyDecoder(int terminalFd, TerminfoKeys terminfoKeys, bool sendsUtf8)
    : fd(terminalFd), reader(std::move(terminfoKeys), sendsUtf8), utf8(sendsUtf8) {}

void KeyDecoder::push(std::string_view bytes) {
    buffer.erase(0, decoded);
    decoded = 0;
    buffer.append(bytes);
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
    return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

std::string_view KeyDecoder::pending() const {
    return std::string_view(buffer).substr(decoded);
}

void KeyDecoder::consume(std::size_t count) {
    decoded += count;
}

// The rest of a sequence or string that was too long to hold goes unread.
void KeyDecoder::skipBytes() {
    const std::string_view rest = pending();
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const auto byte = static_cast<unsigned char>(rest[at]);
        const bool cutShort = byte == escape || (skip == Skip::sequence && !utf8 &&
                                                 (byte == eightBitCsi || byte == eightBitSs3));
        const bool end = skip == Skip::sequence ? isFinal(byte) : byte == bell;
        if (cutShort || end) {
            consume(at + (end ? 1 : 0));
            skip = Skip::none;
            return;
        }
    }
    consume(rest.size());
}

std::optional<Paste> KeyDecoder::readPaste() {
    for (std::string_view rest = pending(); !rest.empty(); rest = pending()) {
        for (const std::string_view end : {pasteEnd, eightBitPasteEnd}) {
            if (end == eightBitPasteEnd && utf8) {
                continue;
            }
            if (rest.starts_with(end)) {
                consume(end.size());
                Paste paste{std::move(*pasteText)};
                pasteText.reset();
                return paste;
            }
            if (rest.size() < end.size() && end.starts_with(rest)) {
                return std::nullopt;
            }
        }
        const CharacterRead character = readCharacter(rest, utf8);
        if (character.status == CharacterRead::Status::incomplete) {
            return std::nullopt;
        }
        consume(character.length);
        if (character.status == CharacterRead::Status::complete && character.code &&
            *character.code != 0) {
            pasteText->push_back(static_cast<char>(*character.code));
        }
        if (pasteText->size() >= pastePartLength) {
            return Paste{std::exchange(*pasteText, {})};
        }
    }
    return std::nullopt;
}

InputEvent KeyDecoder::next() {
    partial = false;
    for (;;) {
        if (pasteText) {
            if (std::optional<Paste> paste = readPaste()) {
                return *std::move(paste);
            }
            partial = true;
            return {};
        }
        const std::string_view rest = pending();
        if (rest.empty()) {
            return {};
        }
        if (skip != Skip::none) {
            skipBytes();
            // The rest may still come; if nothing comes within the wait, the sequence ends
            // there, as a short one cut off does.
            if (skip != Skip::none) {
                partial = true;
                return {};
            }
            continue;
        }
        InputItem item = reader.read(rest);
        if (item.status == InputItem::Status::incomplete) {
            partial = true;
            return {};
        }
        consume(item.length);
        skip = item.skipAfter;
        if (std::holds_alternative<PasteStart>(item.meaning)) {
            pasteText.emplace();
        } else if (const MouseReport* mouse = std::get_if<MouseReport>(&item.meaning)) {
            return *mouse;
        } else if (const TerminalKey* key = std::get_if<TerminalKey>(&item.meaning)) {
            KeyString pcKey = pcKeyTable::pcKeyString(*key);
            if (!pcKey.empty()) {
                return pcKey;
            }
        }
    }
}

bool KeyDecoder::waiting() const {
    return partial;
}

int KeyDecoder::waitTime() const {
    return pasteText ? pastePauseMilliseconds : escapeWaitMilliseconds;
}

InputEvent KeyDecoder::force() {
    if (!partial) {
        return next();
    }
    partial = false;
    if (std::exchange(skip, Skip::none) != Skip::none) {
        return next();
    }
    // What is left is the start of one thing, or a cut end marker or half a character at the
    // end of a paste.
    const SequenceMeaning meaning = pasteText ? SequenceMeaning{} : reader.forced(pending());
    consume(pending().size());
    if (pasteText) {
        Paste paste{std::move(*pasteText)};
        pasteText.reset();
        return paste;
    }
    if (const TerminalKey* key = std::get_if<TerminalKey>(&meaning)) {
        KeyString pcKey = pcKeyTable::pcKeyString(*key);
        if (!pcKey.empty()) {
            return pcKey;
        }
    }
    return next();
}

} // namespace terminal
