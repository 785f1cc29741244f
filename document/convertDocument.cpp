// Converts the document's UTF-8 text into the two generated files that embed it:
//
//     convertDocument <text> <storedLines.cpp> <documentSize.h>
//
// A text that cannot be embedded is refused with "file:line:column: message" and a
// non-zero exit, and then nothing is written, so the build stops with the old files or
// none, never with half a conversion.
#include "document/convertText.h"
#include "document/generatedSources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return contents;
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    file.close();
    return !file.fail();
}

struct Output {
    std::string path;
    std::string contents;
};

// Every file goes to a temporary name first; only when all are written do they take
// their real names.
bool writeAll(const Output (&outputs)[2]) {
    bool written = true;
    for (const Output& output : outputs) {
        if (written && !writeFile(output.path + ".tmp", output.contents)) {
            std::fprintf(stderr, "%s.tmp: cannot write: %s\n", output.path.c_str(),
                         std::strerror(errno));
            written = false;
        }
    }
    for (const Output& output : outputs) {
        std::error_code error;
        if (written) {
            std::filesystem::rename(output.path + ".tmp", output.path, error);
            if (error) {
                std::fprintf(stderr, "%s: cannot write: %s\n", output.path.c_str(),
                             error.message().c_str());
                written = false;
            }
        }
        std::filesystem::remove(output.path + ".tmp", error);
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: convertDocument <text> <storedLines.cpp> <documentSize.h>\n");
        return 2;
    }
    const std::string textPath = argv[1];
    const std::optional<std::string> text = readFile(textPath);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read: %s\n", textPath.c_str(), std::strerror(errno));
        return 1;
    }
    const document::ConvertedText converted = document::convertText(*text);
    if (converted.problem) {
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", textPath.c_str(), converted.problem->line,
                     converted.problem->column, converted.problem->message.c_str());
        return 1;
    }
    const std::string textName = std::filesystem::path(textPath).filename().string();
    const Output outputs[2] = {
        {argv[2], document::storedLinesSource(converted.lines, textName)},
        {argv[3], document::documentSizeSource(converted.lines.size(), textName)},
    };
    return writeAll(outputs) ? 0 : 1;
}
