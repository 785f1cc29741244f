// With its output not a terminal, lectern writes the document there and ends.
#include "documentText.h"
#include "ptyHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

TEST(PipeOutput, WritesEveryLineOfTheDocumentAndExitsZero) {
    const PipedRun run = runPiped({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // The number of newlines equals the number of lines only when the last line ends in one too,
    // which the check of the last byte settles.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), documentLineCount);
    // Taking the last byte of an empty string is undefined, so the test stops here when nothing
    // was written.
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n') << "the last line ends like the others";
}

TEST(PipeOutput, LinesFitTheirRowsAndHoldNoControlCharacters) {
    const std::vector<std::string>& lines = documentLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(documentLineCount));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(characterCount(lines[i]), 78u) << "line " << i + 1;
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative; the first
        // comparison keeps them from counting as control characters.
        EXPECT_TRUE(std::none_of(lines[i].begin(), lines[i].end(),
                                 [](char byte) { return byte >= 0 && byte < 32; }))
            << "line " << i + 1;
    }
}

} // namespace
} // namespace e2e
