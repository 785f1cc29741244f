/*
 * Calls the conversion and the source generation directly, without files or a process. The first
 * tests feed UTF-8 text to convertText, which yields either lines in code page 437 or one problem
 * with its line, column and message, and a refused text must yield no lines. The later tests check
 * how such bytes are turned into C++ source: first single string literals, then the whole table of
 * lines. Most tests walk a table of cases and add the failing case's name or text to the report.
 */
#include "document/convertText.h"
#include "document/generatedSources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using document::convertText;

std::string repeated(std::size_t count, char character) {
    return std::string(count, character);
}

// Each case must give exactly these lines and no problem. Expected lines are in stored form: one
// byte a column, with \x81 for a double quote.
TEST(ConvertText, AcceptedTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // A tab fills up to the next multiple of 8: after "ab" it gives 6 spaces, after "1234567" one,
    // after "12345678" eight. Length is judged after conversion, so 76 letters and two three-byte
    // marks are 82 bytes but 78 columns and fit. The dash literals are split because a hex escape
    // reads on through every hex digit: \x93 followed directly by 2 would be a single escape.
    const Case cases[] = {
        {"lines end with LF", "ab\ncd\n", {"ab", "cd"}},
        {"the last line needs no break", "ab\ncd", {"ab", "cd"}},
        {"empty lines are kept", "a\n\nb\n", {"a", "", "b"}},
        {"a lone line break is one empty line", "\n", {""}},
        {"CR LF is one line break", "a\r\nb\r\n", {"a", "b"}},
        {"a tab at the start reaches column 9", "\tx", {repeated(8, ' ') + "x"}},
        {"a tab goes to the next stop of 8", "ab\tc", {"ab" + repeated(6, ' ') + "c"}},
        {"a tab before a stop moves one column", "1234567\tx", {"1234567 x"}},
        {"a tab on a stop moves a full 8", "12345678\tx", {"12345678" + repeated(8, ' ') + "x"}},
        {"trailing spaces are dropped", "ab   \n  \n", {"ab", ""}},
        {"a trailing tab is dropped", "ab\t\n", {"ab"}},
        {"leading and inner spaces stay", "  a  b", {"  a  b"}},
        {"double quotes become quote marks", "say \"hi\"", {"say \x81hi\x81"}},
        {"typographic double quotes become quote marks",
         "\xe2\x80\x9chi\xe2\x80\x9d",
         {"\x81hi\x81"}},
        {"typographic single quotes and the apostrophe become apostrophes",
         "\xe2\x80\x98it\xe2\x80\x99s\xe2\x80\x99",
         {"'it's'"}},
        {"en and em dashes become hyphens",
         "1\xe2\x80\x93"
         "2 a\xe2\x80\x94"
         "b",
         {"1-2 a-b"}},
        {"78 characters with typographic marks fit",
         repeated(76, 'x') + "\xe2\x80\x94\xe2\x80\x9d",
         {repeated(76, 'x') + "-\x81"}},
        {"letters above 127 take their code page 437 codes",
         "\xc3\xa9t\xc3\xa9 \xc2\xa3",
         {"\x82t\x82 \x9c"}},
        {"box drawing and glyphs below 32", "\xe2\x95\x90\xe2\x98\xba", {"\xcd\x01"}},
        {"a no-break space is not a space to drop", "a\xc2\xa0", {"a\xff"}},
        {"78 characters fit", repeated(78, 'x'), {repeated(78, 'x')}},
        {"78 characters after a tab fit",
         "\t" + repeated(70, 'x'),
         {repeated(8, ' ') + repeated(70, 'x')}},
        {"spaces past column 78 are trailing", repeated(78, 'x') + "    ", {repeated(78, 'x')}},
    };
    for (const Case& c : cases) {
        const document::ConvertedText converted = convertText(c.text);
        // The streamed text is evaluated only when the expectation fails, so a wrongly refused
        // text shows the reason it was refused for.
        EXPECT_FALSE(converted.problem.has_value())
            << c.name << ": " << converted.problem.value_or(document::TextProblem{}).message;
        EXPECT_EQ(converted.lines, c.lines) << c.name;
    }
}

// Line and column count from 1, and the column is the one the character would take after
// conversion, not its byte offset.
TEST(ConvertText, RefusedTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        std::size_t column;
        const char* message;
    };
    // In "\t\x01" the tab fills columns 1 to 8, so the control character is at 9. A broken
    // sequence is reported at its first byte: E2 82 before a line break names 0xE2. A line that is
    // too long is reported at column 79, the first past the limit, whether it has 79 characters or
    // 100. The NUL case gives its length, since a string built from the bare literal would end
    // before the NUL.
    const Case cases[] = {
        {"empty text", "", 1, 1, "the text is empty"},
        {"invalid byte", "ok\nab\xff", 2, 3,
         "invalid UTF-8: byte 0xFF does not begin a valid sequence"},
        {"stray continuation byte", "\x80", 1, 1,
         "invalid UTF-8: byte 0x80 does not begin a valid sequence"},
        {"sequence cut short by the end", "a\xc3", 1, 2,
         "invalid UTF-8: byte 0xC3 does not begin a valid sequence"},
        {"sequence cut short by a line break", "\xe2\x82\nx", 1, 1,
         "invalid UTF-8: byte 0xE2 does not begin a valid sequence"},
        {"overlong form of a slash", "\xc0\xaf", 1, 1,
         "invalid UTF-8: byte 0xC0 does not begin a valid sequence"},
        {"encoded surrogate", "\xed\xa0\x80", 1, 1,
         "invalid UTF-8: byte 0xED does not begin a valid sequence"},
        {"bell", "a\x07z", 1, 2, "control character U+0007 is not allowed"},
        {"NUL", std::string("ab\0", 3), 1, 3, "control character U+0000 is not allowed"},
        {"CR that ends no line", "a\rb\n", 1, 2, "control character U+000D is not allowed"},
        {"form feed", "a\n\x0c", 2, 1, "control character U+000C is not allowed"},
        {"delete", "\x7f", 1, 1, "control character U+007F is not allowed"},
        {"C1 control", "ab\xc2\x85", 1, 3, "control character U+0085 is not allowed"},
        {"columns count after tab expansion", "\t\x01", 1, 9,
         "control character U+0001 is not allowed"},
        {"columns count characters, not bytes", "\xc3\xa9\xe2\x82\xac", 1, 2,
         "character U+20AC is not in code page 437"},
        {"euro sign", "price: \xe2\x82\xac", 1, 8, "character U+20AC is not in code page 437"},
        {"character beyond the basic plane", "\xf0\x9f\x93\x96", 1, 1,
         "character U+1F4D6 is not in code page 437"},
        {"a typographic mark takes one column", "\xe2\x80\x9c\xe2\x82\xac", 1, 2,
         "character U+20AC is not in code page 437"},
        {"79 characters with typographic marks", repeated(77, 'x') + "\xe2\x80\x94\xe2\x80\x9d", 1,
         79, "line is 79 characters long; at most 78 fit"},
        {"u with diaeresis shares the quote mark's code", "M\xc3\xbcnze", 1, 2,
         "character U+00FC cannot be stored: its code 0x81 stands for the double quote"},
        {"79 characters", repeated(79, 'x'), 1, 79, "line is 79 characters long; at most 78 fit"},
        {"79 characters after a tab", "\t" + repeated(71, 'x'), 1, 79,
         "line is 79 characters long; at most 78 fit"},
        {"a long line below good ones", "a\nb\n" + repeated(100, 'x') + "\nc", 3, 79,
         "line is 100 characters long; at most 78 fit"},
    };
    for (const Case& c : cases) {
        const document::ConvertedText converted = convertText(c.text);
        // An ASSERT, because the lines below read through the optional and need a value in it. It
        // ends the whole test, so the cases after a failing one do not run.
        ASSERT_TRUE(converted.problem.has_value()) << c.name;
        EXPECT_EQ(converted.problem->line, c.line) << c.name;
        EXPECT_EQ(converted.problem->column, c.column) << c.name;
        EXPECT_EQ(converted.problem->message, c.message) << c.name;
        EXPECT_TRUE(converted.lines.empty()) << c.name << ": a refused text yields no lines";
    }
}

TEST(ConvertText, LineCountIsBoundedForTheViewersLineNumbers) {
    // Each line break ends one empty line, so this many breaks give exactly the largest number of
    // lines allowed.
    const std::string longest(document::maxLineCount, '\n');
    EXPECT_EQ(convertText(longest).lines.size(), document::maxLineCount);

    // The added letter has no break after it but still starts a line, one more than fits, and the
    // problem is placed at the start of that line.
    const document::ConvertedText tooLong = convertText(longest + "x");
    ASSERT_TRUE(tooLong.problem.has_value());
    EXPECT_EQ(tooLong.problem->line, document::maxLineCount + 1);
    EXPECT_EQ(tooLong.problem->column, 1u);
    // The number is written out here while the line above is computed from maxLineCount, so a new
    // limit needs this text changed too.
    EXPECT_EQ(tooLong.problem->message, "the text has more than 32744 lines");
}

TEST(GeneratedSources, StringLiteralsAreAsciiAndExact) {
    struct Case {
        std::string bytes;
        const char* literal;
    };
    // The raw strings show the literal as it stands in the source, outer quotes included. Bytes
    // outside printable ASCII, the double quote and the backslash become three octal digits: the
    // quote is 34, so \042, and the backslash 92, so \134. An octal escape takes three digits at
    // most, so in \2011 the last 1 is a character of its own.
    const Case cases[] = {
        {"", R"("")"},
        {"plain text, 1 + 2", R"("plain text, 1 + 2")"},
        {"\"\\", R"("\042\134")"},
        // A hex escape would read on into these digits and letters.
        {"\2011\201End", R"("\2011\201End")"},
        {std::string("\0\x01\x7f\xff", 4), R"("\000\001\177\377")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(document::stringLiteral(c.bytes), c.literal);
    }
}

TEST(GeneratedSources, StoredLinesSourceHoldsTheLinesInOrder) {
    // The empty line in the middle must keep an entry of its own, or the lines after it would move
    // up by one.
    const std::string source = document::storedLinesSource({"first", "", "\x81q\x81"}, "t.txt");
    EXPECT_NE(source.find("from t.txt"), std::string::npos);
    EXPECT_NE(source.find("#include \"document/storedLines.h\""), std::string::npos);
    // Compared as the end of the source, so that nothing may follow the definition of storedLines;
    // the text above the table is checked only for the two pieces searched for.
    const std::string table = "constexpr std::string_view lines[] = {\n"
                              "    \"first\",\n"
                              "    \"\",\n"
                              "    \"\\201q\\201\",\n"
                              "};\n\n"
                              "} // namespace\n\n"
                              "const std::span<const std::string_view> storedLines{lines};\n";
    // Without this check a source shorter than the table would make the unsigned subtraction below
    // wrap, and substr would throw instead of the test failing plainly.
    ASSERT_GE(source.size(), table.size());
    EXPECT_EQ(source.substr(source.size() - table.size()), table);
}

} // namespace
