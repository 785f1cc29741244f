// Converts the document's UTF-8 text into the generated source that embeds it:
//
//     convertDocument <text> <storedLines.cpp>
//
// A text that cannot be embedded is refused with "file:line:column: message" and a
// non-zero exit, and then nothing is written, so the build stops with the old file or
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

// The file goes to a temporary name first, and takes its real name only once it is whole.
bool writeWhole(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".tmp";
    if (!writeFile(temporary, contents)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", temporary.c_str(), std::strerror(errno));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: convertDocument <text> <storedLines.cpp>\n");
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
    return writeWhole(argv[2], document::storedLinesSource(converted.lines, textName)) ? 0 : 1;
}
