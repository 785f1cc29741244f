// benchFloor KEY=BYTES...: the floor that the benchmark measures lectern against: a program
// that does no work for a key but answer it. In raw mode it reads the terminal; each read
// that holds exactly the bytes of a KEY is answered in one write with BYTES bytes: a move to
// the top left and then the key's own letter, the first key's A, the next key's B, over as
// many cells as the bytes leave. q ends it.
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Answer {
    std::string key;
    std::string bytes;
};

// The bytes that take the cursor to the top left in xterm and in libvterm, which play the
// terminal: the floor stands for any program, and needs no more of the terminal than this.
constexpr std::string_view home = "\x1b[H";

std::string answerOf(char letter, std::size_t size) {
    std::string bytes(home.substr(0, std::min(size, home.size())));
    bytes.append(size - bytes.size(), letter);
    return bytes;
}

void writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            std::exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Answer> answers;
    for (int argument = 1; argument < argc; ++argument) {
        const std::string given = argv[argument];
        const std::size_t equals = given.rfind('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "usage: %s KEY=BYTES...\n", argv[0]);
            return 2;
        }
        const auto letter = static_cast<char>('A' + answers.size() % 26);
        answers.push_back(
            {given.substr(0, equals),
             answerOf(letter, std::strtoul(given.c_str() + equals + 1, nullptr, 10))});
    }
    termios found{};
    if (::tcgetattr(STDIN_FILENO, &found) != 0) {
        std::perror("benchFloor: tcgetattr");
        return 1;
    }
    termios raw = found;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    writeAll(answerOf('-', 80));
    char bytes[64];
    for (;;) {
        const ssize_t length = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (length <= 0) {
            break;
        }
        const std::string read(bytes, static_cast<std::size_t>(length));
        if (read == "q") {
            break;
        }
        for (const Answer& answer : answers) {
            if (answer.key == read) {
                writeAll(answer.bytes);
            }
        }
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &found);
    return 0;
}
