// Makes the penalty game's scene package from nothing but arithmetic:
//   make-soccer-package ARCHIVE
// writes the ZIP: the game's template, its meshes, materials, keeper animator, sounds and pictures.
#include "Assets.h"
#include "KeeperAnimation.h"
#include "SceneTemplate.h"

#include "../SampleArchive.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Gathers the archive's entries in memory as pairs of name and content, then hands the whole list
// to one WriteArchive call. Fixed entries come first, then materials, keeper clips, sounds and
// pictures. The exit status is 2 for a wrong argument count, otherwise 0 or 1 as WriteArchive
// reports.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-soccer-package ARCHIVE\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> files = {
        {"package.json", R"({"templates": ["PenaltyGame.json"]})"},
        {"PenaltyGame.json", soccer::SoccerTemplate()},
        {"Models/cube.glb", soccer::CubeGlb()},
        {"Models/sphere.glb", soccer::SphereGlb()},
        {"Physics/Ball.json", R"({"Bounciness": 0.55, "DynamicFriction": 0.5, "StaticFriction": 0.5})"},
        {"Physics/Turf.json", R"({"Bounciness": 0.4, "DynamicFriction": 0.7, "StaticFriction": 0.7})"},
        {"Keeper/KeeperController.json", soccer::KeeperController("Keeper/Clips/")}};
    for (auto& [name, text] : soccer::SoccerMaterials()) {
        files.emplace_back(name, text);
    }
    // The folder is the prefix passed to KeeperController above, so change both together; a clip
    // named N is stored as Keeper/Clips/N.json.
    for (auto& [name, clip] : soccer::KeeperClips()) {
        files.emplace_back("Keeper/Clips/" + name + ".json", clip);
    }
    // The same word picks the generated sound and names its entry: kick becomes Sounds/kick.wav.
    for (const char* sound :
         {"kick", "goal", "miss", "crossbar", "gameover", "reset", "bounce", "start", "item"}) {
        files.emplace_back(std::string("Sounds/") + sound + ".wav", soccer::SoundWav(sound));
    }
    for (const char* picture : {"ball", "ball-spent", "burst", "cap", "crown", "scarf"}) {
        files.emplace_back(std::string("Pictures/") + picture + ".png", soccer::PicturePng(picture));
    }
    const std::filesystem::path archive = argv[1];
    std::filesystem::create_directories(archive.parent_path());
    return korvel::samples::WriteArchive(archive, files) ? 0 : 1;
}
