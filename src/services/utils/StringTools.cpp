/*
 * Cuts paths and names at their separators by searching from the end, and splits or spaces out
 * text. The functions keep no state and return new strings, so a result does not depend on the
 * input staying alive. Where a path function finds no separator it gives back the whole input
 * rather than failing.
 */
#include "services/utils/StringTools.h"

#include "base/Text.h"

namespace Korvel::Utils::StringTools {

std::string GetFilenameFromPath(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetPathFromFilename(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

std::string GetParentFolderSubstring(std::string_view path) {
    const auto last = path.rfind('/');
    // A "/" at index 0 has nothing before it, and last - 1 would wrap around and make the next
    // search cover the whole path.
    if (last == std::string_view::npos || last == 0) {
        return std::string(path);
    }
    const auto before = path.rfind('/', last - 1);
    if (before == std::string_view::npos) {
        return std::string(path);
    }
    // For "a/b/c.png", before is 1 and last is 3, so the folder is one character from index 2,
    // "b".
    const std::string_view folder = path.substr(before + 1, last - before - 1);
    const std::string_view file = path.substr(last + 1);
    if (folder.empty() || file.empty()) {
        return std::string(path);
    }
    return std::string(folder) + "_" + std::string(file);
}

std::string RemoveExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    // In "a.b/c" the dot belongs to the folder, so nothing is cut.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
        return std::string(fileName);
    }
    return std::string(fileName.substr(0, dot));
}

std::string GetExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot + 1));
}

std::vector<std::string> LineBreakedStringToArray(std::string_view text) {
    return korvel::Text::Split(text, '\n');
}

std::string AddSpacesFrontOfCapitals(std::string_view text) {
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::string result;
    result.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test i > 0 also keeps text[i - 1] in range. Only A to Z count as capitals.
        if (i > 0 && isUpper(text[i]) && text[i - 1] != ' ' && !isUpper(text[i - 1])) {
            result += ' ';
        }
        result += text[i];
    }
    return result;
}

} // namespace Korvel::Utils::StringTools
