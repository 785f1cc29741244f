// The command line as GNU programs read it: -h/--help and -V/--version end the run once read,
// `--` ends the options, and anything else is refused naming the argument.
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

using Arguments = std::vector<std::string>;

// tolower is undefined for negative values other than EOF, so the characters pass through it as
// unsigned char.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The command as typed, for failure messages. The quotes keep an empty argument visible: a single
// "" gives lectern ''.
std::string described(const Arguments& arguments) {
    std::string text = "lectern";
    for (const std::string& argument : arguments) {
        text += " '" + argument + "'";
    }
    return text;
}

const std::string tryHelp = "Try 'lectern --help' for more information.\n";

TEST(CommandLine, HelpListsTheOptionsAndTheKeys) {
    const PipedRun run = runPiped({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.output.starts_with("Usage: lectern [OPTION]...\n")) << run.output;
    // Lower case on both sides lets the key names be capitalised in the help as it likes; it also
    // means that -V is looked for as "-v".
    const std::string help = lowerCase(run.output);
    for (const char* item :
         {"-h, --help", "-v, --version", "--mouse", "--no-mouse", "--screen-reader", "shift",
          "page down", "page up", "home", "end", "escape", "f3"}) {
        EXPECT_NE(help.find(item), std::string::npos) << item << " missing from:\n" << run.output;
    }
    EXPECT_TRUE(run.output.ends_with("\nReport bugs to: lectern@example.org\n")) << run.output;
    // The help and the shell's next prompt on a screen of 25 rows.
    EXPECT_LE(std::count(run.output.begin(), run.output.end(), '\n'), 24) << run.output;
}

TEST(CommandLine, VersionNamesTheVersionAndTheLicence) {
    const PipedRun run = runPiped({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // The line break belongs to the comparison, so nothing may follow the version on the first
    // line.
    EXPECT_TRUE(run.output.starts_with(std::string("lectern ") + LECTERN_VERSION + "\n"))
        << run.output;
    EXPECT_NE(run.output.find("Copyright (c) 2026 the lectern developers\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("MIT"), std::string::npos) << run.output;
}

// The first option read decides, wherever operands stand and whatever follows it.
TEST(CommandLine, EachFormOfAnOptionGivesTheSameAnswer) {
    struct Case {
        Arguments arguments;
        const char* sameAs;
    };
    // Long options may be shortened, as in --he and --v, and in a cluster such as -hV the first
    // letter decides. What follows the deciding option is not checked, so "--help --bogus"
    // succeeds, while an operand before it, as in "extra --help", does not get in its way.
    const Case cases[] = {
        {{"-h"}, "--help"},
        {{"--he"}, "--help"},
        {{"--help", "extra"}, "--help"},
        {{"extra", "--help"}, "--help"},
        {{"--help", "--version"}, "--help"},
        {{"--help", "--bogus"}, "--help"},
        {{"-hV"}, "--help"},
        {{"-hx"}, "--help"},
        {{"-V"}, "--version"},
        {{"--v"}, "--version"},
        {{"--version", "extra"}, "--version"},
        {{"-Vh"}, "--version"},
    };
    for (const Case& c : cases) {
        // The full option is run anew for each case, so the expected text comes from the program
        // and is not repeated here.
        const PipedRun expected = runPiped({c.sameAs});
        const PipedRun run = runPiped(c.arguments);
        EXPECT_EQ(run.status, 0) << described(c.arguments);
        EXPECT_EQ(run.errors, "") << described(c.arguments);
        EXPECT_EQ(run.output, expected.output) << described(c.arguments);
    }
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    const PipedRun document = runPiped({});
    // Stops here if the plain run fails; otherwise two runs failing alike could pass as equal.
    ASSERT_EQ(document.status, 0);
    const PipedRun run = runPiped({"--"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, document.output);
}

// The option is for the terminal: the document written to a pipe is the same with it.
TEST(CommandLine, ScreenReaderLeavesThePipedDocumentAsItIs) {
    const PipedRun document = runPiped({});
    ASSERT_EQ(document.status, 0);
    // --screen and --scr are shortened forms of --screen-reader, and the last case checks that it
    // can follow another option.
    for (const Arguments& arguments :
         {Arguments{"--screen-reader"}, Arguments{"--screen"}, Arguments{"--no-mouse", "--scr"}}) {
        const PipedRun run = runPiped(arguments);
        EXPECT_EQ(run.status, 0) << described(arguments);
        EXPECT_EQ(run.errors, "") << described(arguments);
        EXPECT_EQ(run.output, document.output) << described(arguments);
    }
}

// Refused with status 2 and nothing on standard output: one line that names the first
// argument that cannot be taken, then where to read more.
TEST(CommandLine, ArgumentThatCannotBeTakenIsNamed) {
    struct Case {
        Arguments arguments;
        const char* message;
    };
    // The order decides here too: "--bogus --help" is refused because the bad option is read
    // first, as is "-xh" for its x. Option names are matched by case, so --HELP is unknown. An
    // empty argument and a lone "-" count as operands, and after "--" so does "--help", which then
    // no longer asks for the help.
    const Case cases[] = {
        {{"--bogus"}, "lectern: unrecognized option '--bogus'\n"},
        {{"--HELP"}, "lectern: unrecognized option '--HELP'\n"},
        {{"-x"}, "lectern: invalid option -- 'x'\n"},
        {{"-xh"}, "lectern: invalid option -- 'x'\n"},
        {{"--help=now"}, "lectern: option '--help' doesn't allow an argument\n"},
        {{"--screen-reader=on"}, "lectern: option '--screen-reader' doesn't allow an argument\n"},
        {{"--bogus", "--help"}, "lectern: unrecognized option '--bogus'\n"},
        {{"--bogus", "--worse"}, "lectern: unrecognized option '--bogus'\n"},
        {{"file.txt"}, "lectern: extra operand 'file.txt'\n"},
        {{"file.txt", "other.txt"}, "lectern: extra operand 'file.txt'\n"},
        {{""}, "lectern: extra operand ''\n"},
        {{"-"}, "lectern: extra operand '-'\n"},
        {{"--", "--help"}, "lectern: extra operand '--help'\n"},
    };
    for (const Case& c : cases) {
        const PipedRun run = runPiped(c.arguments);
        EXPECT_EQ(run.status, 2) << described(c.arguments);
        EXPECT_EQ(run.output, "") << described(c.arguments);
        // The whole of standard error is compared, so a second complaint, say about --worse, would
        // fail the case.
        EXPECT_EQ(run.errors, c.message + tryHelp) << described(c.arguments);
    }
}

// Output that cannot be written is told on standard error; a reader that has gone away is
// not, since nobody is there to read it.
TEST(CommandLine, OutputThatCannotBeWrittenFailsWithAMessage) {
    struct Case {
        Arguments arguments;
        const char* what;
    };
    const Case cases[] = {
        {{"--help"}, "the help"},
        {{"--version"}, "the version"},
        {{}, "the document"},
    };
    for (const Case& c : cases) {
        // On Linux, each write to /dev/full fails as if the disk were full. The shell is there
        // only for the redirection: after -c and its script, the next argument becomes $0, here
        // the program, and the rest become "$@", quoted so that each stays one argument. With exec
        // the program replaces the shell, so the status is its own.
        Arguments shell = {"-c", "exec \"$0\" \"$@\" >/dev/full", lecternBinary()};
        shell.insert(shell.end(), c.arguments.begin(), c.arguments.end());
        // The last argument names the program to run, here the shell in place of lectern.
        const PipedRun run = runPiped(shell, defaultEnvironment(), "/bin/sh");
        EXPECT_EQ(run.status, 1) << c.what;
        // Only the start is compared, since the system's reason follows the colon and its wording
        // can differ.
        EXPECT_EQ(run.errors.rfind(std::string("lectern: cannot write ") + c.what + ": ", 0), 0u)
            << c.what << ": " << run.errors;
    }
}

TEST(CommandLine, HelpOnATerminalPrintsWithoutTakingTheTerminalOver) {
    Launch launch;
    launch.arguments = {"--help"};
    PtySession session(launch);
    // The screen and settings are looked at only after the program has ended, when it can change
    // neither any more.
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_NE(lowerCase(session.rowText(1)).find("usage"), std::string::npos)
        << session.screenDump();
    // The terminal's settings after the run must equal those it had at the start.
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

TEST(CommandLine, BadArgumentOnATerminalLeavesTheTerminalAlone) {
    Launch launch;
    launch.arguments = {"--bogus"};
    // Standard error is caught apart from the terminal. That lets the test ask for no bytes at all
    // on the screen and still read the message.
    launch.captureErrors = true;
    PtySession session(launch);
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(session.bytesShown(), 0u);
    EXPECT_EQ(session.errors(), "lectern: unrecognized option '--bogus'\n" + tryHelp);
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

} // namespace
} // namespace e2e
