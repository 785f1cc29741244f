/*
 * Runs the built converter as a child process and judges it by its exit status, its printed text
 * and the files it leaves behind. Each test gets a directory of its own, writes text.txt there
 * unless its absence is the point, then calls run() and compares `output`. Since run() appends to
 * `output`, a second call in one test would add to the text of the first. The directory goes when
 * the test ends, whether it passed or failed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built converter as the build does, on a text in a directory of its own.
class ConvertDocumentTool : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the same test at the same time out of each other's
        // directory.
        directory = fs::temp_directory_path() / ("convertDocument-" + std::string(test->name()) +
                                                 "-" + std::to_string(getpid()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    void writeText(const std::string& contents) {
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // flushed and closed before the tool is started.
        std::ofstream(directory / "text.txt", std::ios::binary) << contents;
    }

    // The exit status, with everything the tool printed in `output`.
    int run() {
        // popen passes on standard output alone, so 2>&1 is needed to see the messages written to
        // standard error.
        const std::string command =
            quoted(CONVERT_DOCUMENT) + " " + quoted(text()) + " " + quoted(storedLines()) + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[256];
        // Reading to the end of the pipe before pclose lets the tool finish writing, however much
        // it prints.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = pclose(pipe);
        // A tool ended by a signal has no exit status; the -1 matches no status expected here, so
        // a crash fails the test.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The shell takes what stands in single quotes literally, so spaces in a path do no harm; the
    // path itself must hold no apostrophe.
    static std::string quoted(const std::string& path) { return "'" + path + "'"; }
    std::string text() const { return (directory / "text.txt").string(); }
    std::string storedLines() const { return (directory / "storedLines.cpp").string(); }

    fs::path directory;
    std::string output;
};

TEST_F(ConvertDocumentTool, RefusesABadTextAndWritesNothing) {
    writeText("fine\nnot \xe2\x82\xac fine\n");
    EXPECT_EQ(run(), 1);
    // "not " fills columns 1 to 4 of the second line, which puts the euro sign at 2:5.
    EXPECT_EQ(output, text() + ":2:5: character U+20AC is not in code page 437\n");
    EXPECT_FALSE(fs::exists(storedLines()));
    // The one entry is text.txt itself, so no partial or temporary file may stay behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(ConvertDocumentTool, RefusesALineThatTypographicMarksLeaveTooLong) {
    writeText("fine\n" + std::string(77, 'x') + "\xe2\x80\x94\xe2\x80\x9d\n");
    EXPECT_EQ(run(), 1);
    // 77 letters and two marks make 79 columns, though they take 83 bytes; column 79 is the first
    // that does not fit.
    EXPECT_EQ(output, text() + ":2:79: line is 79 characters long; at most 78 fit\n");
    EXPECT_FALSE(fs::exists(storedLines()));
}

TEST_F(ConvertDocumentTool, RefusesAnEmptyFile) {
    writeText("");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(output, text() + ":1:1: the text is empty\n");
    EXPECT_FALSE(fs::exists(storedLines()));
}

TEST_F(ConvertDocumentTool, ReportsATextThatCannotBeRead) {
    EXPECT_EQ(run(), 1);
    // No text was written, so the file is missing. Only the start is compared, because the reason
    // after it is the system's wording; rfind from position 0 can match nowhere but at the start.
    EXPECT_EQ(output.rfind(text() + ": cannot read: ", 0), 0u) << output;
    EXPECT_FALSE(fs::exists(storedLines()));
}

TEST_F(ConvertDocumentTool, WritesTheStoredLinesOfAGoodText) {
    writeText("one \"two\"\n\tthree\n");
    EXPECT_EQ(run(), 0) << output;
    EXPECT_EQ(output, "");
    std::ifstream lines(storedLines());
    const std::string linesSource{std::istreambuf_iterator<char>(lines), {}};
    // The doubled backslashes stand for single ones in the generated source, where each quote mark
    // is the four characters \201 and the tab has become eight spaces.
    EXPECT_NE(linesSource.find("\"one \\201two\\201\",\n    \"        three\",\n"),
              std::string::npos)
        << linesSource;
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2);
}

} // namespace
