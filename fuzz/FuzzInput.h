#pragma once

#include "base/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace korvel::fuzz {

/// The input as text, with the log kept quiet: readers log every bad input they refuse.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this run's own, emptied for each input, for readers that take files.
inline std::filesystem::path Scratch() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return new std::filesystem::path(pattern);
    }();
    static const bool cleaned = [] {
        std::atexit([] { std::filesystem::remove_all(*folder); });
        return true;
    }();
    (void)cleaned;
    std::filesystem::remove_all(*folder / "input");
    std::filesystem::create_directories(*folder / "input");
    return *folder;
}

/// Writes the input as `name` in a fresh scratch folder and returns its path.
inline std::filesystem::path AsFile(std::string_view bytes, const std::string& name) {
    const std::filesystem::path file = Scratch() / "input" / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

/// A broken promise of the reader: stops the run so that the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace korvel::fuzz
