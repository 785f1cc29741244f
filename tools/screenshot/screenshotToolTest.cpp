// The picture tool run as the README's pictures are made: its SVG must hold the screen that
// the real binary shows, in the PC's colours.
#include "documentText.h"
#include "ptyHarness.h"
#include "scenes.h"
#include "svgReader.h"
#include "svgScreen.h"
#include "viewer/boxes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace screenshot {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;
constexpr std::chrono::milliseconds toolDeadline{30000};

namespace fs = std::filesystem;
using pty::ScreenSnapshot;

// A row's glyphs, and its colours as one hex digit a cell, as a picture shows them.
std::string rowText(const ScreenSnapshot& screen, int row) {
    return pty::textOf(screen.row(row));
}

std::string rowForegrounds(const ScreenSnapshot& screen, int row) {
    return visibleForegrounds(screen.row(row));
}

std::string rowBackgrounds(const ScreenSnapshot& screen, int row) {
    return pty::backgroundsOf(screen.row(row));
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The SVG that the tool writes for a scene, empty when the tool failed. It is drawn in a
// new folder under TMPDIR, removed afterwards, so that neither the tests that CTest runs side
// by side nor the runs of other users and other checkouts meet at one name.
std::string drawScene(const std::string& scene) {
    std::string folder = (fs::temp_directory_path() / "lectern-screenshot.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder like " << folder << ": " << std::strerror(errno);
        return {};
    }
    const std::string path = folder + "/" + scene + ".svg";
    const e2e::PipedRun run =
        e2e::runPiped({scene, path}, e2e::defaultEnvironment(), LECTERN_SCREENSHOT, toolDeadline);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string svg = readFile(path);
    fs::remove_all(folder);
    return svg;
}

// The column (from 0) of the first cell of text in a row, or npos.
std::size_t cellOf(const ScreenSnapshot& screen, int row, const std::string& text) {
    const std::string glyphs = rowText(screen, row);
    const std::size_t at = glyphs.find(text);
    return at == std::string::npos ? at : e2e::characterCount(glyphs.substr(0, at));
}

std::string run(char digit, std::size_t length) {
    return std::string(length, digit);
}

// The foregrounds of a row where every glyph is in one colour.
std::string glyphsIn(const ScreenSnapshot& screen, int row, char digit) {
    std::string digits = rowForegrounds(screen, row);
    for (char& cell : digits) {
        if (cell != '.') {
            cell = digit;
        }
    }
    return digits;
}

TEST(ScreenshotTool, StartupPictureHoldsTheFirstPageAndTheHintBar) {
    const std::string svg = drawScene("startup");
    EXPECT_NE(svg.find("fill=\"#0000AA\""), std::string::npos) << "the page's blue";
    EXPECT_NE(svg.find("fill=\"#AAAAAA\""), std::string::npos) << "the page's light grey";

    const ScreenSnapshot picture = readSvg(svg, rows, columns);
    // The page above the credit box: the document's first lines, light grey on blue.
    for (int row = 1; row < 20; ++row) {
        EXPECT_EQ(rowText(picture, row), e2e::pageRow(row)) << "row " << row;
        EXPECT_EQ(rowForegrounds(picture, row), glyphsIn(picture, row, '7')) << "row " << row;
        EXPECT_EQ(rowBackgrounds(picture, row), run('1', columns)) << "row " << row;
    }
    EXPECT_NE(rowText(picture, 21).find(creditNotice), std::string::npos);
    EXPECT_EQ(rowText(picture, 24).find("[F1]=Help"), 1u) << rowText(picture, 24);
    EXPECT_EQ(rowBackgrounds(picture, 24), run('0', columns));
}

TEST(ScreenshotTool, HelpPictureHoldsTheHelpBoxInBrightText) {
    const ScreenSnapshot picture = readSvg(drawScene("help"), rows, columns);
    const std::string thanks = "Thank you in advance for sharing this program with others!";
    const std::size_t at = cellOf(picture, 20, thanks);
    ASSERT_NE(at, std::string::npos) << rowText(picture, 20);
    EXPECT_EQ(rowForegrounds(picture, 20).substr(at, thanks.size()),
              glyphsIn(picture, 20, 'f').substr(at, thanks.size()));
    EXPECT_EQ(rowBackgrounds(picture, 20).substr(at, thanks.size()), run('1', thanks.size()));
    EXPECT_EQ(rowText(picture, 1), e2e::pageRow(1));
}

TEST(ScreenshotTool, SearchPictureShowsTheMatchInBrightText) {
    const ScreenSnapshot picture = readSvg(drawScene("search"), rows, columns);
    const std::string word = "quotation";
    int matchRow = 1;
    while (matchRow <= pageRows && cellOf(picture, matchRow, word) == std::string::npos) {
        ++matchRow;
    }
    ASSERT_LE(matchRow, pageRows) << "no row shows the word searched for";
    std::string expected = glyphsIn(picture, matchRow, '7');
    expected.replace(cellOf(picture, matchRow, word), word.size(), run('f', word.size()));
    EXPECT_EQ(rowForegrounds(picture, matchRow), expected);
    EXPECT_NE(rowText(picture, 24).find("[F1]=Help"), std::string::npos);
}

// The pictures were drawn at fixed names in /tmp, where another user's file of the same name
// stopped the tool with "cannot write" and nothing was ever removed.
TEST(ScreenshotTool, FileOfAnotherRunAtTheOldNameNeitherStopsNorStays) {
    std::string folder = (fs::temp_directory_path() / "lectern-tmpdir.XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr) << std::strerror(errno);
    const char* callersTmpdir = std::getenv("TMPDIR");
    const std::string saved = callersTmpdir ? callersTmpdir : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    // Where the picture used to go, a folder that is not empty: no one, not even root, can
    // remove it or write a file in its place.
    const fs::path oldName =
        fs::path(folder) /
        ("lectern-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-startup.svg");
    fs::create_directory(oldName);
    std::ofstream(oldName / "another run's");

    const std::string svg = drawScene("startup");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg;
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        left.push_back(entry.path());
    }
    EXPECT_EQ(left, std::vector<fs::path>{oldName}) << "the tool left files behind";

    if (callersTmpdir) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    fs::remove_all(folder);
}

TEST(ScreenshotTool, EveryPictureIsTheScreenOfItsScene) {
    for (const Scene& scene : scenes()) {
        const std::string name(scene.name);
        const ScreenSnapshot picture = readSvg(drawScene(name), rows, columns);

        e2e::PtySession session;
        ASSERT_TRUE(playScene(session, scene)) << name << session.screenDump();
        const ScreenSnapshot screen = inPictureColours(session.snapshot());
        for (int row = 1; row <= rows; ++row) {
            EXPECT_EQ(rowText(picture, row), rowText(screen, row)) << name << " row " << row;
            EXPECT_EQ(rowForegrounds(picture, row), rowForegrounds(screen, row))
                << name << " row " << row;
            EXPECT_EQ(rowBackgrounds(picture, row), rowBackgrounds(screen, row))
                << name << " row " << row;
        }
    }
}

} // namespace
} // namespace screenshot
