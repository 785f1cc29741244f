/*
 * Pins down the document built into the program: its size, the characters it may hold, its blank
 * lines, its centred headings and the order form at its end. The fixture loads the stored lines,
 * in which quoteMark stands for the double quote, and the tests read them by line number from 1
 * through line(), or from index 0 through `lines`. The last two tests run decodeQuoteMarks, first
 * on a copy of the document and then on small cases. Many figures are exact counts, so an edit to
 * the document's text can require new numbers here.
 */
#include "document/documentTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

constexpr std::size_t pageRows = 23;
// With 377 lines and pages of 23, the last page starts at 377 - 23 + 1 = 355.
constexpr std::size_t formFirstLine = 355;

std::size_t count(const std::string& text, char wanted) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), wanted));
}

// Meant for lines with some text: for an empty or blank one the result is npos, a huge number, not
// the length.
std::size_t leadingSpaces(const std::string& text) {
    return text.find_first_not_of(' ');
}

// Centred on the 78 columns of text: the spaces before and after differ by one at most.
bool isCentred(const std::string& text) {
    // Needs a text of at most 78 characters without trailing spaces, as the subtraction is
    // unsigned. A heading of 13 characters leaves 65 columns: 32 before it make the size 45, so 33
    // remain after it and the difference of 1 passes.
    const std::size_t before = leadingSpaces(text);
    const std::size_t after = 78 - text.size();
    return before > 0 && (before > after ? before - after : after - before) <= 1;
}

// GoogleTest builds a new fixture for each test, so each loads the document afresh; being const,
// it cannot be changed by a test.
class BuiltInDocument : public ::testing::Test {
  protected:
    const DocumentTable stored = storedDocument();
};

TEST_F(BuiltInDocument, HasTheLineCountOfTheTable) {
    EXPECT_EQ(stored.lineCount(), 377);
    EXPECT_EQ(stored.lines.size(), 377u);
}

TEST_F(BuiltInDocument, HoldsOnlyPrintableAsciiAndQuoteMarks) {
    for (int n = 1; n <= stored.lineCount(); ++n) {
        const std::string& text = stored.line(n);
        EXPECT_LE(text.size(), 78u) << "line " << n;
        EXPECT_EQ(count(text, '"'), 0u) << "line " << n << " stores a double quote";
        EXPECT_TRUE(text.empty() || text.back() != ' ') << "line " << n << " ends in a space";
        for (const char byte : text) {
            // Where char is signed, a code above 127 would be negative; the cast gives the real
            // code for the range check and the message.
            const auto code = static_cast<unsigned char>(byte);
            EXPECT_TRUE((code >= 32 && code <= 126) || byte == quoteMark)
                << "line " << n << " holds code " << static_cast<int>(code);
        }
    }
}

TEST_F(BuiltInDocument, CountsOfItsLines) {
    std::size_t empty = 0;
    std::size_t full = 0;
    std::size_t indented = 0;
    for (const std::string& text : stored.lines) {
        // Each comparison adds 1 when true and 0 when false. A line can count as both full and
        // indented.
        empty += text.empty();
        full += text.size() == 78;
        indented += !text.empty() && text.front() == ' ';
    }
    EXPECT_EQ(empty, 84u);
    EXPECT_EQ(full, 41u);
    EXPECT_EQ(indented, 211u);
}

TEST_F(BuiltInDocument, NoTwoEmptyLinesFollowEachOtherAndBothEndsHaveText) {
    EXPECT_FALSE(stored.line(1).empty());
    EXPECT_FALSE(stored.line(stored.lineCount()).empty());
    // Starts at 2 so that the line before n is there from the first round on.
    for (int n = 2; n <= stored.lineCount(); ++n) {
        EXPECT_FALSE(stored.line(n - 1).empty() && stored.line(n).empty())
            << "lines " << n - 1 << " and " << n;
    }
}

TEST_F(BuiltInDocument, QuoteMarksAreStoredInThirtyLinesSomeOdd) {
    std::size_t marks = 0;
    std::size_t linesWithMarks = 0;
    std::size_t linesWithOddMarks = 0;
    for (const std::string& text : stored.lines) {
        const std::size_t here = count(text, quoteMark);
        marks += here;
        linesWithMarks += here > 0;
        // Adds 1 for an odd count. Such lines show that a quotation may run on to another line, so
        // marks cannot be paired up within a line.
        linesWithOddMarks += here % 2;
    }
    EXPECT_EQ(marks, 44u);
    EXPECT_EQ(linesWithMarks, 30u);
    EXPECT_GT(linesWithOddMarks, 0u);
}

TEST_F(BuiltInDocument, TitleAndSectionHeadingsStandCentred) {
    EXPECT_NE(stored.line(1).find("L E C T E R N"), std::string::npos);
    for (const int n : {1, 3, 158}) {
        EXPECT_TRUE(isCentred(stored.line(n))) << "line " << n << ": " << stored.line(n);
    }
}

// The form fills the last page alone: a centred heading on its first row, fields whose
// colons line up and whose underscores run to column 78, and the order line to tick last.
TEST_F(BuiltInDocument, OrderFormIsTheLastPage) {
    EXPECT_EQ(static_cast<std::size_t>(stored.lineCount()) - formFirstLine + 1, pageRows);
    // The line above the form is blank, so the page before it ends without text of the form.
    EXPECT_TRUE(stored.line(formFirstLine - 1).empty());
    const std::string& heading = stored.line(formFirstLine);
    EXPECT_NE(heading.find("ORDER"), std::string::npos);
    EXPECT_TRUE(isCentred(heading));

    std::size_t fields = 0;
    std::size_t colonColumn = 0;
    for (int n = formFirstLine; n <= stored.lineCount(); ++n) {
        const std::string& text = stored.line(n);
        // A colon, a space and an underscore mark a field to fill in; the heading and other lines
        // without them are passed over.
        const std::size_t colon = text.find(": _");
        if (colon == std::string::npos) {
            continue;
        }
        ++fields;
        // The first field found sets the column for the rest. Zero can stand for "none yet"
        // because a field line must begin with a space, so its colon is never at 0.
        colonColumn = colonColumn == 0 ? colon : colonColumn;
        EXPECT_EQ(colon, colonColumn) << "line " << n << " is not aligned";
        EXPECT_GT(leadingSpaces(text), 0u) << "line " << n;
        EXPECT_EQ(text.size(), 78u) << "line " << n;
        // The search starts at the first underscore, two places after the colon, and must find
        // nothing but underscores up to the end of the line.
        EXPECT_EQ(text.find_first_not_of('_', colon + 2), std::string::npos) << "line " << n;
    }
    EXPECT_GE(fields, 5u);
    EXPECT_NE(stored.line(stored.lineCount()).find("[ ]"), std::string::npos);
}

TEST_F(BuiltInDocument, DecodingLeavesDoubleQuotesOfTheSameLengths) {
    // Decoding changes the table in place, so it works on a copy and the stored lines stay for
    // comparison.
    DocumentTable decoded = stored;
    decodeQuoteMarks(decoded);
    ASSERT_EQ(decoded.lines.size(), stored.lines.size());
    std::size_t quotes = 0;
    for (int n = 1; n <= stored.lineCount(); ++n) {
        const std::string& text = decoded.line(n);
        EXPECT_EQ(count(text, quoteMark), 0u) << "line " << n;
        EXPECT_EQ(text.size(), stored.line(n).size()) << "line " << n;
        // Together with the equal sizes, this shows that each mark became one quote; the stored
        // lines hold no quotes of their own to blur the count.
        EXPECT_EQ(count(text, '"'), count(stored.line(n), quoteMark)) << "line " << n;
        quotes += count(text, '"');
    }
    EXPECT_EQ(quotes, 44u);
}

TEST(DecodeQuoteMarks, ReplacesEveryMarkInPlace) {
    struct Case {
        std::string stored;
        std::string decoded;
    };
    // The octal \201 is used before "End" since \x81 would take the E as a further hex digit.
    // Codes 0x80 and 0x82, the neighbours of the mark, must stay as they are.
    const Case cases[] = {
        {"", ""},
        {"no marks here", "no marks here"},
        {"\201End\201 and \201Print Scrn\201", "\"End\" and \"Print Scrn\""},
        {"\x81\x81\x81", "\"\"\""},
        {"runs over the end: \201a quotation", "runs over the end: \"a quotation"},
        {"\x82 and \x80 stay", "\x82 and \x80 stay"},
    };
    DocumentTable table;
    for (const Case& c : cases) {
        table.lines.push_back(c.stored);
    }
    decodeQuoteMarks(table);
    // Case i went in as line i, so one index serves both tables.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table.lines[i], cases[i].decoded) << "case " << i;
    }
}

} // namespace
