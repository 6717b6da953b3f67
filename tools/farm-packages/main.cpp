// Makes the farm game's two scene packages from nothing but arithmetic:
//   make-farm-packages FOLDER
// writes FOLDER/farm-android.zip (the farm) and FOLDER/tasks-android.zip (the task character).
#include "Packages.h"

#include "../SampleArchive.h"

#include <cstdio>
#include <filesystem>

namespace {

bool WritePackage(const std::filesystem::path& archive, const farm_art::Files& files) {
    return korvel::samples::WriteArchive(archive, {files.begin(), files.end()});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-farm-packages FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const bool farm = WritePackage(folder / "farm-android.zip", farm_art::FarmPackage());
    const bool tasks = WritePackage(folder / "tasks-android.zip", farm_art::TasksPackage());
    return farm && tasks ? 0 : 1;
}
