#pragma once

// A pseudo-terminal in its own settings, echo on, for the session to change and put back, and
// a pipe that stands for the output, which the tests read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

class PtyPair : public ::testing::Test {
  protected:
    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        pty = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(pty, 0);
        ASSERT_EQ(tcgetattr(pty, &found), 0);
        ASSERT_TRUE(found.c_lflag & ECHO);
        ASSERT_EQ(pipe2(output, O_NONBLOCK), 0);
    }
    void TearDown() override {
        close(output[0]);
        close(output[1]);
        close(pty);
        close(master);
    }

    // What has been written to the output since last read.
    std::string written() const {
        std::string text;
        char buffer[256];
        for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    termios settings() const {
        termios now{};
        EXPECT_EQ(tcgetattr(pty, &now), 0);
        return now;
    }

    int master = -1;
    int pty = -1;
    int output[2] = {-1, -1};
    termios found{};
};
