// Pastes and mouse reports, which come out of the key decoder as events of their own.
#include "keyDecoderFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using terminal::InputEvent;
using terminal::KeyDecoder;
using terminal::MouseReport;
using terminal::Paste;
using terminal::modifier::alt;
using terminal::modifier::ctrl;
using terminal::modifier::shift;

namespace decoderTests {
namespace {

// One row of the paste and mouse tables. The expected list is compared whole and in order, so a
// key that leaks out of a sequence, or goes missing beside one, fails the row too.
struct EventCase {
    const char* name;
    std::string bytes;
    std::vector<InputEvent> expected;
    // Last and defaulted, so that rows can leave it out. Rows that use 0x9b as an introducer, or
    // high bytes as code page characters, set it to false, since in UTF-8 those bytes alone are
    // strays.
    bool utf8 = true;
};

// The markers must stand above the tables, which join them into their rows while the file's
// constants are initialised in order. As std::string they also let + join them to literals.
const std::string start = "\x1b[200~";
const std::string end = "\x1b[201~";

// Literals are broken after some hex escapes because an escape takes every hex digit that follows:
// "\x1bb" would be one number, not Escape and b. In the UTF-8 row é, ░ and ½ become 0x82, 0xb0 and
// 0xab, and € vanishes. The text "\x1b[201q" differs from the end marker only in its last byte, so
// the decoder must give back all that it had matched.
const EventCase pasteCases[] = {
    {"text", start + "order form" + end, {Paste{"order form"}}},
    {"nothing", start + end, {Paste{""}}},
    {"keys and Escapes inside are text",
     start +
         "a\x1b"
         "b\x1b[6~x\x1b\x1b[201q\r\t" +
         end + "q",
     {Paste{"a\x1b"
            "b\x1b[6~x\x1b\x1b[201q\r\t"},
      "q"s}},
    {"a start marker inside is text", start + "a" + start + "b" + end, {Paste{"a" + start + "b"}}},
    {"UTF-8 in code page 437, what it lacks left out",
     start + "é€░½" + end,
     {Paste{"\x82\xb0\xab"}}},
    {"invalid UTF-8 and NUL left out", start + "a\xc3(\x80\0b"s + end, {Paste{"a(b"}}},
    {"8-bit codes as they came",
     start +
         "\x82\x9b"
         "6~\xff" +
         end,
     {Paste{"\x82\x9b"
            "6~\xff"}},
     false},
    {"8-bit markers",
     "\x9b"
     "200~ab\x9b"
     "201~",
     {Paste{"ab"}},
     false},
    {"keys around it",
     "x\x1b[A" + start + "p" + end + "\x1b[B",
     {"x"s, "\0H"s, Paste{"p"}, "\0P"s}},
    {"an Escape before it is a key of its own", "\x1b" + start + "p" + end, {"\x1b"s, Paste{"p"}}},
    {"an end marker alone is dropped", end + "q", {"q"s}},
};

TEST(Paste, ComesAsOneEventWithItsText) {
    for (const EventCase& c : pasteCases) {
        // The same events are expected under both entries: the markers are read alike whichever
        // terminal's key strings are loaded.
        for (const char* term : {xterm, linuxConsole}) {
            SCOPED_TRACE(std::string(c.name) + " " + term);
            expectWholeAndSplit(c.bytes, term, c.utf8, c.expected);
        }
    }
}

// The text is longer than the 4096 bytes that one part may hold. Where the parts are cut is left
// open, as it may differ between the two ways of feeding; only their limit and their sum are
// checked.
TEST(Paste, LongPasteComesInPartsThatLoseNothing) {
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    const Decoded decoded = decodeWholeAndSplit(start + text + end + "q", xterm, true);
    for (const std::vector<InputEvent>* events : {&decoded.whole, &decoded.split}) {
        std::string pasted;
        // At least two parts and the "q". Stopping here also keeps back() below from being called
        // on an empty list.
        ASSERT_GT(events->size(), 2u);
        for (std::size_t i = 0; i + 1 < events->size(); ++i) {
            const Paste* part = std::get_if<Paste>(&(*events)[i]);
            ASSERT_NE(part, nullptr);
            EXPECT_LE(part->text.size(), 4096u);
            pasted += part->text;
        }
        EXPECT_EQ(pasted, text);
        EXPECT_EQ(events->back(), InputEvent{"q"s});
    }
}

// A paste whose end marker does not come within the wait ends with what it has, so that a
// lost marker cannot swallow every key after it.
TEST(Paste, WithoutItsEndEndsWhenTheWaitPasses) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {start + "abc", "abc"},
        {start + "abc\x1b[20", "abc"}, // the end marker cut short
        {start + "ab\xc3", "ab"},      // half a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        KeyDecoder decoder = decoderFor(xterm);
        decoder.push(c.bytes);
        // Nothing of an unfinished paste comes out early; the decoder only says that it waits, and
        // the caller must force it once the wait has passed.
        EXPECT_EQ(drainEvents(decoder), std::vector<InputEvent>{});
        EXPECT_TRUE(decoder.waiting());
        EXPECT_EQ(decoder.force(), InputEvent{Paste{c.text}});
        EXPECT_FALSE(decoder.waiting());
        decoder.push("x");
        // The paste state must be gone after force(), or this key would be taken as more pasted
        // text.
        EXPECT_EQ(drain(decoder), std::vector<KeyString>{"x"});
    }
}

// A paste ends at its end marker, or after a pause of a second with nothing read; a shorter
// pause, of the program that pastes or of the line, took the rest for typed commands.
TEST(Paste, PauseOfSixtyMillisecondsEndedThePasteAndRanTheRestAsCommands) {
    // No time really passes: afterPause compares the number with waitTime(). At 999 it does
    // nothing, so "x" joins the paste and gives "abx". At 1000 it forces out "ab", and "x" is then
    // a key. The two rows together pin the wait to exactly 1000.
    struct Case {
        int pause;
        std::vector<InputEvent> events;
    };
    const Case cases[] = {
        {60, {Paste{"abx"}}},
        {999, {Paste{"abx"}}},
        {1000, {Paste{"ab"}, "x"s}}, // an end marker alone is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        KeyDecoder decoder = decoderFor(xterm);
        decoder.push(start + "ab");
        std::vector<InputEvent> events = drainEvents(decoder);
        EXPECT_TRUE(decoder.waiting());
        for (const InputEvent& event : afterPause(decoder, c.pause)) {
            events.push_back(event);
        }
        decoder.push("x" + end);
        for (const InputEvent& event : drainEvents(decoder)) {
            events.push_back(event);
        }
        // Events from before, during and after the pause are gathered in one list, so a paste
        // given in two pieces would fail as well.
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(decoder.waiting());
    }
}

// Button bits 4, 8 and 16 come out as Shift, Alt and Ctrl: 28 is button 0 with all three, while 35
// and 64 stay as they are. The X10 form adds 32 to each value, so " *%" is button 0, column 10,
// row 5, and "4" (52) is 20, button 0 with Shift and Ctrl. Its bytes are taken raw even in UTF-8:
// 0xff is column 223. Places count from 1, hence no column 0. The "q" after a refused report shows
// that none of its bytes came out as keys.
const EventCase mouseCases[] = {
    {"a press of the left button", "\x1b[<0;10;5M", {MouseReport{0, 10, 5, true, 0}}},
    {"its release", "\x1b[<0;10;5m", {MouseReport{0, 10, 5, false, 0}}},
    {"the right button", "\x1b[<2;80;25M", {MouseReport{2, 80, 25, true, 0}}},
    {"the wheel",
     "\x1b[<64;1;1M\x1b[<65;1;1M",
     {MouseReport{64, 1, 1, true, 0}, MouseReport{65, 1, 1, true, 0}}},
    {"a motion without a button", "\x1b[<35;7;8M", {MouseReport{35, 7, 8, true, 0}}},
    {"modifiers",
     "\x1b[<4;1;2M\x1b[<8;1;2M\x1b[<16;1;2M\x1b[<28;1;2m",
     {MouseReport{0, 1, 2, true, shift}, MouseReport{0, 1, 2, true, alt},
      MouseReport{0, 1, 2, true, ctrl}, MouseReport{0, 1, 2, false, shift | alt | ctrl}}},
    {"far columns", "\x1b[<0;2000;1000M", {MouseReport{0, 2000, 1000, true, 0}}},
    {"keys around it", "q\x1b[<0;3;4M\x1b[6~", {"q"s, MouseReport{0, 3, 4, true, 0}, "\0Q"s}},
    {"an Escape before it is a key of its own",
     "\x1b\x1b[<0;3;4M",
     {"\x1b"s, MouseReport{0, 3, 4, true, 0}}},
    {"in an 8-bit terminal", "\x9b<1;3;4M", {MouseReport{1, 3, 4, true, 0}}, false},
    {"column 0 is no report", "\x1b[<0;0;5Mq", {"q"s}},
    {"a missing row is no report", "\x1b[<0;10Mq", {"q"s}},
    {"an empty button is no report", "\x1b[<;10;5Mq", {"q"s}},
    {"four parameters are no report", "\x1b[<0;10;5;1Mq", {"q"s}},
    {"another final is no report", "\x1b[<0;10;5Hq", {"q"s}},
    {"a button past 255 is no report", "\x1b[<256;1;1Mq", {"q"s}},
    {"the X10 form", "\x1b[M *%q", {MouseReport{0, 10, 5, true, 0}, "q"s}},
    {"its release, which names no button", "\x1b[M#*%", {MouseReport{3, 10, 5, false, 0}}},
    {"the X10 wheel",
     "\x1b[M`!!\x1b[Ma!!",
     {MouseReport{64, 1, 1, true, 0}, MouseReport{65, 1, 1, true, 0}}},
    {"X10 modifiers", "\x1b[M4!\"", {MouseReport{0, 1, 2, true, shift | ctrl}}},
    {"X10 columns past 95 as bytes from 128",
     "\x1b[M \xff\x80",
     {MouseReport{0, 223, 96, true, 0}}},
    {"an X10 column byte below 33 is no report", "\x1b[M  !q", {"q"s}},
    {"an X10 button byte below 32 is no report", "\x1b[M\x1f!!q", {"q"s}},
    {"the rxvt form is no report", "\x1b[32;10;5Mq", {"q"s}},
};

TEST(MouseReport, ComesWithItsButtonPlaceAndModifiers) {
    for (const EventCase& c : mouseCases) {
        // Under rxvt's own entry, too, its numeric form must be refused.
        for (const char* term : {xterm, rxvt}) {
            SCOPED_TRACE(std::string(c.name) + " " + term);
            // Fed byte by byte, an X10 report has its three value bytes arrive after the "M", and
            // they must be held until complete, not given out as typed characters.
            expectWholeAndSplit(c.bytes, term, c.utf8, c.expected);
        }
    }
}

} // namespace
} // namespace decoderTests
