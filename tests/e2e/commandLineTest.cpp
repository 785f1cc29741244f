// The command line: --help, --version, and every other argument refused.
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(CommandLine, HelpListsTheKeys) {
    const PipedRun run = runPiped({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::string help = lowerCase(run.output);
    for (const char* key : {"page down", "page up", "home", "end", "escape", "f3", "--version"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key << " missing from:\n" << run.output;
    }
}

TEST(CommandLine, VersionPrintsTheVersion) {
    const PipedRun run = runPiped({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, std::string("lectern ") + LECTERN_VERSION + "\n");
}

TEST(CommandLine, HelpOnATerminalPrintsWithoutTakingTheTerminalOver) {
    Launch launch;
    launch.arguments = {"--help"};
    PtySession session(launch);
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_NE(lowerCase(session.rowText(1)).find("usage"), std::string::npos)
        << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

const std::vector<std::string> badArguments[] = {
    {"--bogus"}, {"-x"}, {"file.txt"}, {""}, {"--help", "--version"}, {"--version", "extra"},
    {"--HELP"},
};

TEST(CommandLine, AnyOtherArgumentExitsTwoWithAMessage) {
    for (const std::vector<std::string>& arguments : badArguments) {
        const PipedRun run = runPiped(arguments);
        const std::string name =
            "\"" + arguments.front() + "\" of " + std::to_string(arguments.size());
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.output, "") << name;
        EXPECT_FALSE(run.errors.empty()) << name;
    }
}

TEST(CommandLine, BadArgumentOnATerminalLeavesTheTerminalAlone) {
    Launch launch;
    launch.arguments = {"--bogus"};
    launch.captureErrors = true;
    PtySession session(launch);
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(session.bytesShown(), 0u);
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

} // namespace
} // namespace e2e
