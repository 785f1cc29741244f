#include "terminal/csiGuard.h"
#include "terminal/keyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

TEST(CsiGuard, RewritesOnlyTheFinalsThatTheLibraryMisreads) {
    struct Case {
        std::string bytes;
        bool utf8;
        std::string guarded;
    };
    const Case cases[] = {
        {"\x1b[ A", true, "\x1b[ @"},
        {"\x1b[1;2 Z", false, "\x1b[1;2 @"},
        {"\x1b[1 ;C", true, "\x1b[1 ;@"},
        {"\x1b\x1b[$H", true, "\x1b\x1b[$@"},
        {"\x9b!P", false, "\x9b!@"},
        {"\x9b!P", true, "\x9b!@"},
        {"\x1b[?\x01 S", true, "\x1b[?\x01 @"},
        {"\x1b[?H", false, "\x1b[?@"},
        {"\x1b[>1;2C", true, "\x1b[>1;2@"},
        {"\x9b=Z", false, "\x9b=@"},
        // A marker after the first byte is no marker: the library reads ESC [ 1 ? H as Home.
        {"\x1b[1?H", true, "\x1b[1?H"},
        // A character code sequence without a code that the library can look up.
        {"\x1b[;5u", true, "\x1b[;5@"},
        {"\x1b[u", false, "\x1b[@"},
        {"\x9b;u", true, "\x9b;@"},
        {"\x1b[12345678u", true, "\x1b[12345678@"},
        {"\x1b[18446744073709551516;5u", false, "\x1b[18446744073709551516;5@"},
        {"\x1b[1:2u", true, "\x1b[1:2@"},
        {"\x1b[5\x9b;u", false, "\x1b[5\x9b;@"},
        {"\x1b[;5~\x1b[;5u", true, "\x1b[;5~\x1b[;5@"},
        {"\x1b[5\x1b[u", true, "\x1b[5\x1b[@"},
        // A function key sequence without any parameter, where the library reads the key
        // number from its uninitialised stack.
        {"\x1b[~", true, "\x1b[@"},
        {"\x9b~", false, "\x9b@"},
        {"\x1b[?~", true, "\x1b[?@"},
        {"\x1b[$~", false, "\x1b[$@"},
        {"\x1b[ 1~", true, "\x1b[ 1@"},
        {"\x1b[:~", true, "\x1b[:@"},
        {"\x1b[1 \x9b~", false, "\x1b[1 \x9b@"},
        {"\x1b[ \x9b"
         "5~",
         false,
         "\x1b[ \x9b"
         "5@"},
        // Any parameter, even an empty one, and also one that a sequence inside it holds.
        {"\x1b[;~\x1b[?;~\x1b[1 ~\x1b[5$~\x1b[:2~", true,
         "\x1b[;~\x1b[?;~\x1b[1 ~\x1b[5$~\x1b[:2~"},
        {"\x1b[\x9b"
         "5~",
         false,
         "\x1b[\x9b"
         "5~"},
        {"\x1b[5\x9b~", false, "\x1b[5\x9b@"},
        // Codes of one to seven digits, also in a sequence inside another.
        {"\x1b[97;5u\x1b[1114111u", true, "\x1b[97;5u\x1b[1114111u"},
        {"\x1b[5;\x9b"
         "6u",
         false,
         "\x1b[5;\x9b"
         "6u"},
        {"\x1b[;5~\x1b[65u", true, "\x1b[;5~\x1b[65u"},
        // Sequences that the library reads safely pass unchanged.
        {"\x1b[1;5F\x1b[6~\x1b[5$~\x1b[ q\x1b[ @", true, "\x1b[1;5F\x1b[6~\x1b[5$~\x1b[ q\x1b[ @"},
        {"\x1bO A", true, "\x1bO A"},
        // The sequence ends at its first final byte; what follows is text.
        {"\x1b[1[ A", true, "\x1b[1[ A"},
        // A sequence that begins inside another, where the library starts reading again
        // once the decoder has given up waiting for the first.
        {"\xd5\x1b[\xd5\x1b[/C", false, "\xd5\x1b[\xd5\x1b[/@"},
        {"\x1b[1\x9b A", false, "\x1b[1\x9b @"},
        // 0x9b inside a UTF-8 character, even a broken one, starts no sequence.
        {"\xe2\x9b\x84 A", true, "\xe2\x9b\x84 A"},
        {"\xe2\x9b A", true, "\xe2\x9b A"},
    };
    for (const Case& c : cases) {
        CsiGuard guard(c.utf8);
        std::string bytes = c.bytes;
        guard.protect(bytes);
        EXPECT_EQ(bytes, c.guarded) << testing::PrintToString(c.bytes) << " utf8 " << c.utf8;
    }
}

TEST(CsiGuard, FollowsASequenceAcrossReads) {
    struct Case {
        std::string bytes;
        std::string guarded;
    };
    const Case cases[] = {
        {"\x1b[1 B", "\x1b[1 @"},
        {"\x1b[12345678;5u", "\x1b[12345678;5@"},
        {"\x1b[1234567;5u", "\x1b[1234567;5u"},
        {"\x1b[?$~", "\x1b[?$@"},
        {"\x1b[$;~", "\x1b[$;@"},
    };
    for (const Case& c : cases) {
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            CsiGuard guard(true);
            std::string first = c.bytes.substr(0, cut);
            std::string second = c.bytes.substr(cut);
            guard.protect(first);
            guard.protect(second);
            EXPECT_EQ(first + second, c.guarded)
                << testing::PrintToString(c.bytes) << " cut after " << cut;
        }
    }
}

TEST(CsiGuard, DecoderDropsACrashingSequenceAndKeepsTheNextKey) {
    KeyDecoder decoder(-1, "xterm-256color", true);
    decoder.push("\x1b[1 A\x1b[6~x");
    std::vector<KeyString> keys;
    for (KeyString key = decoder.next(); !key.empty(); key = decoder.next()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<KeyString>{"\0Q"s, "x"}));
}
